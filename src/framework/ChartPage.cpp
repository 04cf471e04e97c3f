/*
 * Builds the chart page from a ChartPageDesign and draws curves on it from a grid or a formula.
 * Clicks run from a control to the window's handler and back through chart_ to TChartPage, which
 * changes the controls or the chart. The curve index i ties together the design's curves, the
 * boxes and the colour buttons. The chosen colours live in the buttons' font colours and are read
 * when a drawing starts. BuildChartPage must run before the handlers have a page to act on, and
 * Prepare belongs before the first drawing, while series and curves still match by index.
 */
#include "framework/ChartPage.h"
#include "framework/AxisFields.h"
#include "platform/ui/CellNumber.h"
#include "numeric/ChartLimit.h"
#include "platform/ui/QtText.h"
#include "framework/MethodWindow.h"
#include "numeric/FunctionSampler.h"
#include "parser/ParsedFunction.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QChart>
#include <QFontMetrics>
#include <QLegend>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The strip under the chart: as high as the controls placed in it, also
// after the window has been scaled.
class ControlStrip : public QWidget {
public:
    explicit ControlStrip(QWidget* parent) : QWidget(parent)
    {
        // Fixed height makes the size hint binding, so the chart above takes the remaining height.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override
    {
        // The children are placed by hand, so their bounding rectangle is the only source of the
        // size. QRect's bottom is the last row inside: groups at 2 with height 86 end at 87, which
        // gives a strip 91 high.
        const QRect r = childrenRect();
        return QSize(r.right() + 4, r.bottom() + 4);
    }

protected:
    bool event(QEvent* e) override
    {
        // The parent layout has to be told to ask for the size again, since this strip has no
        // layout of its own to pass the change on.
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::event(e);
    }
};

// Axis limits from two values: both 0 leaves the axis automatic.
void SetAxisLimits(TChartAxis& axis, Extended a, Extended b)
{
    // One value other than 0 is enough to fix the axis: 0 and 5 give 0 to 5, and 5 and -2 give -2
    // to 5.
    if (a != 0 || b != 0) {
        const double mx = static_cast<double>(std::max(a, b));
        const double mn = static_cast<double>(std::min(a, b));
        // Brings an old minimum down first when it lies above the new maximum, so the limits do
        // not cross on the way. Going from 10..20 to 1..5, the minimum moves to 5 before SetMinMax
        // sets 1 and 5.
        if (axis.Minimum > mx) axis.Minimum = mx;
        axis.SetMinMax(mn, mx);
    } else {
        axis.Automatic = true;
    }
}

QString RemoveBlanks(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c != QLatin1Char(' ')) r += c;
    return r;
}

// Width of the widest of the captions, with room for the label's margin.
int WidestCaption(const QFont& labelFont, std::initializer_list<QString> captions)
{
    const QFontMetrics fm(labelFont);
    int w = 0;
    for (const QString& t : captions) w = std::max(w, fm.horizontalAdvance(t));
    return w + 6;
}

}  // namespace

void PaintBoxCaption(TCheckBox* c, const QColor& colour)
{
    c->SetFontColor(colour);
}

ChartPageDesign ChartPageDesign::OneFunction()
{
    ChartPageDesign design;
    design.AbscissaChoice = false;
    design.LowerCaption = "Inferior:";
    design.UpperCaption = "Superior:";
    design.StepAndCount = true;
    design.Curves = {ChartCurve{.Box = nullptr, .Caption = "Y", .ColorButton = "CBY", .Color = clRed, .Title = "Y"}};
    design.ColorLabel = "Ordenada Y:";
    design.ZoomHint = true;
    design.DefaultsClearAbscissa = false;
    return design;
}

