// The model entry that the linear-programming windows share (the simplex
// windows of the programming group and the window of the LP engine): the
// count fields SEn (variables) and SEm (restrictions), the sense chooser RG1,
// the sign grid S with its chooser ComboBox1, the key filter of the sign
// cells, and the checks of the counts with their messages and focus moves.
//
// A window derives from it beside its window base, lays the controls out
// itself (the builders here make the two choosers alike), sets the members,
// and keeps its own grids, layout and rules; its handlers call the part.
//
// Sign cells hold the characters 0xA3 (less or equal), 0xB3 (greater or
// equal) and "=" of the Windows code page, which the grid's Symbol font
// draws as signs; cells and saved workspaces keep those characters.
#pragma once
#include <QString>
#include <functional>

class QChar;
class QRect;
class QWidget;
class TComboBox;
class TRadioGroup;
class TRxCalcEdit;
class TStringGrid;

class ModelEntry {
public:
    TRxCalcEdit* SEn = nullptr;
    TRxCalcEdit* SEm = nullptr;
    TRadioGroup* RG1 = nullptr;
    TStringGrid* S = nullptr;
    TComboBox* ComboBox1 = nullptr;

    // The sign texts.
    static QString SignLess() { return QString(QChar(0xA3)); }
    static QString SignGreater() { return QString(QChar(0xB3)); }
    static QString SignEqual() { return QStringLiteral("="); }
    static bool IsSign(const QString& trimmed);
    // One of the signs this entry offers (no "=" with two signs).
    bool IsWindowSign(const QString& trimmed) const;

    // n and m from their fields, rounded halves to even (far outside every
    // size the grids can hold, but still an int).
    int FieldN() const;
    int FieldM() const;

    // RG1, "&Escolha:" with "Maximizar" and "Minimizar" side by side.
    static TRadioGroup* MakeSenseChooser(QWidget* parent, const QRect& geom);
    // ComboBox1: a drop-down list of the `signCount` signs (less, greater,
    // and equal when 3), shown as signs, hidden until a sign cell opens it.
    static TComboBox* MakeSignChooser(QWidget* parent, int signCount);
    // Puts `chooser` over the cell of `grid`, shown and focused when it is
    // enabled.
    static void PlaceChooser(TComboBox* chooser, TStringGrid* grid, int col, int row);

    // The hints of the objective grid, of the variables' result grid and of
    // the constraints' result grids.
    static QString ObjectiveHint();
    static QString VariablesHint();
    static QString ConstraintsHint();

protected:
    explicit ModelEntry(int signCount = 3) : signCount_(signCount) {}
    ~ModelEntry() = default;
    ModelEntry(const ModelEntry&) = delete;
    ModelEntry& operator=(const ModelEntry&) = delete;

    // The checks of n and m: n below 1, m below 0, then grids that would not
    // fit (`gridsFit` false), then the window's own check `windowAllows`
    // when given (it shows its message and moves the focus itself). A
    // refusal shows its message and puts the focus on its field; false then.
    bool CheckCounts(int n, int m, bool gridsFit, const std::function<bool()>& windowAllows = nullptr);
    // A check is refusing: the focus it puts back on a field must not run
    // the check again.
    bool RefusingCounts() const { return refusing_; }
    // Holds the checks off (or lets them run again) around a focus move of
    // the window's own that must not run them either.
    void SetRefusingCounts(bool on) { refusing_ = on; }

    // The key filter of the sign cells: "<" types the less sign, ">" the
    // greater sign, "=" stays where the entry offers it; other keys drop.
    void FilterSignKey(QChar& key) const;
    // A sign cell (column 1, below the heading) chosen: a cell without one
    // of the entry's signs gets the less sign, and the chooser opens over it
    // on its sign.
    void OpenSignChooser(int col, int row);
    // The open chooser's sign written into the current sign cell; the
    // chooser closes and S takes the focus back. Nothing when it is hidden
    // (its focus loss after a choice finds it so).
    void TakeSignChoice();

private:
    int signCount_;
    bool refusing_ = false;
};
