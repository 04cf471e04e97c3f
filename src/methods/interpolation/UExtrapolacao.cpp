/*
 * Extrapolates or interpolates in an equally spaced table with the backward-difference series,
 * starting from a base point the user picks. The base index pBase drives the rest: it limits the
 * number of terms, gives the abscissa shown in lXbase and selects the row of d painted in green.
 * BaseAndTerms brings these into line and is called both by the field handlers and by
 * CalculaClick. A calculation completes the table first, then settles base and terms, and only
 * then builds the differences and sums the series.
 */
#include "methods/interpolation/UExtrapolacao.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/GregorySeries.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QColor>
#include <algorithm>

using namespace interpolation;

namespace {
// A check of the formula with f(x) = x² at 1, 2, 3 and base 3: the differences are 5 and 2, so u =
// 4 has z = 1 and gives 9 + 5 + 1·2·2/2 = 16.
const char* const kHint =
    "Fórmula de Extrapolação por Diferenças Finitas:\r\n"
    "\r\n"
    "h  = passo;    \r\n"
    "Xi = X base (qualquer ponto tabelado);   \r\n"
    "u  = valor da abscissa onde se vai extrapolar;\r\n"
    "z  = nova variável      z= (u-Xi)/h\r\n"
    "\r\n"
    "f(u)= Yi + z.Del(Yi) + z.(z+1).Del2(Yi) / 2! + z.(z+1).(z+2).Del3(Yi) / 3! +\r\n"
    "        z.(z+1).(z+2).(z+3).Del4(Yi) / 4! +\r\n"
    "        z.(z+1).(z+2).(z+3).(z+4).Del5(Yi) / 5! +\r\n"
    "        z.(z+1).(z+2).(z+3).(z+4).(z+5).Del6(Yi) / 6! +\r\n"
    "        z.(z+1).(z+2).(z+3).(z+4).(z+5).(z+6).Del7(Yi) / 7! +\r\n"
    "        z.(z+1).(z+2).(z+3).(z+4).(z+5).(z+6).(z+7).Del8(Yi) / 8! + ...";
}  // namespace

TfrmExtrapolacao::TfrmExtrapolacao(QWidget* parent) : EqualStepInterpolationWindow(NoChartPage(), parent)
{
    setWindowTitle(U("Extrapolação e Interpolação usando Diferenças Finitas de Extrapolação - Passo(h) Constante"));
    setObjectName(QStringLiteral("frmExtrapolacao"));
    SetHelpContext(130);
    SetClientSize(760, 560);
    QWidget* p = MainTab;
    BuildTableFields(p, QRect(8, 4, 744, 186), 22);
    MakeLabel(GroupBox1, U("Número de Termos da Fórmula:"), QRect(8, 57, 190, 18));
    nter = MakeIntegerField(GroupBox1, "nter", QRect(200, 54, 80, 22));
    MakeLabel(GroupBox1, U("Índice do Ponto Base:"), QRect(300, 57, 140, 18));
    pBase = MakeIntegerField(GroupBox1, "pBase", QRect(442, 54, 80, 22));
    lXbase = MakeLabel(GroupBox1, U("X base="), QRect(536, 57, 200, 18), "lXbase");
    for (TRxCalcEdit* f : {nter, pBase}) {
        f->SetZeroEmpty(false);
        f->OnEnter = [this](QObject* s) { Guarded([&] { nterEnter(s); }); };
    }
    // Leaving pBase or the y grid runs the same handler as entering the fields, so the base
    // caption and the green row follow an edit at once.
    pBase->OnExit = [this](QObject* s) { Guarded([&] { nterEnter(s); }); };
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 84, 728, 92));
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
    y->OnExit = [this](TStringGrid* g) { Guarded([&] { nterEnter(g); }); };

    BuildResultPart(p, 198, QRect(8, 388, 744, 110), U("Valor de x onde se vai extrapolar:"));
    BuildDifferenceGrid(p, QRect(8, 246, 744, 136));
    // The painter reads pBase, which has been created by this point.
    d->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        dDrawCell(g, c, r, rc, st, pt);
    };
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));
    Calculo->SetCaption(U("&Calcula "));
    Calculo->setGeometry(8, 506, 150, 28);
    Novo->setGeometry(166, 506, 150, 28);
    Sair->setGeometry(324, 506, 150, 28);
    // The window's hint for the controls without one of their own.
    for (QWidget* w : {static_cast<QWidget*>(u), static_cast<QWidget*>(l), static_cast<QWidget*>(Calculo)}) {
        SetControlHint(w, U(kHint));
        SetControlShowHint(w, true);
    }

    ApplyCreationDefaults(DifferenceKind::Backward);
}