ChartPageDesign ChartPageDesign::SentencesAndApproximation()
{
    ChartPageDesign d;
    d.AbscissaChoice = false;
    d.LowerCaption = "Inferior:";
    d.UpperCaption = "Superior:";
    d.StepAndCount = true;
    d.StepName = "hgraf";
    d.CountName = "ngraf";
    d.ZoomHint = true;
    ChartCurve a;
    a.Caption = "Aproximação:";
    a.ColorButton = "CBY";
    a.Color = clRed;
    a.Title = "Função Aproximada";
    a.PaintBox = false;
    a.Sorted = true;
    // The copy carries over PaintBox off and Sorted on; only the fields set below differ.
    ChartCurve s = a;
    s.Caption = "Funções:";
    // BuildChartPage copies only CBY and CBX into the window, so this button is reached by its
    // curve index.
    s.ColorButton = "CBF";
    s.Color = clGreen;
    s.Title = "Função Multi-Sentença";
    d.Curves = {a, s};
    d.CurveLabels = true;
    d.ButtonsInRow = true;
    return d;
}

ChartCurve BoxedCurve(const char* box, const char* caption, const char* button, const QColor& color, bool ticked)
{
    // Title stays null, so the series takes the caption. Column stays 0, and a curve that is drawn
    // from a grid needs it set by the caller.
    ChartCurve c;
    c.Box = box;
    c.Caption = caption;
    c.ColorButton = button;
    c.Color = color;
    c.Ticked = ticked;
    return c;
}

std::vector<ChartCurve> ChartPageDesign::StandardCurves()
{
    ChartCurve y = BoxedCurve("CY", "Y", "CBY", clRed, true);
    y.Tag = 1;
    // The columns agree with CB, where item "X" has index 0 and reads column 1, and item "Y" has
    // index 1 and reads column 2.
    y.Column = 2;
    ChartCurve x = BoxedCurve("CX", "X", "CBX", clGreen, false);
    x.Tag = 13;
    x.Column = 1;
    return {y, x};
}

