// The chart page with a selection grid of the system, Taylor-series and
// difference-equation windows: the grid `z` lists the quantities of the
// result grid `d`, each row with a check box (draw it or not) in column 1 and
// a colour button (its series colour) in column 2. Those controls are made at
// run time, named prefix + "CheckBoxGrade_" / "BitBtnGrade_" + column + "_" +
// row, kept in the cells' object slots, found again by name when a cell has
// lost its control, and shown only while their cell is in view.
//
// The window keeps the standard page's chart, `CB`, limits, "Fundo:" and
// buttons; this object adds `z` beside the chart and the templates
// `CheckBox1` and `CBX` (hidden).
#pragma once
#include "platform/Extended.h"
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TBitBtn;
struct TChartAxis;
class TCheckBox;
class TColorButton;
class MethodWindow;
class TStringGrid;
class QWidget;

// The axis from two limits: both 0 leave it automatic; otherwise it runs
// from the smaller to the larger.
void ApplyAxisLimits(TChartAxis& axis, Extended a, Extended b);

// The 19 colours the rows take by default: row r gets entry (r - 1) mod 19.
extern const QColor PaletaSeries[19];

class SelectionChart : public QObject {
    Q_OBJECT
public:
    // How the page's rows get their defaults.
    enum class DefaultKind {
        // Check states and colours only when `AplicaPadrao` is set (the
        // named systems and the difference-equation system).
        WhenApplied,
        // A control gets its default whenever it is put into a cell (the
        // Taylor windows).
        WhenPlaced,
    };
    struct Row {
        QString Label;          // as shown (with its blanks)
        bool Checked = false;   // the default check state
    };

    SelectionChart(MethodWindow& owner, const QString& prefix, DefaultKind defaults);

    TStringGrid* z = nullptr;
    TCheckBox* CheckBox1 = nullptr;   // template: size of the cell boxes
    TColorButton* CBX = nullptr;      // template: caption of the cell buttons
    bool AplicaPadrao = true;
    // With WhenPlaced: the check state a new cell control of that row gets.
    std::function<bool(int row)> PlacedChecked;

    QString Prefix() const { return prefix_; }
    int RowsShown() const;   // rows below the header

    // Rebuilds `CB` (the labels in `abscissa`, entry 0 selected) and `z`
    // (one row per entry of `rows`), the cell controls found or made, the
    // labels written; `uncheckFirst` unchecks row 1 (the independent
    // variable or the index). Defaults as the page's kind says.
    void Rebuild(const std::vector<Row>& rows, const QStringList& abscissa, bool uncheckFirst);
    // Draws the ticked rows from the columns of `d`: the abscissa column is
    // the last (or, with `firstMatch`, the first) whose trimmed header equals
    // `CB`'s text, the ordinate the one matching the row's trimmed label;
    // no match means column 1. With `plotted`, only the rows of `d` it
    // accepts are drawn. With `beginsWith` a header matches when it begins
    // with the text, every column of `d` from 0 is tried, and an empty text
    // matches none. Series keep their points in the order added.
    void Plot(const TStringGrid* d, bool firstMatch = false, const std::function<bool(int row)>& plotted = {},
              bool beginsWith = false);
    // "P&adrão": AplicaPadrao set, the four limits 0, `CB` on entry 0, the
    // background silver (the window then rebuilds).
    void Defaults();

    TCheckBox* Box(int row) const;
    TColorButton* Button(int row) const;
    // The name of the control of cell (col, row).
    QString ControlName(int col, int row) const;
    // The workspace reader's request: makes the named cell control (not yet
    // in a cell; a rebuild or the placement puts it there). False for names
    // that are not this page's or lie beyond any grid it could hold.
    bool CreateCellControl(const QString& name);
    // Puts every cell control where its cell is, shown and enabled only when
    // the cell is in view; cells without their control get it back by name
    // (or a new one).
    void Place();
    // Frees every cell control (the window closes).
    void FreeAll();

    // A key typed into `z`: blank, "X" or "x" acts on the current cell
    // (toggles its box or opens its colour dialog); every key is dropped.
    void zKeyPress(QChar& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* Find(int col, int row) const;
    QObject* Ensure(int col, int row, bool& made);
    void Style(QObject* control, int col, int row);
    void ActOn(int col, int row);
    void CellOf(QObject* control);
    bool InView(int col, int row) const;

    MethodWindow& owner_;
    QString prefix_;
    DefaultKind defaults_;
    QWidget* host_;   // the page the cell controls stand on
    bool placePending_ = false;
};
