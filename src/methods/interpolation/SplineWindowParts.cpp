/*
 * Lets the user choose which end derivatives of a spline are set to zero, through a grid with one
 * check box per derivative order and end polynomial. The degree field drives it: leaving that
 * field lays the grid out and puts in a default choice where the count is wrong, entering the grid
 * lays it out again with the ticks kept, and leaving the grid checks the count. The ticks live in
 * the CellCheckBoxes object, and ReadSplineConditions turns them into the SplineConditions a fit
 * takes. No degree is kept between calls, so each handler works out d again from the field.
 */
#include "methods/interpolation/SplineWindowParts.h"
#include "framework/UFuncoes.h"
#include "numeric/DenseSolver.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellCheckBoxes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

namespace interpolation {

const QString& SplineHint()
{
    static const QString hint = QString::fromUtf8(
        "Interpolação Polinômial através dos Splines:\r\n"
        "Dados n+1 pontos e d o grau dos polinômios\r\n"
        "X !X0!X1!X2!...!Xn\r\n"
        "Y !Y0!Y1!Y2!...!Yn\r\n"
        "Logo tem-se: n polinômios P1,P2...Pn\r\n"
        "na forma A0 + A1 X + A2 X^2 +... Ad X^d\r\n"
        "Assim são (d+1).n incognitas\r\n"
        "e deve-se ter (d+1).n equações\r\n"
        "1)Condições de Interpolação (2n), onde cada polinômio passa\r\n"
        "pelos dois pontos extremos tabelados:\r\n"
        "P1( X0 )=Y0 e P1( X1 )=Y1\r\n"
        "assim: Pi(Xi-1)=Yi-1 e Pi(Xi)=Yi para i=1,2..n\r\n"
        "2)Condições de Continuidade (d-1)(n-1), nos (n-1) pontos interiores \r\n"
        "(sem X0 e Xn) iquala-se as derivadas até de ordem d-1 dos polinômios\r\n"
        "adjacentes: \r\n"
        "P'i(Xi)  = P'i+1(Xi)  para i=1,2..n-1\r\n"
        "P''i(Xi) = P''i+1(Xi) para i=1,2..n-1\r\n"
        "...\r\n"
        "P(d-1)i(Xi)= P(d-1)i+1(Xi) para i=1,2..n-1\r\n"
        "3) Condições de Spline Natural (d-1), que são escolhidas entre \r\n"
        "2d opções fazendo as derivadas de ordem 1 até d do primeiro (P1) \r\n"
        "e ultimo (Pn) polinômios iquais a zero:\r\n"
        "P'1(X0)=0; P''1(X0)=0; P'''1(X0)=0...P(d)1(X0)=0 \r\n"
        "P'n(Xn)=0; P''n(Xn)=0; P'''n(Xn)=0...P(d)n(Xn)=0 => 2d opções.");
    return hint;
}

// The other rows leave d - 1 conditions open: (d + 1)n unknowns less 2n interpolation rows and (d
// - 1)(n - 1) continuity rows. For d = 3 and n = 4 that is 16 - 8 - 6 = 2.
QString SplineConditionsMessage(int d)
{
    return QString::fromUtf8("Deve-se ter d-1 (") + QString::number(d - 1)
           + QString::fromUtf8(") condições naturais marcadas com X.");
}

void LayoutSplineConditions(TStringGrid* z, CellCheckBoxes* boxes, int d, bool forgetOnChange)
{
    // Ticks made for another degree must not carry over when the degree has changed. Without
    // forgetOnChange the ticks in columns 1 to d stay.
    if (forgetOnChange && !(z->RowCount() == 3 && z->ColCount() == d + 1)) boxes->FreeFromColumn(1);
    z->SetCells(0, 0, QString::fromUtf8("Ordem da Derivada:"));
    z->SetRowCount(3);
    // Boxes past column d are freed while their columns still exist; the column count is set only
    // afterwards.
    boxes->FreeFromColumn(d + 1);
    z->SetColCount(d + 1);
    z->SetCells(0, 1, QString::fromUtf8("Primeiro Polinômio:"));
    z->SetCells(0, 2, QString::fromUtf8("Ultimo Polinômio:"));
    z->SetCurrent(1, 1);
    for (int m = 1; m <= d; ++m) z->SetCells(m, 0, QString::fromUtf8(" ") + QString::number(m) + QString::fromUtf8("ª"));
    for (int m = 1; m <= d; ++m)
        for (int r = 1; r <= 2; ++r) boxes->EnsureBox(m, r);
    boxes->TopLeftChanged();
}

SplineConditions ReadSplineConditions(CellCheckBoxes* boxes, int d)
{
    SplineConditions c{std::vector<bool>(static_cast<std::size_t>(d)), std::vector<bool>(static_cast<std::size_t>(d))};
    for (int m = 1; m <= d; ++m) {
        // Both boxes must exist before they are asked for their state. Order m is stored at
        // element m - 1.
        boxes->EnsureBox(m, 1);
        boxes->EnsureBox(m, 2);
        c.First[static_cast<std::size_t>(m - 1)] = boxes->Checked(m, 1);
        c.Last[static_cast<std::size_t>(m - 1)] = boxes->Checked(m, 2);
    }
    return c;
}

void DefaultSplineConditions(CellCheckBoxes* boxes, int d)
{
    // A count that is already right is kept, whichever cells it uses. Otherwise all ticks are
    // cleared first, so that only the d - 1 default ones remain: for d = 3 these are (2, 1) and
    // (2, 2), a zero second derivative at both ends.
    if (ReadSplineConditions(boxes, d).Count() == d - 1) return;
    for (int m = 1; m <= d; ++m)
        for (int r = 1; r <= 2; ++r) boxes->SetChecked(m, r, false);
    for (auto [m, r] : DefaultSplineTicks(d)) boxes->SetChecked(m, r, true);
}

SplineConditionControls MakeSplineConditionControls(QWidget* group, QWidget* page, QWidget* owner, int captionTop,
                                                    int gridHeight, int rowHeight)
{
    auto* caption = new TLabel(
        QString::fromUtf8("Condições de Splines Natural (Marcar  [d-1]  campos os quais serão igualados a zero):"), group);
    caption->setObjectName(QStringLiteral("Label2"));
    caption->setGeometry(8, captionTop, 728, 18);
    SplineConditionControls c;
    c.z = new TStringGrid(group);
    c.z->setObjectName(QStringLiteral("z"));
    c.z->setGeometry(8, captionTop + 20, 728, gridHeight);
    // Wide enough for the ordinal over each column ("1ª") with a blank on
    // either side.
    c.z->SetDefaultColWidth(24);
    c.z->SetDefaultRowHeight(rowHeight);
    c.z->SetSize(9, 3);
    c.z->SetFixedCols(1);
    c.z->SetFixedRows(1);
    c.z->SetColWidths(0, 150);
    c.box = new TCheckBox(page);
    c.box->setObjectName(QStringLiteral("CheckBox1"));
    c.box->setGeometry(700, 4, 12, 13);
    c.boxes = new CellCheckBoxes(c.z, owner, QStringLiteral("SplineCheckBoxGrade_"), c.box);
    return c;
}

void SplineDegreeExit(TRxCalcEdit* degree, TStringGrid* z, CellCheckBoxes* boxes, QObject* sender)
{
    // A null sender, or one of another type, gives a null cast and skips the formatting.
    if (auto* f = qobject_cast<TRxCalcEdit*>(sender)) FormataCampo(f);
    if (degree->Value() < 1) {
        ShowMessage(QString::fromUtf8("Grau do Polinômio (d) inválido digite novamente."));
        degree->setFocus();
        return;
    }
    // Written as a negated test so that a NaN, which gets past the check above, also throws here,
    // before the value is converted to int.
    if (!(degree->Value() <= 1000)) throw Exception(DenseSystemTooLargeMessage());
    const int d = static_cast<int>(RoundToInt64(degree->Value()));
    LayoutSplineConditions(z, boxes, d, true);
    DefaultSplineConditions(boxes, d);
    z->viewport()->update();
}

void SplineConditionsEnter(TRxCalcEdit* degree, TStringGrid* z, CellCheckBoxes* boxes)
{
    if (RoundToInt64(degree->Value()) <= 0) {
        degree->setFocus();
        return;
    }
    // A degree that is too large is passed over quietly here, because leaving the degree field
    // already reports it.
    if (!(degree->Value() <= 1000)) return;
    LayoutSplineConditions(z, boxes, static_cast<int>(RoundToInt64(degree->Value())), false);
}

void SplineConditionsExit(TRxCalcEdit* degree, TStringGrid* z, CellCheckBoxes* boxes)
{
    if (!(degree->Value() >= 1 && degree->Value() <= 1000)) return;
    const int d = static_cast<int>(RoundToInt64(degree->Value()));
    z->viewport()->update();
    if (ReadSplineConditions(boxes, d).Count() != d - 1) {
        ShowMessage(SplineConditionsMessage(d));
        if (z->isEnabled() && z->isVisible()) z->setFocus();
    }
}

}  // namespace interpolation