// Lays the controls out from left to right with running positions. Both groups are created with an
// empty rectangle and get their geometry once their contents are placed, because the widths depend
// on the captions in the window's font. The order counts: the ordinates start where the abscissa
// group ends, and the buttons start where the ordinates end.
TChartPage::TChartPage(MethodWindow& owner, TTabSheet* sheet, const ChartPageDesign& design)
    : owner_(owner), sheet_(sheet), design_(design)
{
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Chart1 = new TChart(sheet);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumHeight(120);
    if (design_.ZoomHint) {
        SetControlHint(Chart1, U("Selecione uma área do gráfico com o mouse para um Zoom."));
        SetControlShowHint(Chart1, true);
    }
    layout->addWidget(Chart1, 1);
    auto* strip = new ControlStrip(sheet);
    layout->addWidget(strip);
    const QFont labelFont = owner.font();

    // Abscissa: the choice of column, the limits, the step and the count.
    TGroupBox* abscissa = owner.MakeGroup(strip, QStringLiteral("Abscissa:"), QRect(), design_.AbscissaGroup);
    int x = 8;
    if (design_.AbscissaChoice) {
        CB = new TComboBox(abscissa);
        CB->setObjectName(QStringLiteral("CB"));
        CB->SetDropDownList(true);
        CB->SetItems({QStringLiteral("X"), QStringLiteral("Y")});
        CB->SetItemIndex(0);
        CB->setGeometry(8, 18, 60, 22);
        x = 80;
    }
    const QString lowerCaption = U(design_.LowerCaption), upperCaption = U(design_.UpperCaption);
    // Both labels share the wider caption's width, so the two limit fields line up.
    const int limitLabel = WidestCaption(labelFont, {lowerCaption, upperCaption});
    owner.MakeLabel(abscissa, QStringLiteral("Limites:"), QRect(x, 14, 60, 16), design_.AbscissaLimitsLabel);
    owner.MakeLabel(abscissa, lowerCaption, QRect(x, 34, limitLabel, 18));
    AInf = owner.MakeRealField(abscissa, "AInf", QRect(x + limitLabel, 32, 66, 21));
    owner.MakeLabel(abscissa, upperCaption, QRect(x, 58, limitLabel, 18));
    ASup = owner.MakeRealField(abscissa, "ASup", QRect(x + limitLabel, 56, 66, 21));
    x += limitLabel + 66 + 12;
    if (design_.StepAndCount) {
        const int labelWidth = WidestCaption(labelFont, {QStringLiteral("Passo:"), QStringLiteral("N.o Pontos:")});
        owner.MakeLabel(abscissa, QStringLiteral("Passo:"), QRect(x, 34, labelWidth, 18), "Label30");
        h = owner.MakeRealField(abscissa, design_.StepName, QRect(x + labelWidth, 32, 72, 21));
        h->SetDisplayFormat(QStringLiteral(",0.#############"));
        owner.MakeLabel(abscissa, QStringLiteral("N.o Pontos:"), QRect(x, 58, labelWidth, 18), "Label31");
        n = owner.MakeIntegerField(abscissa, design_.CountName, QRect(x + labelWidth, 56, 72, 21));
        n->SetDisplayFormat(QStringLiteral(",0"));
        // Only the digits reach the number of points.
        n->OnKeyPress = [](QObject*, QChar& key) {
            if (key < QLatin1Char('0') || key > QLatin1Char('9')) key = QChar();
        };
        // Without this block h and n stay null, which PresetAbscissa and PlotFormula check for.
        x += labelWidth + 72 + 12;
    }
    // The group starts at 4 and is x - 4 wide, so x is its right edge. With limit labels of 50,
    // step labels of 60 and no column choice, x is 8 + 50 + 66 + 12 + 60 + 72 + 12 = 280, the
    // width 276, and the ordinates start at 282.
    abscissa->setGeometry(4, 2, x - 4, 86);

    // Ordinates: a box per curve, the limits, a colour button per curve and
    // the background's.
    TGroupBox* ordinates = owner.MakeGroup(strip, QStringLiteral("Ordenadas:"), QRect(), design_.OrdinateGroup);
    int boxWidth = 0;
    {
        const QFontMetrics fm(labelFont);
        for (const ChartCurve& c : design_.Curves)
            if (c.Box) boxWidth = std::max(boxWidth, fm.horizontalAdvance(U(c.Caption)) + 26);
    }
    int y = 8;
    for (size_t i = 0; i < design_.Curves.size(); ++i) {
        const ChartCurve& c = design_.Curves[i];
        TCheckBox* box = nullptr;
        if (c.Box) box = owner.MakeCheckBox(ordinates, c.Box, U(c.Caption), QRect(8, 18 + 22 * int(i), boxWidth, 18), c.Ticked);
        // A curve without a box gets a null entry too, so that boxes_, buttons_ and the design's
        // curves keep the same index.
        boxes_.push_back(box);
    }
    // y is a horizontal position here. Boxes 40 wide put the limits at 8 + 40 + 8 = 56; with no
    // boxes they start at 8.
    y = 8 + boxWidth + (boxWidth ? 8 : 0);
    owner.MakeLabel(ordinates, QStringLiteral("Limites:"), QRect(y, 14, 60, 16), design_.OrdinateLimitsLabel);
    owner.MakeLabel(ordinates, QStringLiteral("Infer.:"), QRect(y, 34, 38, 18));
    OInf = owner.MakeRealField(ordinates, "OInf", QRect(y + 38, 32, 66, 21));
    owner.MakeLabel(ordinates, QStringLiteral("Sup.:"), QRect(y, 58, 38, 18));
    OSup = owner.MakeRealField(ordinates, "OSup", QRect(y + 38, 56, 66, 21));
    for (TRxCalcEdit* f : {AInf, ASup, OInf, OSup}) f->SetDisplayFormat(QStringLiteral(",0.#####"));
    y += 38 + 66 + 10;
    // With a label over them (like "Fundo:" over its button) the colour
    // buttons start lower.
    int colours = 56;
    int rowTop = 16;
    if (design_.ColorLabel) {
        const int w = WidestCaption(labelFont, {U(design_.ColorLabel)});
        colours = std::max(colours, w);
        owner.MakeLabel(ordinates, U(design_.ColorLabel), QRect(y, 14, w, 16), "Label32");
        // The label ends at 14 + 16 = 30, so the first button clears it.
        rowTop = 32;
    }
    // Or each curve's caption beside its button.
    int curveLabel = 0;
    if (design_.CurveLabels) {
        const QFontMetrics fm(labelFont);
        for (const ChartCurve& c : design_.Curves) curveLabel = std::max(curveLabel, fm.horizontalAdvance(U(c.Caption)) + 6);
        // Replaces the width found above: a caption column followed by a button 56 wide.
        colours = curveLabel + 56;
    }
    // One button a row, as the boxes stand, the last clear of the frame's
    // bottom line at every scale.
    for (size_t i = 0; i < design_.Curves.size(); ++i) {
        const ChartCurve& c = design_.Curves[i];
        if (design_.CurveLabels)
            owner.MakeLabel(ordinates, U(c.Caption), QRect(y, rowTop + 2 + 22 * int(i), curveLabel, 18), c.Label);
        auto* b = new TColorButton(QStringLiteral("Cores"), ordinates);
        b->setObjectName(QString::fromLatin1(c.ColorButton));
        if (c.Tag) b->setProperty("Tag", c.Tag);
        // The frame is 86 high, which bounds the number of curves: starting at 16, three rows end
        // at 60 + 21 = 81; starting at 32, two rows end at 54 + 21 = 75.
        b->setGeometry(y + curveLabel, rowTop + 22 * int(i), 56, 21);
        // The same rule as in BoxReleased and Defaults: a button with a box is enabled while the
        // box is ticked, and one without a box stays enabled.
        b->setEnabled(!boxes_[i] || c.Ticked);
        buttons_.push_back(b);
    }
    y += colours + 6;
    owner.MakeLabel(ordinates, QStringLiteral("Fundo:"), QRect(y, 14, WidestCaption(labelFont, {QStringLiteral("Fundo:")}), 16),
                    design_.BackgroundLabel);
    CBFundo = new TColorButton(QStringLiteral("Cores"), ordinates);
    CBFundo->setObjectName(QStringLiteral("CBFundo"));
    CBFundo->setGeometry(y, 32, 56, 22);
    y += 56 + 8;
    const int xOrdinates = x + 2;
    // After the last addition y is the group's full width, and the buttons below use it as such.
    ordinates->setGeometry(xOrdinates, 2, y, 86);

    // Places a button 10 pixels right of the ordinate group. The click handler keeps its own copy
    // of the action, so nothing it uses later refers to this constructor's locals.
    auto makeButton = [&](const char* name, const char* buttonCaption, int top, std::function<void()> action) {
        auto* b = new TBitBtn(U(buttonCaption), strip);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(xOrdinates + y + 10, top, 80, 24);
        b->OnClick = [action = std::move(action)](QObject*) { Guarded(action); };
        return b;
    };
    BBTraca = makeButton("BBTraca", "&Traça", 8, [this] { owner_.BBTracaClick(); });
    BBTraca->setEnabled(false);
    BBPadrao = makeButton("BBPadrao", "P&adrão", 36, [this] { owner_.BBPadraoClick(); });
    BBVolta = makeButton("BBVolta", "&Volta", 62, [this] { owner_.BBVoltaClick(); });
    // A page too wide for its window has the three buttons in a row under
    // the boxes.
    if (design_.ButtonsInRow) {
        // The groups end at 2 + 86 = 88, so a row at 94 lies below them. The buttons stand at 4,
        // 90 and 176, with 6 pixels between them.
        int bx = 4;
        for (TBitBtn* b : {BBTraca, BBPadrao, BBVolta}) {
            b->setGeometry(bx, 94, 80, 24);
            bx += 86;
        }
        // The buttons have moved after they were added, so the strip's height must be asked for
        // again: the row ends at 94 + 24, which makes the strip 121 high instead of 91.
        strip->updateGeometry();
    }

    CBFundo->OnClick = [this](QObject*) { Guarded([this] { owner_.CBFundoClick(); }); };
    for (int i = 0; i < CurveCount(); ++i) {
        // Goes through the window's handler, which returns to ChooseColor by way of chart_. That
        // pointer is set once this constructor has finished, before a click can arrive.
        buttons_[size_t(i)]->OnClick = [this, i](QObject*) { Guarded([this, i] { owner_.CurveColorClick(i); }); };
        if (boxes_[size_t(i)]) boxes_[size_t(i)]->OnClick = [this, i](QObject*) { owner_.CurveBoxMouseUp(i); };
    }

    // The series the chart holds at design: one per curve.
    Chart1->SetColor(clSilver);
    for (int i = 0; i < CurveCount(); ++i)
        Chart1->AddSeries(TSeriesKind::FastLine, QStringLiteral("Series%1").arg(i + 1), Curve(i).Color)
            ->SetSorted(Curve(i).Sorted);
    if (design_.Legend) Chart1->chart()->legend()->show();
}

