/*
 * Interpolates with Newton's divided differences from a base point and a term count that the user
 * picks. The two choices are linked: N points and base b leave N - b + 1 points from the base on,
 * so the field handlers lower nTer whenever the base leaves fewer. CalculaClick applies the same
 * limits again, checks the order of the abscissas, fills the grid d while the differences are
 * computed and then evaluates the polynomial. The header row of d is painted by dDrawCell, which
 * combines a drawn sign with the order kept as cell text.
 */
#include "methods/interpolation/UDifDiv.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "methods/interpolation/PolynomialInterpolation.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellPainter.h"
#include "framework/DividedDifferenceSign.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QPainter>

using namespace interpolation;

namespace {
const char* const kHeading = "Valor de X onde se vai Interpolar              Valor Interpolado               ";
}  // namespace

Tfrmdifdiv::Tfrmdifdiv(QWidget* parent) : PointTableWindow(NoChartPage(), parent)
{
    setWindowTitle(U("Interpolação e Extrapolação por Diferenças Divididas - Método de Newton"));
    setObjectName(QStringLiteral("frmdifdiv"));
    SetHelpContext(130);
    SetClientSize(760, 520);
    QWidget* p = MainTab;
    BuildPointTable(p, QRect(8, 4, 744, 150), 52, 88);
    MakeLabel(GroupBox1, U("Número de Termos da Fórmula:"), QRect(220, 25, 190, 18), "Label6");
    nTer = MakeIntegerField(GroupBox1, "nTer", QRect(412, 22, 60, 22));
    MakeLabel(GroupBox1, U("Ponto Base Inicial:"), QRect(490, 25, 130, 18), "Label2");
    iInicial = MakeIntegerField(GroupBox1, "iInicial", QRect(622, 22, 60, 22));
    for (TRxCalcEdit* f : {nTer, iInicial}) f->SetZeroEmpty(false);
    iInicial->SetValue(1);
    // Attached before SpinEdit1 gets its starting value below, so that a change raised by that
    // write also sets nTer.
    SpinEdit1->OnChange = [this](QObject*) { SpinEdit1Change(); };
    nTer->OnEnter = [this](QObject*) { Guarded([this] { nTerEnter(); }); };
    iInicial->OnExit = [this](QObject*) { Guarded([this] { iInicialExit(); }); };
    BuildResultPart(p, 162, QRect(8, 410, 744, 100), kHeading);
    Label1 = MakeLabel(p, U("Tabela de Diferenças Divididas:"), QRect(8, 226, 220, 18), "Label1");
    d = MakeResultGrid(p, "d", QRect(8, 248, 744, 156));
    d->SetOption(goEditing, false);
    d->SetDefaultColWidth(44);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        dDrawCell(g, c, r, rc, st, pt);
    };
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));
    Calculo->setGeometry(8, 192, 150, 28);
    Novo->setGeometry(166, 192, 150, 28);
    Sair->setGeometry(324, 192, 150, 28);

    // Creation.
    SpinEdit1->SetValue(5);
    u->SetValue(0);
    interpolado->SetCaption(U("Valor Interpolado:"));
    NumeroCalculo = 0;
    d->SetSize(5, 6);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Tabela:");
    LayoutCreation();
    // The first order is left blank, so its header shows the sign alone; the later ones show the
    // sign with 2, 3 and so on.
    for (int i = 1; i <= 4; ++i) d->SetCells(i, 0, i == 1 ? std::string() : std::to_string(i));
    for (int i = 1; i <= 5; ++i) d->SetCells(0, i, " Y" + std::to_string(i));
    y->MarkBaseline();
    d->MarkBaseline();
}

void Tfrmdifdiv::dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                           QPainter* canvas)
{
    // Row headings and data cells take the common painting; only the headers of the difference
    // columns go on.
    if (row != 0 || col < 1) {
        DesenhaCelula(grid, col, row, rect, state, canvas);
        return;
    }
    // The header of a difference column: the sign, then the order at its right,
    // on the button face in every state and without a focus rectangle.
    const QPalette& pal = grid->palette();
    CellLook look;
    look.fill = pal.color(QPalette::Button);
    // The sign is a square 4 pixels lower than the cell, at least 4 pixels wide and centred. In a
    // cell 44 wide and 18 high it is 14 wide and runs from 15 to 29.
    const int s = std::max(rect.height() - 4, 4);
    const int x = rect.left() + (rect.width() - s) / 2;
    // The lambda refers to locals of this method, so the look must be painted before the method
    // returns.
    look.overFill = [&](QPainter* p) { DrawDividedDifferenceSign(p, QRect(x, rect.top() + 2, s, s)); };
    look.text = grid->Cells(col, row).trimmed();
    look.textColor = pal.color(QPalette::ButtonText);
    // Text starts half the cell's height right of the centre, just past the sign: at 22 + 9 = 31
    // in the same 44 by 18 cell.
    look.textRect = QRect(rect.left() + rect.width() / 2 + rect.height() / 2, rect.top(), rect.width(), rect.height());
    look.textFlags = Qt::AlignLeft | Qt::AlignTop;
    PaintCellLook(canvas, rect, look);
}

