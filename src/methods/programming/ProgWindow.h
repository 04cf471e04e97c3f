// ProgWindow: the shape the integer and quadratic programming windows share
// (binary programming, knapsack, cutting planes, branch and bound, Wolfe's
// quadratic method).
//
// On the entry of SimplexWindow (size fields, RG1, FO, A/ASG, S, B/BSG and
// the sign chooser) it puts the result grid X/XSG, the trace box Memo1 with
// its writers, " Detalha Processamento", LStatus and the three buttons,
// either on the one page (binary, quadratic) or split over "&Entrada de
// Dados" and "&Saída de Dados" (the other three).
//
// A calculation runs inside RunInFrame: inputs locked, the trace emptied,
// the result grid prepared; the method in the middle; then everything
// unlocked again, column widths back to their defaults and LStatus telling
// how the run ended: "Terminado", "Interrompido." after a stop, the method's
// failure text (SetFailure) or the text of a fault. Faults are raised again
// with their Portuguese texts.
//
// Methods write their trace through the window as a TraceSink; the lines
// gather in memory and reach Memo1 when the run ends. Long methods take
// Progress(), the window's run contract, and pump it at their cadence (a
// stop leaves by RunStopped or ends the method as it says; "Sa&ir", "&Novo"
// and the close box only ask while a run is going).
#pragma once
#include "methods/programming/CellReading.h"
#include "methods/programming/SimplexWindow.h"
#include "methods/programming/TraceText.h"
#include "platform/Extended.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TMemo;

struct ProgWindowDesign {
    SimplexEntryDesign Entry;
    const char* ResultGrid = "X";
    bool TwoPages = false;           // input and output pages
    bool FrameLaysOutResult = true;  // the frame lays the result grid out before the method
    int DefaultN = 3;
    int DefaultM = 3;
    int DefaultSense = 1;            // RG1: 0 "Maximizar", 1 "Minimizar"
    bool ResetRowHeights = false;    // row heights back to the default after a run too
};

// The design the programming windows start from: coefficient grid ASG,
// right sides BSG, the objective's caption, result grid XSG, the default
// sizes and sense; `twoPages` puts input and output on pages of their own
// (the window then lays its result grid out itself).
ProgWindowDesign ProgDesign(int n, int m, int sense, bool twoPages);

// One row of a window's example problem: coefficients, sign, right side.
struct ExampleRow {
    std::vector<const char*> Coefficients;
    QString Sign;
    const char* RightSide;
};

// A grid's cells as the kernels' problem readers see them (UTF-8 texts).
class GridCells : public programming::CellGrid {
public:
    explicit GridCells(TStringGrid* g) : g_(g) {}
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;

private:
    TStringGrid* g_;
};

class ProgWindow : public SimplexWindow, public programming::TraceSink {
    Q_OBJECT
public:
    ProgWindow(const ProgWindowDesign& design, QWidget* parent = nullptr);

    TStringGrid* X = nullptr;  // the result grid, named by the design (X or XSG)
    TLabel* lResultado = nullptr;
    TLabel* LStatus = nullptr;
    TCheckBox* CBDetalha = nullptr;
    TMemo* Memo1 = nullptr;
    TBitBtn* BBCalcula = nullptr;  // the base's Calcula
    TBitBtn* BBNovo = nullptr;     // the base's Novo
    TBitBtn* BBSair = nullptr;     // the base's Sair
    TTabSheet* TabSheet1 = nullptr;  // two-page windows only
    TTabSheet* TabSheet2 = nullptr;

    // The trace writers: WriteMemo appends to the open line, WritelnMemo
    // appends and opens a new line holding one blank.
    void WriteMemo(const std::string& text) override;
    void WritelnMemo(const std::string& text) override;
    // An empty line, the message, a blank line and the message again.
    void MostraErro(const std::string& message);

    void CalculaClick() override { BBCalculaClick(); }
    void BBCalculaClick();
    // The calculation frame around `method`.
    void RunInFrame(const std::function<void()>& method);
    // The run contract of long methods: OnStep, then the message pump; a
    // stop is the window's.
    RunControl& Progress() { return progress_; }
    // Called at every cadence point of a method before the pump (tests act
    // in the middle of a run through it).
    std::function<void()> OnStep;

    // The trace holds at most this many lines; a run that would write more
    // ends with a message.
    static constexpr std::size_t kMaxTraceLines = 1'000'000;

    // The cell-reading rule on a grid cell: a cell whose text does not
    // convert reads as 0 and shows "0" from then on.
    int32_t WholeCell(TStringGrid* grid, int col, int row);
    Extended WholeCellExtended(TStringGrid* grid, int col, int row);
    Extended RealCell(TStringGrid* grid, int col, int row);

protected:
    // The window's method, run in the middle of the frame.
    virtual void Method() = 0;
    // The text LStatus shows instead of "Terminado" when the method failed.
    void SetFailure(const std::string& text) { failure_ = text; }

    // The result grid for n variables: header, " X" rows with empty values
    // and "Valor Objetivo:".
    void LayOutResultGrid(int n);
    // Creation: the default sizes and sense, the grids, then the example.
    void FormCreate(const std::vector<const char*>& objective, const std::vector<ExampleRow>& rows);

    bool RebuildAllowed() const override { return !Calculating(); }
    void RebuildWindow(int n, int m) override;
    // The lower edge of the controls on the first page.
    int FrameBottom() const { return frameBottom_; }

private:
    void ShowTrace();
    ProgWindowDesign design_;
    programming::TraceLines trace_;
    std::string failure_;
    int frameBottom_ = 0;
    WindowRun progress_{*this, [this](long long) {
                            if (OnStep) OnStep();
                        }};
};