bool TChartPage::Drawn(int i) const
{
    return !boxes_[size_t(i)] || boxes_[size_t(i)]->Checked();
}

QString TChartPage::Title(int i) const
{
    const ChartCurve& c = Curve(i);
    // ChooseColor finds the series by this title, so two curves of one page need different titles.
    return U(c.Title ? c.Title : c.Caption);
}

void TChartPage::Prepare()
{
    // Pairs series i with curve i, which holds for the series made by the constructor. PlotGrid
    // leaves unticked curves out and so shifts the indexes. The second bound covers a chart with
    // fewer series than curves.
    for (int i = 0; i < CurveCount() && i < Chart1->SeriesCount(); ++i) {
        TChartSeries* s = Chart1->Series(i);
        // Replaces the constructor's "Series1", "Series2" and so on, under which ChooseColor would
        // not find the curve.
        s->SetTitle(Title(i));
        buttons_[size_t(i)]->SetFontColor(s->SeriesColor());
        if (boxes_[size_t(i)] && Curve(i).PaintBox) PaintBoxCaption(boxes_[size_t(i)], s->SeriesColor());
        s->Clear();
    }
    CBFundo->SetFontColor(Chart1->Color());
    Chart1->LeftAxis().Automatic = true;
}

void TChartPage::Defaults()
{
    // The step and the count keep their values whether or not the abscissa is cleared.
    if (design_.DefaultsClearAbscissa) {
        if (CB) CB->SetItemIndex(0);
        AInf->SetValue(0);
        ASup->SetValue(0);
    }
    OInf->SetValue(0);
    OSup->SetValue(0);
    CBFundo->SetFontColor(clSilver);
    for (int i = 0; i < CurveCount(); ++i) {
        const ChartCurve& c = Curve(i);
        TCheckBox* box = boxes_[size_t(i)];
        if (box) {
            box->SetChecked(c.Ticked);
            buttons_[size_t(i)]->setEnabled(c.Ticked);
            if (c.PaintBox) PaintBoxCaption(box, c.Color);
        }
        // Only the button changes here; AddSeries reads its colour when the curve is next drawn.
        buttons_[size_t(i)]->SetFontColor(c.Color);
    }
}

