/*
 * Shared plumbing of the integration windows, in free functions that keep no state between calls.
 * An axis goes from its fields through the acceptance test and the completion back to the fields,
 * and formulas go through the cleaner before a window uses them. The shape functions return chart
 * page settings by value, so a window can alter its copy. The rest styles grids and places the
 * integral sign.
 */
#include "methods/integration/IntegrationWindow.h"
#include "platform/ui/QtText.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <cmath>

bool CompleteAxis(const AxisFields& axis, const FourValueOptions& options, FourValueAxis kind,
                  bool withMessage)
{
    // The fields are written only after acceptance, so this function overwrites nothing on a
    // refused axis.
    FourValues v = axis.Read();
    if (!FourValuesAccepted(v)) {
        axis.Refuse(kind, withMessage);
        return false;
    }
    CompleteAcceptedFourValues(v, options);
    axis.Write(v);
    return true;
}

std::string CleanFormula(const TEdit* formula)
{
    return formula ? LimpaExpressao(formula->Text().toStdString()) : std::string();
}

bool FormulaIsBlank(const TEdit* formula)
{
    // The order matters: a null field ends the test before its text is read, and the cleaner runs
    // only on text that is more than blanks.
    return !formula || formula->Text().trimmed().isEmpty() || CleanFormula(formula).empty();
}

void RefuseOversizedPlot(long double points)
{
    // A count equal to kMaxGridCells still passes.
    if (points > kMaxGridCells) throw Exception(kChartFull);
}

std::string RowLabel(int64_t k, int blanks)
{
    // blanks must not be negative, since the cast would turn it into a huge length. RowLabel(7, 2)
    // gives "  7 - ".
    return std::string(static_cast<size_t>(blanks), ' ') + IntToStr(k) + " - ";
}

WindowShape GridChartShape()
{
    WindowShape shape;
    shape.Chart.AbscissaChoice = false;
    return shape;
}

WindowShape FormulaPlotShape(const char* countName)
{
    WindowShape f;
    ChartPageDesign& d = f.Chart;
    d.AbscissaChoice = false;
    d.LowerCaption = "Inferior:";
    d.UpperCaption = "Superior:";
    d.StepAndCount = true;
    d.CountName = countName;
    d.ZoomHint = true;
    d.DefaultsClearAbscissa = false;
    ChartCurve y;
    y.Caption = "Y";
    y.ColorButton = "CBY";
    y.Tag = 1;
    y.Color = clRed;
    y.Title = "Y";
    y.PaintBox = false;
    d.Curves = {y};
    d.ColorLabel = "Ordenada Y:";
    return f;
}

WindowShape NoChartShape()
{
    WindowShape shape;
    shape.ChartPage = false;
    shape.ChartButton = false;
    return shape;
}

void StyleSmallGrid(TStringGrid* g, int columns, int fixed)
{
    g->SetColCount(columns);
    g->SetFixedCols(fixed);
    g->SetFixedRows(1);
    g->SetDefaultColWidth(44);
    g->SetDefaultRowHeight(18);
    g->SetFontName(QStringLiteral("Arial"));
    g->SetFontHeight(9);
}

void MakeIntegralSign(QWidget* p, const QString& head, int x, int y, int width)
{
    auto makeLabel = [p](const QString& kind, const QRect& r, const char* name, const char* source, int height) {
        auto* l = new TLabel(kind, p);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setFont(MakeFont(QString::fromLatin1(source), height));
    };
    makeLabel(head, QRect(x, y + 10, width, 20), "Label6", "Arial", -13);
    // In the Symbol font this character is drawn as the integral sign, so text and font must
    // change together.
    makeLabel(QStringLiteral("ò"), QRect(x + width, y, 16, 36), "Label8", "Symbol", -21);
    makeLabel(QStringLiteral("f(x) dx"), QRect(x + width + 18, y + 10, 60, 20), "Label7", "Arial", -13);
}
