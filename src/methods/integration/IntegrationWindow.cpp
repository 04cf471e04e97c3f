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

bool CompleteAxis(const AxisFields& eixo, const FourValueOptions& opcoes, FourValueAxis texto,
                  bool mensagem)
{
    FourValues v = eixo.Read();
    if (!FourValuesAccepted(v)) {
        eixo.Refuse(texto, mensagem);
        return false;
    }
    CompleteAcceptedFourValues(v, opcoes);
    eixo.Write(v);
    return true;
}

std::string CleanFormula(const TEdit* formula)
{
    return formula ? LimpaExpressao(formula->Text().toStdString()) : std::string();
}

bool FormulaIsBlank(const TEdit* formula)
{
    return !formula || formula->Text().trimmed().isEmpty() || CleanFormula(formula).empty();
}

void RefuseOversizedPlot(long double pontos)
{
    if (pontos > kMaxGridCells) throw Exception(kChartFull);
}

std::string RowLabel(int64_t k, int blanks)
{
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

void MakeIntegralSign(QWidget* p, const QString& cabeca, int x, int y, int largura)
{
    auto rotulo = [p](const QString& texto, const QRect& r, const char* nome, const char* source, int altura) {
        auto* l = new TLabel(texto, p);
        l->setObjectName(QString::fromLatin1(nome));
        l->setGeometry(r);
        l->setFont(MakeFont(QString::fromLatin1(source), altura));
    };
    rotulo(cabeca, QRect(x, y + 10, largura, 20), "Label6", "Arial", -13);
    rotulo(QStringLiteral("ò"), QRect(x + largura, y, 16, 36), "Label8", "Symbol", -21);
    rotulo(QStringLiteral("f(x) dx"), QRect(x + largura + 18, y + 10, 60, 20), "Label7", "Arial", -13);
}
