// The chart page of the one-equation root windows: the formula itself plotted
// over an abscissa range with a step and a number of points (Newton adds the
// derivative, the fixed-point window x - F(x), F and the line y = x).
#include "methods/roots/URaizUmaEquacao.h"
#include "numeric/ChartRange.h"
#include "numeric/FunctionSampler.h"
#include "parser/ParsedFunction.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include <QChart>
#include <QLegend>
#include <cmath>

namespace {

// The standard colours that `BBPadraoClickRaiz` restores: silver for the background, red for the
// first curve, green for the second and yellow for the line y = x.
const QColor clSilver(192, 192, 192);
const QColor clRed(255, 0, 0);
const QColor clGreen(0, 128, 0);
const QColor clYellow(255, 255, 0);

QString U(const char* s) { return QString::fromUtf8(s); }

// A check box's caption drawn in a colour.
void PintaCaixa(TCheckBox* c, const QColor& cor)
{
    c->setProperty("FontColor", cor);
    c->setStyleSheet(QStringLiteral("color: %1").arg(cor.name()));
}

// Axis limits from two fields: both 0 leaves the axis automatic.
void Limites(TChartAxis& eixo, Extended a, Extended b)
{
    if (a != 0 || b != 0) {
        // The two fields may be typed in either order: 5 and -5 give an axis from -5 to 5.
        const double mx = static_cast<double>(std::max(a, b));
        const double mn = static_cast<double>(std::min(a, b));
        // Lowers the old minimum first when the whole new range lies below it, so the axis is not
        // turned upside down on the way. From 10..20 to 0..5, the minimum drops to 5 before both
        // limits are set.
        if (eixo.Minimum > mx) eixo.Minimum = mx;
        eixo.SetMinMax(mn, mx);
    } else {
        eixo.Automatic = true;
    }
}

// Removes plain spaces only, so "x + 1" reaches the parser as "x+1"; other white space stays.
QString SemBrancos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c != QLatin1Char(' ')) r += c;
    return r;
}

// Indexed by curve number. The titles are also the keys by which the colour buttons find a plotted
// series, so plotting and recolouring must both take them from here.
const char* const kTitulosIterativo[] = {"Y: f(x)=0", "Y: x=F(x)", "X: Y=x"};

} // namespace