void TfrmExtrapolacao::dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                 QPainter* canvas)
{
    const Extended base = pBase->Value();
    // The size test comes first because a huge value would not fit the int it is converted to; a
    // NaN fails it too. Rows of d count from 1 below the header, as the base index does.
    const bool baseRow = std::fabs(base) < 1e9L && row == static_cast<int>(RoundToInt64(base));
    // Selected and fixed cells keep their usual look even in the base row.
    if (baseRow && !(state & (gdSelected | gdFixed)))
        DesenhaCelula(grid, col, row, rect, state, canvas, QColor(192, 220, 192));
    else
        DesenhaCelula(grid, col, row, rect, state, canvas);
}

void TfrmExtrapolacao::BaseAndTerms(Extended M)
{
    // The base has to be settled first, since its value is the limit for nter: backward
    // differences at point P reach back to point 1 at most, which allows P terms. Base 4 of 6
    // points allows 4.
    ClampTerms(pBase, M);
    ClampTerms(nter, pBase->Value());
    const Extended x = faultguard::Step([&] {
        // The base index is 1-based, so the first point adds no step: xi = 1, h = 0.5 and base 4
        // give 1 + 3 · 0.5 = 2.5.
        return xi->Value() + static_cast<Extended>(RoundToInt64(pBase->Value() - 1)) * h->Value();
    });
    lXbase->SetCaption(U("X base=" + FormataNumero(x)));
    // The green row is worked out while painting, so a new base shows only after a repaint.
    d->viewport()->update();
}

void TfrmExtrapolacao::nterEnter(QObject* sender)
{
    // The y grid also arrives here as sender; the cast is then null and nothing is formatted.
    if (auto* f = qobject_cast<TRxCalcEdit*>(sender)) FormataCampo(f);
    if (!CompleteTable(TableRule::V4, true, false)) return;
    BaseAndTerms(n->Value());
}

void TfrmExtrapolacao::yEnter()
{
    if (!CompleteTable(TableRule::V2, false)) return;
    const int N = PointCount();
    // Entering the table replaces both earlier choices with N: the last point as base and as many
    // terms as there are points.
    for (TRxCalcEdit* f : {nter, pBase}) {
        f->SetMinValue(1);
        f->SetMaxValue(N);
        f->SetValue(N);
    }
    PrepareGrids(N, DifferenceKind::Backward, true);
    d->SetCurrent(1, 1);
}

void TfrmExtrapolacao::CalculaClick()
{
    RunCalculation([this] {
        AtRunEnd([this] { ResetTableGridSizes(); });
        ClearResultLabels();
        if (!CompleteTable(TableRule::V4, true)) return;
        const int N = PointCount();
        ++NumeroCalculo;
        // Must come before P and nT are read, because it may change both fields.
        BaseAndTerms(N);
        const int P = static_cast<int>(RoundToInt64(pBase->Value()));
        const int nT = static_cast<int>(RoundToInt64(nter->Value()));
        DifferenceTable table;
        ComputeDifferenceGrid(N, DifferenceKind::Backward, table);
        const Extended uValue = u->Value();
        const Extended xp = faultguard::Step(
            [&] { return xi->Value() + static_cast<Extended>(RoundToInt64(pBase->Value() - 1)) * h->Value(); });
        // z counts steps from the base and is positive beyond it: with xp = 2.5 and h = 0.5, u =
        // 2.75 gives 0.5. At the base itself z is 0, and every term after the first vanishes.
        const Extended z = faultguard::Step([&] { return faultguard::Quotient(uValue - xp, h->Value()); });
        // The same cap of P terms is used for the sum and for the count shown with the result, so
        // the two agree.
        const Extended value = GregoryBackward(table, P, z, std::min(nT, P));
        ShowResult(uValue, value, "  Usando o método de Diferenças Finitas de Extrapolacao com ", std::min(nT, P),
                   " termos. ", U("Valor Exterpolado: "), U("Método: Gregory-Newton de Extrapolacao."));
        u->setFocus();
    });
}
