/*
 * Builds and draws a chart page whose controls live partly in this object and partly in the owning
 * MethodWindow. BuildFittedCurvePage has to run first, since it stores owner_ and creates the
 * fields that the other members use unchecked. Drawing takes limits, step, sample count and
 * colours from those fields, completes the sampling, writes it back, compiles one expression per
 * piece and fills the two series. Choosing a colour or restoring the defaults mostly changes
 * fields only, and the next drawing picks the new values up. ReadChartPoints supplies points in
 * the form the drawing takes.
 */
#include "framework/FittedCurvePage.h"
#include "framework/AxisFields.h"
#include "numeric/ChartLimit.h"
#include "platform/ui/QtText.h"
#include "framework/MethodWindow.h"
#include "numeric/FaultGuard.h"
#include "parser/ParseExpr.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QScatterSeries>
#include <algorithm>
#include <cmath>

namespace {

const char* const kPointsTitle = "Dados Tabelados";
const char* const kExpressionTitle = "Expressão";

// The handlers hold `owner` by reference, so the window has to outlive the field. The initial zero
// is set before they are attached and therefore does not pass through xiChange.
TRxCalcEdit* ChartField(MethodWindow& owner, QWidget* parent, const char* name, const QRect& geom, int decimals,
                        const char* picture)
{
    auto* f = new TRxCalcEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geom);
    f->SetDecimalPlaces(decimals);
    f->SetDisplayFormat(QString::fromLatin1(picture));
    // Zero is a meaningful entry here: two zero limits select automatic scaling when the curve is
    // drawn.
    f->SetZeroEmpty(false);
    f->SetValue(0);
    // The fields format themselves on entry and on change and take "," and
    // "." as the decimal separator, as every numeric field of the windows.
    f->OnEnter = [&owner](QObject* s) { owner.xiEnter(s); };
    f->OnChange = [&owner](QObject* s) { owner.xiChange(s); };
    f->OnKeyPress = [&owner](QObject* s, QChar& k) { owner.xiKeyPress(s, k); };
    return f;
}

TLabel* PageLabel(QWidget* parent, const char* caption, const QRect& geom, const char* name)
{
    auto* l = new TLabel(U(caption), parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geom);
    return l;
}

TGroupBox* PageGroup(QWidget* parent, const char* caption, const QRect& geom, const char* name)
{
    auto* g = new TGroupBox(U(caption), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geom);
    return g;
}

}  // namespace