// Adapts the shared chart page to the root method. Newton and the fixed-point window get check
// boxes and a colour button for each curve, and their series are created at plotting time; the
// other methods get one permanent series.
void TfrmRaizUmaEquacao::BuildChartExtras()
{
    // The abscissa group gets the step and the number of points; the other
    // groups and buttons move right to make room.
    QWidget* abscissa = AInf->parentWidget();
    QWidget* ordenadas = OInf->parentWidget();
    CB->hide();
    abscissa->setGeometry(4, 2, 350, 86);
    MakeLabel(abscissa, U("Passo:"), QRect(196, 34, 70, 18), "Label30");
    h = MakeRealField(abscissa, "h", QRect(270, 32, 72, 21));
    h->SetDisplayFormat(QStringLiteral(",0.#############"));
    MakeLabel(abscissa, U("N.o Pontos:"), QRect(196, 58, 70, 18), "Label31");
    n = MakeIntegerField(abscissa, "n", QRect(270, 56, 72, 21));
    n->SetDisplayFormat(QStringLiteral(",0"));
    // Only the digits reach the number of points.
    n->OnKeyPress = [](QObject*, QChar& key) {
        if (key < QLatin1Char('0') || key > QLatin1Char('9')) key = QChar();
    };
    ordenadas->move(360, 2);
    BBTraca->move(670, 8);
    BBPadrao->move(670, 36);
    BBVolta->move(670, 62);
    // Zero stands for a value not given: two zero ordinate limits leave that axis automatic, and
    // the abscissa fields go through `CompleteChartRange` before plotting.
    for (TRxCalcEdit* f : {AInf, ASup, OInf, OSup, h, n}) f->SetValue(0);

    BBTraca->OnClick = [this](QObject*) { Guarded([this] { BBTracaClick(); }); };
    BBPadrao->OnClick = [this](QObject*) { Guarded([this] { BBPadraoClickRaiz(); }); };

    const RootMethod m = config_.Method;
    Chart1->FreeAllSeries();
    if (m == RootMethod::Newton || m == RootMethod::MIterativo) {
        const bool iterativo = m == RootMethod::MIterativo;
        CY1 = MakeCheckBox(ordenadas, "CY1", iterativo ? U("x=F(x)") : U("Y´"), QRect(8, 40, 80, 18), false);
        CBY1 = new TColorButton(U("Cores"), ordenadas);
        CBY1->setObjectName(QStringLiteral("CBY1"));
        CBY1->setGeometry(170, 40, 56, 22);
        CBY1->setEnabled(false);
        CBY1->SetFontColor(clGreen);
        PintaCaixa(CY1, clGreen);
        // The second curve starts unticked with its colour button disabled; from then on a click
        // on the box keeps the two in step.
        CY1->OnClick = [this](QObject*) { CBY1->setEnabled(CY1->Checked()); };
        CBY->SetFontColor(clRed);
        PintaCaixa(CY, clRed);
        if (iterativo) {
            CY->SetCaption(U("f(x)=0"));
            // `cX` is the existing `CX` box under a second name, not a new control, so a change
            // made through either name affects both.
            cX = CX;
            cX->setObjectName(QStringLiteral("cX"));
            cX->SetCaption(U("x"));
            cX->setGeometry(8, 62, 80, 18);
            CBX->setGeometry(170, 62, 56, 22);
            CBX->SetFontColor(clYellow);
            PintaCaixa(cX, clYellow);
            cX->SetChecked(false);
            CBX->setEnabled(false);
            Chart1->chart()->legend()->show();
        } else {
            CX->hide();
            CBX->hide();
        }
        // Room for the longer captions of the curve boxes.
        CY->resize(80, 18);
        // The boxes stay in place and grow to 80 wide, while everything else in the group moves 40
        // to the right; `CBX`, placed at 170, ends at 210. Children that are not widgets give a
        // null cast and are skipped.
        for (QObject* o : ordenadas->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w != CY && w != CY1 && w != CX) w->move(w->x() + 40, w->y());
        }
        ordenadas->resize(ordenadas->width() + 40, ordenadas->height());
        // The group has just become 40 wider, so the buttons beside it move by the same amount:
        // `BBTraca` goes from 670 to 710.
        for (TBitBtn* b : {BBTraca, BBPadrao, BBVolta}) b->move(b->x() + 40, b->y());
        CY->SetChecked(true);
        CBY->setEnabled(true);
        // The colour buttons recolour their own curve when it is on the chart.
        auto recolore = [this](TColorButton* botao, TCheckBox* caixa, int curva) {
            if (!botao->Choose()) return;
            if (config_.Method == RootMethod::Newton) PintaCaixa(caixa, botao->FontColor());
            const QString titulo = config_.Method == RootMethod::Newton
                                       ? (curva == 0 ? QStringLiteral("Y") : U("Y´"))
                                       : U(kTitulosIterativo[curva]);
            // The lookup gives null while the curve is not plotted. The choice is not lost,
            // because `BBTracaClick` takes each curve's colour from its button.
            if (TChartSeries* s = Chart1->FindSeries(titulo)) s->SetSeriesColor(botao->FontColor());
        };
        // The helper is copied into each handler, since the handlers run after this method has
        // returned and its local variables are gone.
        CBY->OnClick = [this, recolore](QObject*) { Guarded([&] { recolore(CBY, CY, 0); }); };
        CBY1->OnClick = [this, recolore](QObject*) { Guarded([&] { recolore(CBY1, CY1, 1); }); };
        CBX->OnClick = [this, recolore](QObject*) { Guarded([&] { recolore(CBX, cX, 2); }); };
    } else {
        // One curve, always drawn: its colour button stays, the boxes go.
        CY->hide();
        CX->hide();
        CBX->hide();
        MakeLabel(ordenadas, U("Ordenada Y:"), QRect(170, 2, 70, 14), "Label32");
        TChartSeries* s = Chart1->AddSeries(TSeriesKind::FastLine, QStringLiteral("Y"), CBY->FontColor());
        s->SetSorted(true);
        CBY->OnClick = [this](QObject*) {
            Guarded([this] {
                if (!CBY->Choose()) return;
                // With a single curve the series is found by position, not by title.
                if (Chart1->SeriesCount() > 0) Chart1->Series(0)->SetSeriesColor(CBY->FontColor());
            });
        };
    }
    Chart1->LeftAxis().Automatic = true;
    // The button takes over the chart's present background, so the first plot, which applies the
    // button's colour, does not change it.
    CBFundo->SetFontColor(Chart1->Color());
}