void TChartPage::ChooseColor(int i)
{
    TColorButton* b = buttons_[size_t(i)];
    if (!b->Choose()) return;
    if (boxes_[size_t(i)] && Curve(i).PaintBox) PaintBoxCaption(boxes_[size_t(i)], b->FontColor());
    // A curve that is not on the chart has no series to recolour. Its button still keeps the new
    // colour for the next AddSeries.
    if (TChartSeries* s = Chart1->FindSeries(Title(i))) s->SetSeriesColor(b->FontColor());
}

void TChartPage::ChooseBackground()
{
    if (!CBFundo->Choose()) return;
    // The button's font colour is the stored background, which BeginDrawing and PlotGrid apply
    // again at each drawing.
    Chart1->SetColor(CBFundo->FontColor());
}

void TChartPage::BoxReleased(int i)
{
    if (TCheckBox* box = boxes_[size_t(i)]) buttons_[size_t(i)]->setEnabled(box->Checked());
}

void TChartPage::BeginDrawing()
{
    owner_.PageControl1->SetActivePage(sheet_);
    // Series pointers obtained earlier end here, so AddSeries has to follow this call, and
    // PlotFormula must be given one of the new series.
    Chart1->FreeAllSeries();
    Chart1->SetColor(CBFundo->FontColor());
}

