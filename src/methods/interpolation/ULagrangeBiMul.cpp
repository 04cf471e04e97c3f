/*
 * Fits a polynomial in x and y whose terms the user picks, one ticked term for each filled Z cell,
 * and evaluates it at the chosen point. Grid y holds the axes and values, and grid z offers the
 * terms, each with a check box kept by boxes_. zEnter rebuilds the offer from the table size and
 * the number of filled cells, and CalculaClick solves for the coefficients. RefazMatriz links the
 * two: handlers set it when the inputs may have changed, and a successful solve clears it, so
 * later points reuse the terms in TermosMarcados.
 */
#include "methods/interpolation/ULagrangeBiMul.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "methods/interpolation/PolynomialInterpolation.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/GridLimits.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellCheckBoxes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <memory>

using namespace interpolation;

TfrmLagrangeBiMul::TfrmLagrangeBiMul(QWidget* parent) : XYTableWindow(NoChartPage(), parent)
{
    setWindowTitle(U("Interpolação e Extrapolação Bidimensional Utilizando a Fórmula de Lagrange Multivariada (x,y)"));
    setObjectName(QStringLiteral("frmLagrangeBiMul"));
    SetHelpContext(130);
    SetClientSize(824, 480);
    BuildXYTable(MainTab, 170, 80, 0,
                 "Valor de X e Y onde se vai Interpolar              Valor Interpolado               ", 808);
    // No result grid here: the memo of the polynomial takes its place.
    const QRect area = y1->geometry();
    y1->hide();
    // The values take the four rows of the default table; the terms' grid
    // below keeps its two rows whole over a scroll bar, which keeps its own
    // thickness when the window is made smaller.
    y->setGeometry(8, 52, 792, 84);
    z = new TStringGrid(GroupBox1);
    z->setObjectName(QStringLiteral("z"));
    z->setGeometry(8, 142, 792, 70);
    // Every column, the fixed one too, starts 20 wide and is widened to its
    // text when painted: the fifteen terms of the default table fit the grid
    // with room for texts that come out wider in a smaller font.
    z->SetDefaultColWidth(20);
    z->SetDefaultRowHeight(20);
    z->SetSize(2, 2);
    z->SetFixedCols(1);
    z->SetFixedRows(1);
    CheckBox1 = new TCheckBox(MainTab);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(700, 4, 12, 13);
    boxes_ = new CellCheckBoxes(z, this, QStringLiteral("LagCheckBoxGrade_"), CheckBox1);
    z->OnEnter = [this](TStringGrid*) { Guarded([this] { zEnter(); }); };
    z->OnExit = [this](TStringGrid*) { Guarded([this] { zExit(); }); };
    // A new table size changes both the equations and the terms offered, so the stored polynomial
    // must be solved again.
    for (TRxCalcEdit* f : {nx, ny})
        f->OnChange = [this](QObject* s) {
            RefazMatriz = true;
            AjustaFormatoCampo(s);
        };
    y->OnEnter = [this](TStringGrid*) {
        Guarded([this] {
            if (yEnter()) RefazMatriz = true;
        });
    };
    Memo1 = new TMemo(MainTab);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(area.left(), area.top(), area.width(), 60);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));

    // Creation.
    RefazMatriz = true;
    ApplyCreationDefaults({y});
    Memo1->Clear();
    Memo1->setEnabled(false);
    CheckBox1->hide();
    CheckBox1->setEnabled(false);
    // Needs the default counts and values set above, since the terms offered and their ticks
    // follow from them.
    zEnter();
    y->MarkBaseline();
}

bool TfrmLagrangeBiMul::CreateCellControl(const QString& name)
{
    // The grid has two rows, so it can have at most half as many columns as the cell limit; the
    // boxes lie in row 1.
    return boxes_->CreateNamed(name, static_cast<int>(kMaxGridCells / 2), 1);
}