// Opens the chart for the interval of the root search. Unless the window works with one row per
// estimate, the interval typed there replaces the chart's range; two zeros count as not typed and
// leave the range alone.
void TfrmRaizUmaEquacao::GraficoClick()
{
    if (!OneRowPerEstimate()) {
        // The interval ends at `xc` in windows that have it and at `xb` in the others. The next
        // line reads this field without a null test, so one of the two must exist here.
        TRxCalcEdit* fim = xc ? xc : xb;
        if (xa->Value() != 0 || fim->Value() != 0) {
            AInf->SetValue(xa->Value());
            ASup->SetValue(fim->Value());
            h->SetValue(0.01L);
            n->SetValue(0);
        }
    }
    BBTracaClick();
}

// Completes the range, then fills `serie` with samples of `formula`. Returns false, with the focus
// on the lower limit and the series untouched, when no range can be plotted.
bool TfrmRaizUmaEquacao::PlotCurve(TChartSeries* serie, const QString& formula, bool presetFromInputs)
{
    ChartRange r{AInf->Value(), ASup->Value(), h->Value(), n->Value()};
    TRxCalcEdit* fim = xc ? xc : xb;
    // Unlike in `GraficoClick`, both end fields may be missing here, and the upper end then counts
    // as 0. The preset is passed on only when the caller asks for it.
    const ChartRange preset{xa->Value(), fim ? fim->Value() : 0, 0, 0};
    const bool plota = CompleteChartRange(r, presetFromInputs ? &preset : nullptr);
    auto poe = [](TRxCalcEdit* f, Extended v) {
        if (f->Value() != v) f->SetValue(v);
    };
    // The completed range goes back into the fields, where the user sees it and where the next
    // curve of the same drawing reads it.
    poe(AInf, r.Inf);
    poe(ASup, r.Sup);
    poe(h, r.Step);
    poe(n, r.Count);
    if (!plota) {
        AInf->setFocus();
        return false;
    }

    // Parsed before the axes and the series are changed, so a formula that throws here leaves the
    // earlier points in place.
    ParsedFunction f(SemBrancos(formula).toStdString());
    Limites(Chart1->LeftAxis(), OInf->Value(), OSup->Value());
    Limites(Chart1->BottomAxis(), r.Inf, r.Sup);
    serie->Clear();
    // The count is kept as a real number and rounded to the nearest whole one: 100.6 gives 101
    // points.
    const long long pontos = static_cast<long long>(std::nearbyint(r.Count));
    for (const ChartPoint& p : SampleFunction(f, r.Inf, h->Value(), pontos)) serie->AddXY(p.x, p.y);
    return true;
}

