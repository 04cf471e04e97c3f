// Chart widget on Qt Charts: line ("fast line") and point series sharing one
// bottom and one left axis, each axis automatic (fitted to the points of
// every series) or fixed, a background colour, and zoom by dragging a
// rectangle with the left button (the right button zooms back out).
//
// Points are collected in the series and handed to Qt in one batch when the
// chart is next shown or when Refresh is called, so that adding a million
// points costs one update.
#pragma once
#include "platform/Extended.h"
#include <QChartView>
#include "platform/ui/Colors.h"
#include <QColor>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

class QChart;
class QValueAxis;
class QXYSeries;
class TChart;

enum class TSeriesKind { FastLine, Point };

class TChartSeries {
public:
    TSeriesKind Kind() const { return kind_; }
    QString Title() const;
    void SetTitle(const QString& t);
    QColor SeriesColor() const { return color_; }
    void SetSeriesColor(const QColor& c);
    // Points kept in order of x (a new point goes after those with equal x);
    // off, points stay in the order they were added.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on) { sorted_ = on; }

    void AddXY(Extended x, Extended y);
    void Clear();
    int Count() const { return static_cast<int>(points_.size()); }
    double XValue(int i) const { return points_[static_cast<size_t>(i)].x(); }
    double YValue(int i) const { return points_[static_cast<size_t>(i)].y(); }
    const std::vector<QPointF>& Points() const { return points_; }
    QXYSeries* Series() const { return series_; }

private:
    friend class TChart;
    TChartSeries(TChart* owner, TSeriesKind kind, QXYSeries* series);
    TChart* owner_;
    TSeriesKind kind_;
    QXYSeries* series_;
    QColor color_;
    bool sorted_ = false;
    bool dirty_ = false;
    std::vector<QPointF> points_;
};

struct TChartAxis {
    bool Automatic = true;
    double Minimum = 0;
    double Maximum = 0;
    // Fixes the axis at [min, max] (swapped when given the other way round).
    void SetMinMax(double min, double max);
};

class TChart : public QChartView {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    TChartSeries* AddSeries(TSeriesKind kind, const QString& title, const QColor& color);
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TChartSeries* Series(int i) const { return series_[static_cast<size_t>(i)].get(); }
    // The first series with that title; null when there is none.
    TChartSeries* FindSeries(const QString& title) const;
    void RemoveSeries(TChartSeries* s);
    void FreeAllSeries();

    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

    TChartAxis& BottomAxis() { return bottom_; }
    TChartAxis& LeftAxis() { return left_; }
    const TChartAxis& BottomAxis() const { return bottom_; }
    const TChartAxis& LeftAxis() const { return left_; }
    // The range the axes show now (after the last Refresh).
    double BottomMin() const;
    double BottomMax() const;
    double LeftMin() const;
    double LeftMax() const;
    // Tick marks of each axis, both limits included.
    int BottomTicks() const;
    int LeftTicks() const;

    // Hands pending points to Qt and sets both axes (automatic ones fitted
    // to the points); undoes any zoom.
    void Refresh();

    void MarkDirty();

    // The chart's texts (axis labels and legend) are drawn in the widget's
    // font, so that they follow the window's scaling like its other texts.
    QFont AxisLabelsFont() const;
    QFont LegendFont() const;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void ApplyAxis(QValueAxis* axis, const TChartAxis& a, bool horizontal);
    void ApplyFonts();
    QChart* chart_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    std::vector<std::unique_ptr<TChartSeries>> series_;
    TChartAxis bottom_;
    TChartAxis left_;
    QColor color_ = clSilver;
    bool pending_ = false;
};
