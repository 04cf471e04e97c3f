/*
 * Buffers the points of each series in a vector and passes them to Qt in batches. AddXY and Clear
 * change only the buffer and set the series' dirty flag, which reaches the chart through MarkDirty
 * and sets pending_. The next zero-delay timer, show or paint, whichever comes first, runs
 * Refresh, which copies the dirty buffers into the Qt series and recomputes both axes. A dirty
 * series thus implies a pending chart. The Qt series and axes belong to the QChart while the
 * TChartSeries objects belong to series_, so both sides have to go together when a series is
 * removed.
 */
#include "platform/ui/Chart.h"
#include "platform/AxisScale.h"
#include <QChart>
#include <QLegend>
#include <QLocale>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

TChartSeries::TChartSeries(TChart* owner, TSeriesKind kind, QXYSeries* series)
    : owner_(owner), kind_(kind), series_(series)
{
}

QString TChartSeries::Title() const { return series_->name(); }
void TChartSeries::SetTitle(const QString& t) { series_->setName(t); }

void TChartSeries::SetSeriesColor(const QColor& c)
{
    color_ = c;
    series_->setColor(c);
    // The outline of a scatter marker has a colour of its own. The cast holds because AddSeries
    // makes a QScatterSeries for the Point kind.
    if (kind_ == TSeriesKind::Point)
        static_cast<QScatterSeries*>(series_)->setBorderColor(c);
}