TChartSeries* TChartPage::AddSeries(int i)
{
    // Takes the colour from the button and not from the design, so a colour chosen by the user
    // survives a redraw.
    TChartSeries* s = Chart1->AddSeries(TSeriesKind::FastLine, Title(i), buttons_[size_t(i)]->FontColor());
    s->SetSorted(Curve(i).Sorted);
    return s;
}

void TChartPage::SetAxes(Extended bottomLow, Extended bottomHigh)
{
    SetAxisLimits(Chart1->LeftAxis(), OInf->Value(), OSup->Value());
    SetAxisLimits(Chart1->BottomAxis(), bottomLow, bottomHigh);
}

void TChartPage::PlotGrid(const TStringGrid* grid)
{
    owner_.PageControl1->SetActivePage(sheet_);
    // With nothing selected the index is -1, which would make the abscissa column 0.
    if (CB && CB->ItemIndex() < 0) CB->SetItemIndex(0);
    Chart1->FreeAllSeries();
    Chart1->SetColor(CBFundo->FontColor());
    // A page without the column choice takes its abscissa from column 1.
    const int abscissa = CB ? CB->ItemIndex() + 1 : 1;
    for (int i = 0; i < CurveCount(); ++i) {
        if (!Drawn(i)) continue;
        TChartSeries* s = AddSeries(i);
        // Stands before the test of the grid, so a drawn curve sets the axes even when there is no
        // grid. If no curve is drawn, the axes keep their state.
        SetAxes(AInf->Value(), ASup->Value());
        if (!grid) continue;
        const int lastRow = grid->RowCount() - 1;
        // Row 0 is passed over: a grid with RowCount 11 gives rows 1 to 10.
        for (int r = 1; r <= lastRow; ++r) {
            Extended xv, yv;
            // The test is made for each curve on its own, so a row whose ordinate fails for one
            // curve can still give a point to another.
            if (!CellNumber(grid, abscissa, r, xv) || !CellNumber(grid, Curve(i).Column, r, yv)) continue;
            if (OnChart(xv, yv)) s->AddXY(xv, yv);
        }
    }
    Chart1->Refresh();
}

void TChartPage::PresetAbscissa(Extended lower, Extended upper)
{
    // One limit may be 0: 0 and 2 set the range, while 0 and 0 keep what the user typed.
    if (lower == 0 && upper == 0) return;
    AInf->SetValue(lower);
    ASup->SetValue(upper);
    // The L suffix keeps 0.01 from being rounded to double before it becomes an Extended.
    if (h) h->SetValue(0.01L);
    if (n) n->SetValue(0);
}

bool TChartPage::PlotFormula(TChartSeries* series, const QString& formula, const ChartRange* preset,
                             RunControl& run)
{
    // A page without step and count enters both as 0 and leaves them to CompleteChartRange.
    ChartRange r{AInf->Value(), ASup->Value(), h ? h->Value() : 0, n ? n->Value() : 0};
    const bool plot = CompleteChartRange(r, preset);
    // Runs before the refusal below, so the fields show the values even when nothing is plotted.
    // Null h and n are passed over.
    WriteIfChanged({{AInf, r.Inf}, {ASup, r.Sup}, {h, r.Step}, {n, r.Count}});
    if (!plot) {
        AInf->setFocus();
        return false;
    }
    // A formula that does not compile throws here, before the axes are set and the series is
    // cleared, so the old curve stays. The completed fields have already been written by then.
    ParsedFunction f(RemoveBlanks(formula).toStdString());
    SetAxes(r.Inf, r.Sup);
    series->Clear();
    // The sampler takes a whole number; in the default rounding mode halves go to the even
    // neighbour, so 2.5 gives 2.
    const long long count = static_cast<long long>(std::nearbyint(r.Count));
    // Read back from the field after the write above, so the sampling uses the step the field
    // holds. Only a page without that field uses the completed value directly.
    const Extended step = h ? h->Value() : r.Step;
    for (const ChartPoint& p : SampleFunction(f, r.Inf, step, count, run)) series->AddXY(p.x, p.y);
    return true;
}