// Counts the Z cells that hold more than blanks, leaving out the axis row and column. Each one
// becomes an equation in CalculaClick, which skips cells by the same test.
int TfrmLagrangeBiMul::Filled() const
{
    int n = 0;
    for (int c = 1; c < y->ColCount(); ++c)
        for (int r = 1; r < y->RowCount(); ++r)
            if (!y->Cells(c, r).trimmed().isEmpty()) ++n;
    return n;
}

int TfrmLagrangeBiMul::Ticked() const { return boxes_->CountTicked(z->ColCount() - 1, 1); }

void TfrmLagrangeBiMul::zEnter()
{
    if (RoundToInt64(nx->Value()) <= 0) {
        nx->setFocus();
        return;
    }
    if (RoundToInt64(ny->Value()) <= 0) {
        ny->setFocus();
        return;
    }
    // The product is formed in Extended, so two large counts cannot overflow an integer, and it is
    // checked before the list of terms is built.
    const long long a = CountX(), b = CountY();
    // Two rows of term columns under the grid's cap.
    CheckTableCells(static_cast<Extended>(a) * b, 2);
    const int filled = Filled();
    const std::vector<TTermoPol> terms = OfferedTerms(a, b);
    const int cols = static_cast<int>(terms.size()) + 1;
    if (z->ColCount() < 2) z->SetColCount(2);
    z->SetCells(0, 0, "Termos:");
    z->SetCells(0, 1, "Marca:");
    // Column 0 holds the captions, so 10 terms give cols = 11 and columns 1 to 10; boxes from
    // column 11 on are released before the grid is resized.
    boxes_->FreeFromColumn(cols);
    z->SetColCount(cols);
    for (int c = 1; c < cols; ++c) {
        z->SetCells(c, 0, TermHeader(c, terms[static_cast<std::size_t>(c - 1)]));
        boxes_->EnsureBox(c, 1);
    }
    // Entry c - 1 of both lists belongs to column c. MatchTicks works on these copies together
    // with the number of filled cells, and the loop after it puts the ticks back into the boxes.
    std::vector<bool> ticks, exists;
    for (int c = 1; c < cols; ++c) {
        ticks.push_back(boxes_->Checked(c, 1));
        exists.push_back(boxes_->Box(c, 1) != nullptr);
    }
    MatchTicks(ticks, exists, filled);
    for (int c = 1; c < cols; ++c) boxes_->SetChecked(c, 1, ticks[static_cast<std::size_t>(c - 1)]);
    boxes_->TopLeftChanged();
}

// Leaving the terms forces a new solve, as ticks may have changed. A wrong number of ticks only
// brings a message here; CalculaClick is where it stops the calculation.
void TfrmLagrangeBiMul::zExit()
{
    RefazMatriz = true;
    const int filled = Filled(), ticked = Ticked();
    z->viewport()->update();
    if (filled != ticked)
        ShowMessage(U("Deve-se ter (" + std::to_string(filled) + ") termos marcadas, mas tem (" + std::to_string(ticked)
                      + ")."));
}