void FittedCurvePage::BuildFittedCurvePage(MethodWindow& owner, std::function<void(TColorButton*)> colour,
                                           const FittedCurveLabelNames& labels)
{
    std::size_t label = 0;
    // Names are handed out in call order, so the labels below must be created in the order of
    // FittedCurveLabelNames. The five abscissa and seven ordinate labels use up all 12 entries;
    // another label needs a larger array, because the index is not checked.
    auto nextName = [&] { return labels.Names[label++]; };
    owner_ = &owner;
    owner.ChartTab = owner.PageControl1->AddPage(U("&Gráfico"), QStringLiteral("TabSheet2"));
    QWidget* p = owner.ChartTab;
    // The layout is computed once from the owner's current size, so that size has to be set before
    // this call. For an owner of 640 x 480, w is 632 and hgt 450: the chart is 624 x 300, top is
    // 308 and each group is 242 wide.
    const int w = owner.width() - 8, hgt = owner.height() - 30;
    TChart* chart = owner.Chart1 = new TChart(p);
    chart->setObjectName(QStringLiteral("Chart1"));
    chart->setGeometry(4, 4, w - 8, hgt - 150);
    SetControlHint(chart, U("Selecione uma área do gráfico com o mouse para um Zoom."));
    SetControlShowHint(chart, true);
    chart->SetColor(clSilver);
    Series1 = chart->AddSeries(TSeriesKind::Point, U(kPointsTitle), clRed);
    Series1->SetSorted(true);
    Series2 = chart->AddSeries(TSeriesKind::FastLine, U(kExpressionTitle), clGreen);
    Series2->SetSorted(true);

    // The chart ends at hgt - 146, which leaves four pixels above the groups and buttons.
    const int top = hgt - 142;
    // The two groups share the width left of the buttons.
    const int gw = std::min(300, (w - 140) / 2 - 4);
    GroupBox2 = PageGroup(p, "Abscissa:", QRect(4, top, gw, 136), "GroupBox2");
    // Rows a field apart, the last clear of the frame's bottom line at every
    // scale.
    PageLabel(GroupBox2, "Limites:", QRect(8, 18, 60, 18), nextName());
    PageLabel(GroupBox2, "Inferior:", QRect(8, 40, 70, 18), nextName());
    owner.AInf = ChartField(owner, GroupBox2, "AInf", QRect(90, 38, gw - 100, 22), 18, ",0.#####");
    PageLabel(GroupBox2, "Superior:", QRect(8, 63, 70, 18), nextName());
    owner.ASup = ChartField(owner, GroupBox2, "ASup", QRect(90, 61, gw - 100, 22), 18, ",0.#####");
    PageLabel(GroupBox2, "Passo:", QRect(8, 86, 70, 18), nextName());
    hgraf = ChartField(owner, GroupBox2, "hgraf", QRect(90, 84, gw - 100, 22), 18, ",0.######");
    PageLabel(GroupBox2, "N.o Pontos:", QRect(8, 109, 80, 18), nextName());
    ngraf = ChartField(owner, GroupBox2, "ngraf", QRect(90, 107, gw - 100, 22), 0, ",0");
    ngraf->SetValue(1001);

    GroupBox3 = PageGroup(p, "Ordenadas:", QRect(gw + 10, top, gw, 136), "GroupBox3");
    PageLabel(GroupBox3, "Limites:", QRect(8, 18, 60, 18), nextName());
    PageLabel(GroupBox3, "Sup.:", QRect(8, 42, 50, 18), nextName());
    owner.OSup = ChartField(owner, GroupBox3, "OSup", QRect(60, 40, gw - 200, 22), 18, ",0.#####");
    PageLabel(GroupBox3, "Infer.:", QRect(8, 66, 50, 18), nextName());
    owner.OInf = ChartField(owner, GroupBox3, "OInf", QRect(60, 64, gw - 200, 22), 18, ",0.#####");
    // The chosen colour is stored as the button's font colour, and the drawing reads it from
    // there. The click handler outlives this call, so it keeps its own copy of `colour`.
    auto colours = [&](const char* name, const char* caption, int yy, const QColor& c) {
        PageLabel(GroupBox3, caption, QRect(gw - 130, yy + 2, 64, 18), nextName());
        auto* b = new TColorButton(U("Cores"), GroupBox3);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(gw - 64, yy, 58, 22);
        b->SetFontColor(c);
        b->OnClick = [colour, b](QObject*) { Guarded([&] { colour(b); }); };
        return b;
    };
    owner.CBFundo = colours("CBFundo", "Fundo:", 16, chart->Color());
    owner.CBY = colours("CBY", "Pontos:", 40, Series1->SeriesColor());
    CBF = colours("CBF", "Funções:", 64, Series2->SeriesColor());
    PageLabel(GroupBox3, "Tamanho dos Pontos:", QRect(8, 92, 150, 18), nextName());
    SETam = ChartField(owner, GroupBox3, "SETam", QRect(160, 90, 60, 22), 0, "0");
    SETam->SetValue(4);

    // `yy` counts from the top of the groups. Steps of 36 with buttons 28 high leave gaps of 8 and
    // end the last one at 108, within the groups' height of 136.
    auto makeButton = [&](const char* name, const char* caption, int yy, std::function<void()> action) {
        auto* b = new TBitBtn(U(caption), p);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(w - 132, top + yy, 120, 28);
        b->OnClick = [action = std::move(action)](QObject*) { Guarded(action); };
        return b;
    };
    owner.BBTraca = makeButton("BBTraca", "&Traça", 8, [&owner] { owner.BBTracaClick(); });
    owner.BBPadrao = makeButton("BBPadrao", "P&adrão", 44, [&owner] { owner.BBPadraoClick(); });
    owner.BBVolta = makeButton("BBVolta", "&Volta", 80, [&owner] { owner.BBVoltaClick(); });
    chart->LeftAxis().Automatic = true;
}