// Only lowers the value: a count under the new top stays as it is, and callers deal with zero or
// negative counts themselves.
void Tfrmdifdiv::LimitTerms(Extended top)
{
    nTer->SetMinValue(1);
    nTer->SetMaxValue(top);
    if (nTer->Value() > top) nTer->SetValue(top);
}

void Tfrmdifdiv::SpinEdit1Change()
{
    AjustaFormatoCampo(SpinEdit1);
    if (nTer) nTer->SetValue(SpinEdit1->Value());
}

void Tfrmdifdiv::SpinEdit1Exit()
{
    const Extended N = SpinEdit1->Value();
    if (N < 2) {
        ShowMessage(U("Valor do Número de Pontos (n) inválido digite novamente."));
        SpinEdit1->setFocus();
    }
    // This limit looks at N alone; the base point is taken into account when nTer is entered, when
    // the base field is left and when a calculation runs.
    if (nTer->Value() <= 0 || nTer->Value() > N) nTer->SetValue(N);
    nTer->SetMinValue(1);
    nTer->SetMaxValue(N);
}

void Tfrmdifdiv::nTerEnter()
{
    FormataCampo(nTer);
    // With 5 points and base 2 the series can use points 2 to 5, so top is 4.
    const Extended N = SpinEdit1->Value(), top = N - iInicial->Value() + 1;
    // A missing count becomes N first, and LimitTerms then cuts it down to top.
    if (nTer->Value() <= 0) nTer->SetValue(N);
    LimitTerms(top);
}

void Tfrmdifdiv::iInicialExit()
{
    const Extended N = SpinEdit1->Value();
    // The base is brought into 1..N before the term limit is worked out from it, which keeps that
    // limit at 1 or more for N of at least 1. Base 5 of 5 leaves a single term.
    if (iInicial->Value() <= 0) iInicial->SetValue(1);
    if (iInicial->Value() > N) iInicial->SetValue(N);
    LimitTerms(N - iInicial->Value() + 1);
}

void Tfrmdifdiv::yEnter()
{
    if (SpinEdit1->Value() < 2) {
        SpinEdit1->setFocus();
        return;
    }
    LayoutGrid(PointCount());
}

void Tfrmdifdiv::CalculaClick()
{
    RunCalculation([this] {
        interpolado->SetCaption(U("Valor Interpolado:"));
        if (SpinEdit1->Value() < 2) {
            SpinEdit1->setFocus();
            return;
        }
        const int N = PointCount();
        // The grid of differences holds N + 1 rows of N cells.
        if (!DifferenceGridFits(N)) throw Exception(kTableCapMessage);
        ++NumeroCalculo;
        // A base outside the table is brought in first, as leaving its field does.
        iInicialExit();
        const Extended top = static_cast<Extended>(N) - iInicial->Value() + 1;
        // iInicialExit has already lowered a count that was too high, so what mainly remains is a
        // zero or negative one, which gets all the terms available.
        if (nTer->Value() <= 0 || nTer->Value() > top) {
            nTer->SetMinValue(1);
            nTer->SetMaxValue(top);
            nTer->SetValue(top);
        }
        const int b = static_cast<int>(RoundToInt64(iInicial->Value()));
        const int T = static_cast<int>(RoundToInt64(nTer->Value()));
        std::vector<Extended> x, yv;
        ReadPoints(N, x, yv);
        int i = 0, j = 0;
        // The abscissas must be strictly increasing before any difference is computed, because two
        // equal ones would give a zero divisor. On failure i and j name the pair shown in the
        // message, and the grid keeps its earlier contents.
        if (LastUnorderedPair(x, i, j)) {
            ShowMessage(U("Valores de X com erro. X[" + std::to_string(i) + "] é maior ou igual ao X["
                          + std::to_string(j) + "], troque um dos valores."));
            y->setFocus();
            return;
        }
        // Column 0 holds the point labels and columns 1 to N - 1 the orders; row 0 holds the
        // headers and rows 1 to N the points.
        d->SetSize(N, N + 1);
        d->SetCurrent(1, 1);
        d->SetCells(0, 0, "Tabela:");
        // Higher orders have fewer differences, so some cells get no value below; clearing them
        // all removes what an earlier run left there.
        for (int r = 1; r <= N; ++r)
            for (int c = 1; c < N; ++c) d->SetCells(c, r, "");
        for (int k = 1; k < N; ++k) d->SetCells(k, 0, k == 1 ? std::string() : std::to_string(k));
        for (int r = 1; r <= N; ++r) d->SetCells(0, r, " Y" + std::to_string(r));
        DividedDifferences table;
        table.Reset(x, yv);
        // The grid receives formatted text only. The value below is taken from the table itself,
        // so rounding for display does not enter it.
        table.Compute([this](int k, int r, Extended v) { d->SetCells(k, r, FormataNumero(v)); });
        const Extended uValue = u->Value();
        const Extended sum = table.NewtonValue(b, T, uValue);
        AddResultLine(uValue, sum, ("         Usando o método de Newton com " + std::to_string(T) + " termos. ").c_str());
        interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(sum)));
        u->setFocus();
    });
}