void TfrmLagrangeBiMul::CalculaClick()
{
    RunCalculation([this] {
        // The point takes the focus at the end unless a refusal gave it elsewhere.
        const auto accepted = std::make_shared<bool>(true);
        bool& ok = *accepted;
        AtRunEnd([this, accepted] {
            if (*accepted && ux->isEnabled() && ux->isVisible()) ux->setFocus();
            y->ResetColWidths();
            y->ResetRowHeights();
        });
        interpolado->SetCaption(U("Valor Interpolado:"));
        if (nx->Value() < 1 || ny->Value() < 1) {
            (nx->Value() < 1 ? nx : ny)->setFocus();
            ok = false;
            return;
        }
        // Refreshes the terms for the present counts, so that the ticks compared and read below
        // belong to this table size.
        zEnter();
        ++NumeroCalculo;
        const int a = CountX(), b = CountY();
        y->SetCells(0, 0, kCaption);
        // The size is set to the counts plus the axis row and column before Filled runs below, so
        // it counts the same a by b cells that the loop over the values reads.
        y->SetSize(a + 1, b + 1);
        // The corner holds the caption, so the selection moves from there to the first X heading.
        if (y->Col() == 0 && y->Row() == 0) y->SetCurrent(1, 0);
        // Reads an axis heading and turns one that is not a number into a visible 0. Two such
        // headings on one axis therefore both become 0 and are refused as an equal pair.
        auto axisValue = [this](int c, int r) {
            Extended v = 0;
            if (!CellNumber(y, c, r, v)) {
                y->SetCells(c, r, "0");
                v = 0;
            }
            return v;
        };
        std::vector<Extended> X, Y;
        for (int i = 1; i <= a; ++i) X.push_back(axisValue(i, 0));
        for (int j = 1; j <= b; ++j) Y.push_back(axisValue(0, j));
        int i = 0, j = 0;
        if (LastEqualPair(X, i, j)) {
            ShowMessage(U("Valores de X com erro. X[" + std::to_string(i) + "] é igual ao X[" + std::to_string(j)
                          + "], troque um dos valores."));
            y->setFocus();
            ok = false;
            return;
        }
        if (LastEqualPair(Y, i, j)) {
            ShowMessage(U("Valores de Y com erro. Y[" + std::to_string(i) + "] é igual ao Y[" + std::to_string(j)
                          + "], troque um dos valores."));
            y->setFocus();
            ok = false;
            return;
        }
        // The system must be square, with an equation for each filled cell and an unknown for each
        // ticked term: a 3 by 3 table with 2 blank cells needs 7 ticks.
        if (Filled() != Ticked()) {
            ShowMessage(U("Número de valores(Z) diferentes de brancos deve se igual a termos marcados."));
            if (y->isVisible()) y->setFocus();
            ok = false;
            return;
        }
        // With nothing marked as changed, this block is skipped and the coefficients of the last
        // solve serve for the new point.
        if (RefazMatriz) {
            Memo1->Clear();
            std::vector<FilledValue> values;
            for (int c = 1; c <= a; ++c)
                for (int r = 1; r <= b; ++r) {
                    if (y->Cells(c, r).trimmed().isEmpty()) continue;
                    Extended v = 0;
                    // Text that is not a number counts as 0 instead of being skipped, because
                    // Filled has counted the cell and the equations must still match the ticks.
                    if (!CellNumber(y, c, r, v)) v = 0;
                    values.push_back(FilledValue{X[static_cast<std::size_t>(c - 1)], Y[static_cast<std::size_t>(r - 1)], v});
                }
            if (!DenseSystemFits(values.size())) throw Exception(DenseSystemTooLargeMessage());
            TermosMarcados.clear();
            // The terms are recovered from the heading texts that zEnter wrote with TermHeader, so
            // TermOfHeader must keep understanding that format.
            for (int c = 1; c < z->ColCount(); ++c)
                if (boxes_->Checked(c, 1))
                    TermosMarcados.push_back(TermOfHeader(z->Cells(c, 0).trimmed().toStdString()));
            // On failure RefazMatriz is still true, so the next run solves again and does not
            // evaluate the terms left here.
            if (!SolveChosenTerms(values, TermosMarcados, system_)) {
                Memo1->Add(U("Não foi possível calcular o polinômio interpolador."));
                return;
            }
            RefazMatriz = false;
            Memo1->Add(U("O polinômio interpolador é : " + ChosenTermsText(TermosMarcados, [](Extended v) { return FormataNumero(v); })));
            Memo1->setEnabled(true);
        }
        // Reached after a new solve or with the stored terms; either way TermosMarcados carries
        // the coefficients for this point.
        const Extended x = ux->Value(), yv = uy->Value();
        const Extended value = ChosenTermsValue(TermosMarcados, x, yv);
        l->Add(U(std::to_string(NumeroCalculo) + ")  X=" + FormataNumero(x) + "  e  Y=" + FormataNumero(yv)
                 + " : Valor Interpolado Z=" + FormataNumero(value) + " : Usando o Método Direto Multivariado."));
        interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(value)));
    });
}