// Draws the chart in one of two ways. Single-curve methods refill their one series; Newton and the
// fixed-point window discard all series and add one for each ticked box.
void TfrmRaizUmaEquacao::BBTracaClick()
{
    const RootMethod m = config_.Method;
    if (m != RootMethod::Newton && m != RootMethod::MIterativo) {
        if (funcao->Text().trimmed().isEmpty()) return;
        PageControl1->SetActivePage(TabGrafico);
        if (Chart1->SeriesCount() == 0)
            Chart1->AddSeries(TSeriesKind::FastLine, QStringLiteral("Y"), CBY->FontColor())->SetSorted(true);
        TChartSeries* s = Chart1->Series(0);
        s->SetTitle(QStringLiteral("Y"));
        Chart1->LeftAxis().Automatic = true;
        Chart1->SetColor(CBFundo->FontColor());
        s->SetSeriesColor(CBY->FontColor());
        // Only the single-curve case offers the root window's own interval as a preset for the
        // range.
        PlotCurve(s, funcao->Text(), true);
        Chart1->Refresh();
        return;
    }

    struct Curva {
        TCheckBox* caixa;
        TColorButton* cor;
        QString titulo;
        QString formula;
        bool precisaTexto;   // an empty formula text ends the routine
    };
    std::vector<Curva> curvas;
    const QString texto = funcao->Text().trimmed();
    if (m == RootMethod::Newton) {
        curvas.push_back({CY, CBY, QStringLiteral("Y"), funcao->Text(), true});
        curvas.push_back({CY1, CBY1, U("Y´"), derivada->Text(), true});
    } else {
        // The root form of x = F(x) is x - F(x). The parentheses make the minus apply to the whole
        // formula: x^2-2 becomes x-(x^2-2), not x-x^2-2.
        curvas.push_back({CY, CBY, U(kTitulosIterativo[0]), QStringLiteral("x-(") + funcao->Text() + QStringLiteral(")"),
                          true});
        curvas.push_back({CY1, CBY1, U(kTitulosIterativo[1]), funcao->Text(), true});
        curvas.push_back({cX, CBX, U(kTitulosIterativo[2]), QStringLiteral("x"), false});
    }
    // Starting from an empty chart makes curves whose box is no longer ticked disappear.
    Chart1->FreeAllSeries();
    for (std::size_t i = 0; i < curvas.size(); ++i) {
        const Curva& c = curvas[i];
        if (!c.caixa->Checked()) continue;
        if (c.precisaTexto) {
            // Newton's second curve depends on the derivative text and the others on the function
            // text. An empty text ends the loop, so later curves are not drawn either. An unticked
            // box is skipped before this test, so Y´ can be drawn alone with the function left
            // empty.
            const QString proprio = m == RootMethod::Newton && i == 1 ? derivada->Text().trimmed() : texto;
            if (proprio.isEmpty()) break;
        }
        PageControl1->SetActivePage(TabGrafico);
        TChartSeries* s = Chart1->AddSeries(TSeriesKind::FastLine, c.titulo, c.cor->FontColor());
        s->SetSorted(true);
        Chart1->LeftAxis().Automatic = true;
        Chart1->SetColor(CBFundo->FontColor());
        PlotCurve(s, c.formula, false);
    }
    Chart1->Refresh();
}

// Puts back the standard colours, boxes and automatic ordinate limits. The abscissa range is kept,
// and the chart itself does not change until the next `BBTracaClick`.
void TfrmRaizUmaEquacao::BBPadraoClickRaiz()
{
    OInf->SetValue(0);
    OSup->SetValue(0);
    CBFundo->SetFontColor(clSilver);
    CBY->SetFontColor(clRed);
    const RootMethod m = config_.Method;
    if (m == RootMethod::Newton || m == RootMethod::MIterativo) {
        CY->SetChecked(true);
        CBY->setEnabled(true);
        CY1->SetChecked(false);
        CBY1->setEnabled(false);
        CBY1->SetFontColor(clGreen);
        if (m == RootMethod::Newton) {
            // Only Newton's captions follow a chosen colour, so only they need repainting; the
            // fixed-point window's captions still have the colours they were given when built.
            PintaCaixa(CY, clRed);
            PintaCaixa(CY1, clGreen);
        } else {
            cX->SetChecked(false);
            CBX->setEnabled(false);
            CBX->SetFontColor(clYellow);
        }
    }
}
