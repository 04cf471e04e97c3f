// The integer-programming window (menu 10.17) that drives the LP/MIP engine:
// the model typed into grids or read from a model file, "&Calcula" with the
// engine's log, listings and reports on the text pages, the results in the
// grids X and Slack, and the solver parameters.
//
// The window is the engine's host: the engine's text pages are kept here as
// stored lines (Windows-1252 bytes) and shown by the memos, which are brought
// up to date at the engine's message pumps and when an operation ends; the
// grids are read and written cell by cell. The model logic itself is in
// window/SolverWindowModel.h, shared with the tests and benchmarks; the counts,
// their checks and the sign chooser are the shared model entry
// (framework/ModelEntry.h).
#pragma once
#include "framework/MethodWindow.h"
#include "framework/ModelEntry.h"
#include "lpengine/LpHost.h"
#include "lpengine/window/SolverWindowModel.h"

#include <array>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

class TMemo;
class TRadioGroup;
class TRxCalcEdit;
class TComboBox;
class TFilenameEdit;

class TfrmSimplexInt : public MethodWindow, public LpHost, public ModelEntry {
    Q_OBJECT
public:
    explicit TfrmSimplexInt(QWidget* parent = nullptr);
    ~TfrmSimplexInt() override;

    // Page "Principal" (SEn, SEm, RG1, S and ComboBox1 are the model
    // entry's).
    TStringGrid* FO = nullptr;
    TStringGrid* Nome = nullptr;
    TStringGrid* A = nullptr;
    TStringGrid* B = nullptr;
    TStringGrid* X = nullptr;
    TStringGrid* Slack = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TGroupBox* GBTitulo = nullptr;
    TEdit* EdTitulo = nullptr;
    TLabel* LStatus = nullptr;
    TLabel* lDuvidoso = nullptr;
    TLabel* lResultado = nullptr;
    TBitBtn* BBCalcula = nullptr;  // the base's Calcula
    TBitBtn* BBNovo = nullptr;     // the base's Novo
    TBitBtn* BBSair = nullptr;     // the base's Sair
    // The text pages.
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;
    TMemo* Memo3 = nullptr;
    TMemo* Memo41 = nullptr;
    TMemo* Memo42 = nullptr;
    TMemo* Memo43 = nullptr;
    TMemo* Memo44 = nullptr;
    TMemo* Memo5 = nullptr;
    TMemo* Memo6 = nullptr;
    TMemo* Memo8 = nullptr;
    TMemo* Memo9 = nullptr;
    // Page "Leitura de Arquivos".
    TRadioGroup* RG2 = nullptr;
    TFilenameEdit* EdtFile = nullptr;
    TBitBtn* BBLeitura = nullptr;
    TBitBtn* BBLimpa = nullptr;
    // Page "Parâmetros".
    TRxCalcEdit* edIterlog = nullptr;
    TRxCalcEdit* edPricing = nullptr;
    TRxCalcEdit* edsuch = nullptr;
    TRxCalcEdit* edInteger_crit = nullptr;
    TRxCalcEdit* edlo_limit = nullptr;
    TRxCalcEdit* edUp_limit = nullptr;
    TComboBox* edAssess_pse = nullptr;
    TComboBox* edRestart = nullptr;
    TComboBox* edPse = nullptr;
    TComboBox* edCrash = nullptr;

    // Handlers.
    void CalculaClick() override { BBCalculaClick(); }
    void BBCalculaClick();
    void BBNovoClick();
    void Button1Click();
    void SEnExit();
    void FOKeyPress(QChar& key);
    void SKeyPress(QChar& key);
    void NomeKeyPress(QChar& key);
    void AKeyPress(QChar& key);
    void NomeSetEditText(TStringGrid* grid, int col, int row, const QString& value);
    void FOSetEditText(int col, int row, const QString& value);
    void SSelectCell(int col, int row);
    void FOSelectCell(int col, int row);
    void ComboBox1Change();
    void ComboBox2Change();
    void BBLeituraClick();
    void BBLimpaClick();
    void edtFileEnter();
    void edIterlogExit();

    // A solve is running (from the disabling of "&Calcula" to its restoring).
    bool Solving() const { return solving_; }
    // Called at every pump of the engine, before the events run (tests act in
    // the middle of a solve through it).
    std::function<void()> OnPump;

    // The stored lines of a page, as the engine sees them.
    std::vector<std::string> PageLines(TextPage page);

    // ---- the engine's host
    int LineCount(TextPage page) const override;
    std::string Line(TextPage page, int index) const override;
    void AddLine(TextPage page, const std::string& text) override;
    void ReplaceLastLine(TextPage page, const std::string& text) override;
    void ClearPage(TextPage page) override;
    void ShowMessage(const std::string& text) override;
    bool StopRequested() override;
    bool ProcessMessages() override;
    void Beep() override;
    Extended Relogio() override;
    void SeedRandom(uint64_t seed) override;
    Extended NextRandom() override;
    void SetGridSize(ModelGrid grid, int cols, int rows) override;
    std::string GridCell(ModelGrid grid, int col, int row) const override;
    void SetGridCell(ModelGrid grid, int col, int row, const std::string& text) override;
    void SetTitleField(const std::string& text) override;
    void SetCountFields(int variables, int rows) override;
    NumberFormat GridNumberFormat() const override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The pages and grids by their host names.
    TMemo* Memo(TextPage page) const { return memos_[static_cast<std::size_t>(page)]; }
    TStringGrid* Grid(ModelGrid g) const { return grids_[static_cast<std::size_t>(g)]; }
    // A page's stored lines, taken again from its memo when the user edited it.
    std::vector<std::string>& Stored(TextPage page) const;
    // Shows the stored lines in the memos whose lines changed: lines added to
    // a page, and its last line replaced, go in at the memo's end, so a long
    // log costs what it grew by; any other change shows the page anew. With
    // a budget (bytes of text) it shows about that much and leaves the rest
    // for later calls; true when lines are left.
    bool FlushPages(std::size_t budget = static_cast<std::size_t>(-1));
    // After a stopped solve: the pages left go in by budgets between the
    // window's events, so that the stop does not wait for them.
    void FlushPagesLater();
    // The page's stored lines changed from that line on.
    void Changed(TextPage page, std::size_t line);
    void StopRequest();
    // The checks of n and m: false after the message.
    bool CheckSizes(int n, int m);
    // The view side of a rebuilding: grids enabled and editable, widths back
    // to their defaults, the status labels.
    void AfterLayout();
    void ResetWidths();
    void ShowInvalid(TStringGrid* grid, int col, int row, const std::string& message);
    void LoadFile(const QString& name);
    lpwindow::ParameterFields Fields() const;

    std::array<TMemo*, TextPageCount> memos_{};
    std::array<TStringGrid*, ModelGridCount> grids_{};
    mutable std::array<std::vector<std::string>, TextPageCount> pages_;
    mutable std::array<bool, TextPageCount> memoEdited_{};  // the memo holds what the store does not
    // The first stored line of each page that its memo does not show as
    // stored (kShown: none), the lines the memo shows, and the blocks the
    // last of them makes in the memo (a line break inside a line starts one).
    static constexpr std::size_t kShown = static_cast<std::size_t>(-1);
    std::array<std::size_t, TextPageCount> changedFrom_;
    mutable std::array<std::size_t, TextPageCount> shown_{};
    mutable std::array<int, TextPageCount> lastBlocks_{};
    bool flushing_ = false;
    std::chrono::steady_clock::time_point lastFlush_{};
    bool solving_ = false;
    bool reading_ = false;
    std::mt19937_64 random_{0x853c49e6748fea9bULL};
};