// --- the window's chart handlers ---------------------------------------------

void MethodWindow::BuildChartPage(const ChartPageDesign& design)
{
    // The members set below are second pointers to controls that the sheet owns. The page's h and
    // n are not copied and are reached through chart_.
    chart_ = std::make_unique<TChartPage>(*this, ChartTab, design);
    Chart1 = chart_->Chart1;
    CB = chart_->CB;
    AInf = chart_->AInf;
    ASup = chart_->ASup;
    OInf = chart_->OInf;
    OSup = chart_->OSup;
    CBFundo = chart_->CBFundo;
    BBTraca = chart_->BBTraca;
    BBPadrao = chart_->BBPadrao;
    BBVolta = chart_->BBVolta;
    for (int i = 0; i < chart_->CurveCount(); ++i) {
        const ChartCurve& c = chart_->Curve(i);
        const QString box = QString::fromLatin1(c.Box ? c.Box : "");
        const QString button = QString::fromLatin1(c.ColorButton ? c.ColorButton : "");
        // Matches by object name, so a design may list its curves in any order, and a curve with
        // another name leaves these members as they are.
        if (box == QStringLiteral("CY")) CY = chart_->Box(i);
        if (box == QStringLiteral("CX")) CX = chart_->Box(i);
        if (button == QStringLiteral("CBY")) CBY = chart_->ColorButton(i);
        if (button == QStringLiteral("CBX")) CBX = chart_->ColorButton(i);
    }
}

void MethodWindow::GraficoClick()
{
    // chart_ is null until BuildChartPage has run, and the handlers that test it then do nothing.
    if (chart_) chart_->PlotGrid(d);
}

void MethodWindow::BBTracaClick() { GraficoClick(); }

void MethodWindow::PlotGrid(TStringGrid* sourceGrid)
{
    if (chart_) chart_->PlotGrid(sourceGrid);
}

void MethodWindow::BBPadraoClick()
{
    if (chart_) chart_->Defaults();
}

void MethodWindow::BBVoltaClick() { PageControl1->SetActivePageIndex(0); }

void MethodWindow::CBFundoClick()
{
    if (chart_) chart_->ChooseBackground();
}

int MethodWindow::CurveOfButton(const TColorButton* b) const
{
    // The result -1 for no page, a null button or a button of another page is passed over by
    // CurveColorClick.
    if (!chart_ || !b) return -1;
    for (int i = 0; i < chart_->CurveCount(); ++i)
        if (chart_->ColorButton(i) == b) return i;
    return -1;
}

int MethodWindow::CurveOfBox(const TCheckBox* b) const
{
    // The test for null is needed because curves without a box hold a null entry, and a null b
    // would match the first of them.
    if (!chart_ || !b) return -1;
    for (int i = 0; i < chart_->CurveCount(); ++i)
        if (chart_->Box(i) == b) return i;
    return -1;
}

void MethodWindow::CurveColorClick(int i)
{
    // The range test lets callers hand on the -1 of CurveOfButton without checking it.
    if (chart_ && i >= 0 && i < chart_->CurveCount()) chart_->ChooseColor(i);
}

void MethodWindow::CurveBoxMouseUp(int i)
{
    if (chart_ && i >= 0 && i < chart_->CurveCount()) chart_->BoxReleased(i);
}

// These four turn a named control into its curve index, so they share one path with the handlers
// that the page connects by index.
void MethodWindow::CBYClick() { CurveColorClick(CurveOfButton(CBY)); }
void MethodWindow::CBXClick() { CurveColorClick(CurveOfButton(CBX)); }
void MethodWindow::CYMouseUp() { CurveBoxMouseUp(CurveOfBox(CY)); }
void MethodWindow::CXMouseUp() { CurveBoxMouseUp(CurveOfBox(CX)); }