void TChartSeries::AddXY(Extended x, Extended y)
{
    QPointF p(static_cast<double>(x), static_cast<double>(y));
    // Only a point left of the last one needs a search. With x values 1, 2, 2, 4 a new 2 goes in
    // at index 3, after its equals. The search relies on points_ being in order already, and
    // SetSorted does not reorder what is there.
    if (sorted_ && !points_.empty() && points_.back().x() > p.x()) {
        auto at = std::upper_bound(points_.begin(), points_.end(), p,
                                   [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        points_.insert(at, p);
    } else {
        points_.push_back(p);
    }
    if (!dirty_) {
        dirty_ = true;
        owner_->MarkDirty();
    }
}

void TChartSeries::Clear()
{
    points_.clear();
    dirty_ = true;
    owner_->MarkDirty();
}

// Changes the settings only; the drawn axis follows at the next Refresh, since nothing here tells
// the chart.
void TChartAxis::SetMinMax(double min, double max)
{
    if (min > max) std::swap(min, max);
    Minimum = min;
    Maximum = max;
    Automatic = false;
}

// The view is made with its chart: the plain view constructor makes a
// default chart of its own that setChart would then let go without freeing.
TChart::TChart(QWidget* parent) : QChartView(new QChart, parent)
{
    chart_ = chart();
    chart_->legend()->hide();
    // Axis numbers with the Portuguese decimal comma.
    QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    brazil.setNumberOptions(QLocale::OmitGroupSeparator);
    chart_->setLocale(brazil);
    chart_->setLocalizeNumbers(true);
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    axisX_ = new QValueAxis;
    axisY_ = new QValueAxis;
    axisX_->setLabelFormat(QStringLiteral("%.6g"));
    axisY_->setLabelFormat(QStringLiteral("%.6g"));
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    setRenderHint(QPainter::Antialiasing, false);
    setRubberBand(QChartView::RectangleRubberBand);
    SetColor(color_);
    ApplyFonts();
    ApplyAxis(axisX_, bottom_, true);
    ApplyAxis(axisY_, left_, false);
}

TChart::~TChart() = default;

void TChart::ApplyFonts()
{
    const QFont f = font();
    axisX_->setLabelsFont(f);
    axisY_->setLabelsFont(f);
    axisX_->setTitleFont(f);
    axisY_->setTitleFont(f);
    chart_->legend()->setFont(f);
    chart_->setTitleFont(f);
}

QFont TChart::AxisLabelsFont() const { return axisX_->labelsFont(); }
QFont TChart::LegendFont() const { return chart_->legend()->font(); }

void TChart::changeEvent(QEvent* e)
{
    QChartView::changeEvent(e);
    if (e->type() == QEvent::FontChange) ApplyFonts();
}

TChartSeries* TChart::AddSeries(TSeriesKind kind, const QString& title, const QColor& color)
{
    QXYSeries* s;
    if (kind == TSeriesKind::Point) {
        auto* sc = new QScatterSeries;
        sc->setMarkerSize(6);
        s = sc;
    } else {
        s = new QLineSeries;
    }
    // The series has to be in the chart before it can attach to the chart's axes.
    chart_->addSeries(s);
    s->attachAxis(axisX_);
    s->attachAxis(axisY_);
    series_.push_back(std::unique_ptr<TChartSeries>(new TChartSeries(this, kind, s)));
    TChartSeries* ts = series_.back().get();
    ts->SetTitle(title);
    ts->SetSeriesColor(color);
    MarkDirty();
    return ts;
}

TChartSeries* TChart::FindSeries(const QString& title) const
{
    for (const auto& s : series_)
        if (s->Title() == title) return s.get();
    return nullptr;
}

void TChart::RemoveSeries(TChartSeries* s)
{
    auto it = std::find_if(series_.begin(), series_.end(), [s](const auto& p) { return p.get() == s; });
    if (it == series_.end()) return;
    // removeSeries gives ownership back to the caller, so the Qt series is deleted here, before
    // erase frees the wrapper that holds its pointer. Pointers to the removed TChartSeries dangle
    // afterwards.
    chart_->removeSeries((*it)->series_);
    delete (*it)->series_;
    series_.erase(it);
    MarkDirty();
}

void TChart::FreeAllSeries()
{
    for (auto& s : series_) {
        chart_->removeSeries(s->series_);
        delete s->series_;
    }
    series_.clear();
    MarkDirty();
}

void TChart::SetColor(const QColor& c)
{
    color_ = c;
    chart_->setBackgroundBrush(c);
    chart_->setPlotAreaBackgroundVisible(false);
    setBackgroundBrush(c);
}

double TChart::BottomMin() const { return axisX_->min(); }
double TChart::BottomMax() const { return axisX_->max(); }
double TChart::LeftMin() const { return axisY_->min(); }
double TChart::LeftMax() const { return axisY_->max(); }

void TChart::MarkDirty()
{
    if (pending_) return;
    pending_ = true;
    // Runs once control is back in the event loop, so a burst of changes costs one Refresh. With
    // this as context the timer dies with the chart, and the test skips the work when a show or
    // paint got there first.
    QTimer::singleShot(0, this, [this] {
        if (pending_) Refresh();
    });
}

void TChart::ApplyAxis(QValueAxis* axis, const TChartAxis& a, bool horizontal)
{
    double lo = a.Minimum, hi = a.Maximum;
    if (a.Automatic) {
        bool any = false;
        lo = hi = 0;
        for (const auto& s : series_)
            for (const QPointF& p : s->points_) {
                double v = horizontal ? p.x() : p.y();
                // NaN and infinite values are left out for this axis only: a point with infinite y
                // still counts towards the x range.
                if (!std::isfinite(v)) continue;
                if (!any) {
                    lo = hi = v;
                    any = true;
                } else {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            }
        if (!any) {
            lo = 0;
            hi = 1;
        }
        // Automatic limits round outward to a round step, one tick per step.
        const TAxisScale scale = NiceAxisScale(lo, hi);
        axis->setRange(scale.Minimum, scale.Maximum);
        axis->setTickCount(scale.Ticks);
        return;
    }
    // Typed limits are kept as typed.
    if (lo == hi) {
        // An empty range is widened: 50 becomes 45 to 55, and 0 becomes -1 to 1.
        double d = lo == 0 ? 1 : std::fabs(lo) * 0.1;
        lo -= d;
        hi += d;
    }
    axis->setRange(lo, hi);
    axis->setTickCount(5);
}

int TChart::BottomTicks() const { return axisX_->tickCount(); }
int TChart::LeftTicks() const { return axisY_->tickCount(); }

void TChart::Refresh()
{
    pending_ = false;
    for (auto& s : series_) {
        if (!s->dirty_) continue;
        s->dirty_ = false;
        s->series_->replace(QList<QPointF>(s->points_.begin(), s->points_.end()));
    }
    // Zoom is undone before the ranges are set; a reset afterwards could put older ranges back
    // over the new ones.
    chart_->zoomReset();
    ApplyAxis(axisX_, bottom_, true);
    ApplyAxis(axisY_, left_, false);
}

void TChart::showEvent(QShowEvent* e)
{
    if (pending_) Refresh();
    QChartView::showEvent(e);
}

void TChart::paintEvent(QPaintEvent* e)
{
    if (pending_) Refresh();
    QChartView::paintEvent(e);
}