// The points come by value, so sorting them leaves the caller's order alone. Both series are
// emptied first: an early return or an expression that fails to compile leaves no earlier curve
// behind.
void FittedCurvePage::DrawFittedCurve(std::vector<TPontoGrafico> points, const std::vector<TTrechoGrafico>& pieces)
{
    MethodWindow& w = *owner_;
    w.PageControl1->SetActivePage(w.ChartTab);
    Series1->Clear();
    Series2->Clear();
    Series1->SetTitle(U(kPointsTitle));
    Series2->SetTitle(U(kExpressionTitle));
    w.Chart1->LeftAxis().Automatic = true;
    w.Chart1->SetColor(w.CBFundo->FontColor());
    Series1->SetSeriesColor(w.CBY->FontColor());
    Series2->SetSeriesColor(CBF->FontColor());
    const Extended markSize = SETam->Value();
    // Sizes below 1 or from 1000 up fall back to 1, so 0 and 5000 both give a marker of 1 while 4
    // stays 4.
    if (auto* marks = qobject_cast<QScatterSeries*>(Series1->Series()))
        marks->setMarkerSize(markSize >= 1 && markSize < 1000 ? static_cast<double>(RoundToInt64(markSize)) : 1.0);
    // Without a step and with at most one sample there is nothing to draw.
    if (!(hgraf->Value() > 0 || ngraf->Value() > 1)) {
        w.AInf->setFocus();
        // The series were emptied above, so the chart is refreshed even though nothing new is
        // drawn.
        w.Chart1->Refresh();
        return;
    }
    SortChartPoints(points);
    // Two zeros mean automatic scaling. Otherwise the limits may come in either order: 5 and -2
    // give an axis from -2 to 5.
    auto setAxis = [](TChartAxis& a, Extended lo, Extended hi) {
        if (lo == 0 && hi == 0) {
            a.Automatic = true;
            return;
        }
        a.SetMinMax(static_cast<double>(std::min(lo, hi)), static_cast<double>(std::max(lo, hi)));
    };
    // The axes take the limits as they stand in the fields, before the sampling is completed. With
    // AInf and ASup both 0 the bottom axis stays automatic for this drawing, whatever limits the
    // sampling then receives.
    setAxis(w.Chart1->LeftAxis(), w.OInf->Value(), w.OSup->Value());
    setAxis(w.Chart1->BottomAxis(), w.AInf->Value(), w.ASup->Value());
    CurveSampling s{w.AInf->Value(), w.ASup->Value(), hgraf->Value(), ngraf->Value()};
    if (!CompleteCurveSampling(s, points)) {
        w.AInf->setFocus();
        w.Chart1->Refresh();
        return;
    }
    // The completed values go back before the expressions are compiled, so they remain in the
    // fields even if a piece is rejected. The next drawing reads them like typed entries.
    WriteIfChanged({{w.AInf, s.AInf}, {w.ASup, s.ASup}, {hgraf, s.hgraf}, {ngraf, s.ngraf}});

    TExpressionParser parser;
    parser.Optimize = true;
    Extended x = 0;
    // The parser is given the address of x, so x must live as long as the evaluations and be
    // assigned before each one.
    parser.DefineVariable("x", &x);
    std::vector<int> indices;
    indices.reserve(pieces.size());
    // Entry i belongs to pieces[i], and the sampling callback uses its piece number as the index
    // here. Compiling precedes the first AddXY, so a bad expression leaves the chart without
    // points as well.
    for (const TTrechoGrafico& t : pieces) indices.push_back(parser.AddExpression(PieceText(t.Expressao)));
    for (const TPontoGrafico& q : points)
        if (OnChart(q.X, q.Y)) Series1->AddXY(q.X, q.Y);
    SampleCurve(s, points, pieces, [&](std::size_t piece, Extended at) {
        x = at;
        // An exception costs only this one sample; the sampling goes on with the next abscissa.
        try {
            const Extended v = parser.EvaluateExpression(indices[piece]);
            if (OnChart(v) && OnChart(at)) Series2->AddXY(at, v);
        } catch (const std::exception&) {
        }
        // Reached whether the sample was drawn, left out or threw, so that a fault noted at one
        // abscissa is not carried to the next.
        faultguard::Discard();
    });
    w.Chart1->Refresh();
}

void FittedCurvePage::ChooseFittedCurveColour(TColorButton* button)
{
    if (!button->Choose()) return;
    // The background button is recognised by its object name, so renaming CBFundo in the page's
    // construction would stop the immediate change.
    if (button->objectName().trimmed().toUpper() == QStringLiteral("CBFUNDO"))
        owner_->Chart1->SetColor(button->FontColor());
}

// The zero limits return both axes to automatic at the next drawing, and 1001 samples let it go
// ahead although the step is 0. The numbers repeat those set when the page is built and have to be
// kept in line with them.
void FittedCurvePage::FittedCurveDefaults()
{
    MethodWindow& w = *owner_;
    for (TRxCalcEdit* f : {w.AInf, w.ASup, hgraf, w.OInf, w.OSup}) f->SetValue(0);
    ngraf->SetValue(1001);
    SETam->SetValue(4);
    w.CBFundo->SetFontColor(clSilver);
    w.CBY->SetFontColor(clRed);
    CBF->SetFontColor(clGreen);
}

// Column i goes to index i - 1, so column 0 is never read. An N of zero or less gives an empty
// vector.
std::vector<TPontoGrafico> ReadChartPoints(const TStringGrid* grid, int N)
{
    std::vector<TPontoGrafico> points(static_cast<std::size_t>(std::max(N, 0)));
    for (int i = 1; i <= N; ++i) {
        points[static_cast<std::size_t>(i - 1)].X = StrToFloat(grid->CellUtf8(i, 1));
        points[static_cast<std::size_t>(i - 1)].Y = StrToFloat(grid->CellUtf8(i, 2));
    }
    return points;
}
