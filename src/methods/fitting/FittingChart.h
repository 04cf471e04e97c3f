// The hand-over of the fitting windows to their fitted-curve chart page: the
// points of rows 1 and 2 of the data table and the fitted formula as one
// sentence of the chart data record.
#pragma once
#include "framework/FittedCurvePage.h"
#include "numeric/FittedCurve.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/GridLimits.h"
#include <string>

class TMemo;
class TStringGrid;
class FittedCurveWindow;

namespace fitting {

// The names of the chart page's labels: the polynomial window numbers them on
// from its main page; the periodic windows, whose main page holds a `Label7`,
// name the abscissa limits' label `Label2`.
inline constexpr FittedCurveLabelNames kPolynomialChartLabels{
    {"Label7", "Label8", "Label9", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Ly",
     "Label16", "Label17"}};
inline constexpr FittedCurveLabelNames kPeriodicChartLabels{
    {"Label2", "Label8", "Label9", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Ly",
     "Label16", "Label17"}};

// Refuses a grid of `cols` by `rows` cells beyond the grids' cap, before the
// grid changes (counts of any size, without overflow).
inline void RefuseGridCells(long long cols, long long rows)
{
    if (cols < 0 || rows < 0) throw Exception(kTableCapMessage);
    CheckTableCells(cols, rows);
}

// Pontos from N columns of rows 1 and 2 of `d` (a cell that is not a number
// throws the conversion error), Sentencas the single formula.
void CollectChartData(TGrafInterpol& data, const TStringGrid* d, int N, const std::string& formula);
// Draws the data on the window's chart page.
void DrawChartData(FittedCurveWindow& window, const TGrafInterpol& data);

// The chart formula of a periodic window reopened from a workspace, which
// brings back its memo line but not the formula of its last run: the line
// turned into the formula as the calculation does; empty when the memo's
// first line is no periodic function line.
std::string PeriodicFormulaOfMemo(const TMemo* memo);

}  // namespace fitting
