// SimplexWindow: the model entry of the simplex windows of the programming
// group. A linear program is typed into two size fields (n variables, m
// restrictions), the sense chooser RG1 and four grids: FO (objective), A
// (coefficients), S (signs) and B (right-hand sides). The base builds them on
// the first page, rebuilds them when n or m change (every grid keeps the
// texts of its hidden cells), gives sign cells their defaults, and carries
// the key filters and the cell check; the counts, their checks and the sign
// editor are the shared model entry (framework/ModelEntry.h).
//
// What differs between the windows is data (SimplexEntryDesign) and three
// hooks: whether a rebuild is allowed now, the window's own part of a
// rebuild (result grids, labels, other pages) and the lower edge of the entry
// area, under which the window puts its own controls.
//
// Sign cells hold the characters 0xA3 (less or equal), 0xB3 (greater or
// equal) and "=" of the Windows code page, which the window's Symbol font
// draws as signs; cells and saved workspaces keep those characters.
#pragma once
#include "framework/MethodWindow.h"
#include "framework/ModelEntry.h"
#include "methods/programming/TableauSimplex.h"
#include "platform/GridLimits.h"
#include <QString>
#include <vector>

class TComboBox;
class TMemo;
class TTabSheet;
namespace programming {
class TraceLines;
}
class TRadioGroup;
class TRxCalcEdit;

struct SimplexEntryDesign {
    const char* CoefficientGrid = "A";   // object names of the two number grids
    const char* RightSideGrid = "B";
    const char* VariableHeading = " X";  // heading of variable j: this text and j
    const char* ObjectiveCaption = "";   // the labels above FO, A and B
    const char* CoefficientCaption = "Restrições: Matriz dos Coeficientes";
    const char* RightSideCaption = "Termos Independentes:";
    int SignCount = 3;          // 3: less, greater, equal; 2: no equality rows
    bool WholeNumbers = false;  // the number grids take whole numbers only
    int Top = 0;                // the entry area starts this far down its page
    bool UnroundedSizes = false;  // n < 1 and m < 0 tested on the fields' values
    // Lines of the caption above FO (a long one wraps onto a second line and
    // moves the grids down).
    int ObjectiveCaptionLines = 1;
    // Names of the rows of FO under "Coeficientes:" (bounds, variable
    // types); FO grows by one row height for each and the grids under it
    // move down.
    std::vector<const char*> ObjectiveRows{};
};

class SimplexWindow : public MethodWindow, public ModelEntry {
    Q_OBJECT
public:
    SimplexWindow(const SimplexEntryDesign& design, const WindowShape& shape, QWidget* parent = nullptr);

    // SEn, SEm, RG1, S and ComboBox1 are the model entry's.
    TStringGrid* FO = nullptr;
    TStringGrid* A = nullptr;  // named by the design (A or ASG)
    TStringGrid* B = nullptr;  // named by the design (B or BSG)

    // Handlers.
    void SEnExit();
    void AKeyPress(QChar& key);
    void ASetEditText(TStringGrid* grid, int col, int row, const QString& value);
    void SKeyPress(QChar& key);
    void SSelectCell(int col, int row);
    void SMouseUp();
    void ComboBox1Change();
    void ComboBox1Exit() { ComboBox1Change(); }
    // Paints a sign cell of S (and of the dual page's sign grid).
    static void SDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                          QPainter* canvas);

    // The opening editor text of a whole-number cell: its signs and digits,
    // trimmed.
    static QString WholeNumberEditText(const QString& text);
    // Heading texts: " " i " )" of a constraint row, " Linha - " i.
    static QString RowHeading(int i);
    static QString LineHeading(int i);
    QString VariableHeading(int j) const;

protected:
    // The checks of n and m with their messages and focus moves; false when
    // they are refused.
    bool CheckSizes(int n, int m);
    // The entry grids for n and m, with their headings and default signs,
    // editing on and the sign editor enabled.
    void RebuildEntry(int n, int m);
    // Editing of FO, A, S and B and the sign editor on or off.
    void SetEntryEditing(bool on);
    // Every column of the entry grids back to the default width.
    void DefaultEntryWidths();
    // The model in the grids for n and m, read by position; a number cell
    // that holds no number is rewritten as "0" and read as 0. A sign cell
    // that holds none of the three signs reads as "<=" and, when `signKnown`
    // is given, is marked false there.
    programming::LinearProgram ReadModel(int n, int m, std::vector<bool>* signKnown = nullptr);
    // Writes a model into the grids as sized now; "," in the number texts
    // stands for the decimal separator.
    struct ModelTexts {
        std::vector<const char*> Objective;
        std::vector<std::vector<const char*>> Coefficients;
        std::vector<QString> Signs;
        std::vector<const char*> RightSides;
    };
    void WriteModel(const ModelTexts& model);
    // The run controls of the sensitivity windows under the entry grids: the
    // status label "Inicio" and the check box at the left, the buttons
    // Calcula, Novo and Sair (named BBCalcula, BBNovo, BBSair) in one column
    // at the right.
    struct SensitivityRunControls {
        TLabel* status = nullptr;
        TCheckBox* show = nullptr;
    };
    SensitivityRunControls MakeSensitivityRunControls(const QString& showCaption, bool showTicked);
    // The result page of the sensitivity windows: the grids of the variables
    // (named `variablesName`), the constraints, the ranges of the right sides
    // and of the objective's coefficients, one under the other across the
    // page so that long numbers stay visible.
    struct SensitivityGrids {
        TStringGrid* variables = nullptr;
        TStringGrid* constraints = nullptr;
        TStringGrid* rightSides = nullptr;
        TStringGrid* costs = nullptr;
    };
    SensitivityGrids MakeSensitivityResults(const QString& tabCaption, const char* variablesName);
    // The text page of the sensitivity windows: a read-only Courier New memo
    // filling the page, both scroll bars, no wrapping.
    TMemo* MakeTextPage(TTabSheet* page);
    // Sets the text page's font height for a run: FO's height with the
    // detailed text, one point more without it.
    void SetTextPageFont(TMemo* memo, bool detailed);
    // The lines written by a run, put into the memo at once.
    static void ShowText(TMemo* memo, const programming::TraceLines& text);

    virtual bool RebuildAllowed() const { return true; }
    // A window's own refusal of sizes its grids cannot hold, after the
    // common checks (it shows its message and moves the focus itself).
    virtual bool WindowSizesAllowed(int, int) { return true; }
    // Runs when a size field is left, before the sizes are checked.
    virtual void BeforeSizeCheck() {}
    const SimplexEntryDesign& EntryDesign() const { return design_; }
    virtual void RebuildWindow(int n, int m) = 0;

    // The lower edge of the entry area on the first page.
    int EntryBottom() const { return entryBottom_; }

private:
    void DefaultSign(int row);
    SimplexEntryDesign design_;
    int entryBottom_ = 0;
};
