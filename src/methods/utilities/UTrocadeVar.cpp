/*
 * Evaluates f(x) at abscissas typed into a grid, one column per point, and shows the values with
 * their sum and product. The constructor starts with five blank points, and yEnter fits the input
 * grid to the point count when the grid gets the focus. CalculaClick adds the formula to a new
 * parser and runs RunPointTable, which calls back to load a point and then to evaluate it. Loading
 * a point sets both the value listed in the table and x_, the variable the formula reads.
 */
#include "methods/utilities/UTrocadeVar.h"
#include "framework/GridTableSink.h"
#include "methods/utilities/UtilityTables.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "methods/utilities/VariableNames.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <cmath>

using namespace utilitywindow;

namespace {
const char* const kSumCaption = "Valor do Somatório:";
const char* const kProductCaption = "Valor do Produtório:";

} // namespace

TfrmTrocadeVar::TfrmTrocadeVar(QWidget* parent) : MethodWindow(WindowShape{}, parent)
{
    setObjectName(QStringLiteral("frmTrocadeVar"));
    setWindowTitle(U("Troca de Variáveis e Tabelamento de Funções dada Abscissa"));
    SetHelpContext(1050);
    SetClientSize(679, 415);
    MainTab->setObjectName(QStringLiteral("TabSheet1"));
    // The chart page is tested for null before it is renamed, so a window shape without one does
    // not break the constructor.
    if (ChartTab) ChartTab->setObjectName(QStringLiteral("TabSheet2"));
    QWidget* p = MainTab;

    MakeLabel(p, U("Número de Pontos:"), QRect(8, 10, 110, 18), "Label3");
    n = MakeIntegerField(p, "n", QRect(120, 8, 80, 21));
    GroupBox1 = MakeGroup(p, U("Entre com a &Tabela:"), QRect(8, 36, 655, 92), "GroupBox1");
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 18, 639, 66));
    SetUpGrid(y, 44, 24, 9);
    y->OnEnter = [this](QObject*) { Guarded([&] { yEnter(); }); };

    MakeLabel(p, U("y = f(x) :"), QRect(8, 140, 60, 18), "Label5");
    funcao = MakeFormulaField(p, "funcao", QRect(70, 138, 202, 21), U("X * X + 2"));
    Calcula->setGeometry(8, 168, 128, 26);
    Novo->setGeometry(144, 168, 128, 26);
    Grafico->setGeometry(8, 200, 128, 26);
    Sair->setGeometry(144, 200, 128, 26);
    GroupBox2 = MakeGroup(p, U("Opção:"), QRect(8, 232, 264, 44), "GroupBox2");
    CbTabela = MakeCheckBox(GroupBox2, "CbTabela", U("Tabela a Função"), QRect(10, 18, 200, 18), true);

    d = MakeResultGrid(p, "d", QRect(280, 136, 383, 196));
    SetUpGrid(d, 64, 24, 11);
    d->SetColCount(3);

    MakeSign(p, "S", "Label6", QRect(8, 300, 22, 26));
    MakeLabel(p, U("f(x)"), QRect(30, 308, 30, 16), "Label7");
    somatorio = MakeResultLabel(p, "somatorio", U(kSumCaption), QRect(66, 308, 206, 16));
    MakeSign(p, "P", "Label8", QRect(8, 332, 22, 26));
    MakeLabel(p, U("f(x)"), QRect(30, 340, 30, 16), "Label9");
    Produtorio = MakeResultLabel(p, "Produtorio", U(kProductCaption), QRect(66, 340, 206, 16));

    // The window's own state at creation.
    n->SetValue(5);
    const int points = CountOf(n);
    y->SetRowCount(2);
    // Column 0 holds the captions, so the grid needs one column more than there are points: 5
    // points make 6 columns.
    y->SetColCount(points + 1);
    y->SetCurrent(1, 1);
    y->SetCells(0, 0, "Pontos:");
    y->SetCells(0, 1, "  Xi = ");
    for (int k = 1; k <= points; ++k) {
        y->SetCells(k, 0, utilitytables::RowCaption(k, false));
        y->SetCells(k, 1, "");
    }
    funcao->SetText(U("X * X + 2"));
    // The result grid is turned round from the input grid: points run down the rows here and
    // across the columns in y.
    d->SetRowCount(points + 1);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Pontos:");
    d->SetCells(1, 0, "  Xi = ");
    d->SetCells(2, 0, "  Yi = ");
    for (int k = 1; k <= points; ++k) {
        d->SetCells(0, k, utilitytables::RowCaption(k, false));
        d->SetCells(1, k, "");
        d->SetCells(2, k, "");
    }
    Produtorio->SetCaption(U(kProductCaption));
    somatorio->SetCaption(U(kSumCaption));
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

// Raises a count below 1 to 1, so the grid keeps at least one column to type in. It rewrites the
// captions and does not blank the abscissas in row 1, so entering the grid again is not a reset.
void TfrmTrocadeVar::yEnter()
{
    if (n->Value() < 1) n->SetValue(1);
    const int points = CountOf(n);
    y->SetColCount(points + 1);
    y->SetCurrent(1, 1);
    y->SetCells(0, 0, "Pontos:");
    y->SetCells(0, 1, "  Xi = ");
    for (int k = 1; k <= points; ++k) y->SetCells(k, 0, utilitytables::RowCaption(k, false));
}

void TfrmTrocadeVar::CalculaClick()
{
    RunCalculation([this] {
        SizeReset reset({y, d});
        // Written as a negated comparison, the test also turns away a count that is not a number.
        // It comes before the captions and the result rows are touched.
        if (FormulaEmpty(funcao) || !(n->Value() > 0)) return;
        GridTableSink sink(d);
        sink.SetRowCount(2);
        sink.Select(1, 1);
        sink.SetText(0, 1, utilitytables::RowCaption(1));
        sink.SetEmpty(1, 1);
        sink.SetEmpty(2, 1);
        somatorio->SetCaption(U(kSumCaption));
        Produtorio->SetCaption(U(kProductCaption));
        TExpressionParser& parser = NewParser();
        // The parser keeps to the address of x_, so x_ must hold the current abscissa before the
        // formula is evaluated.
        parser.DefineVariable("x", &x_);
        const int formula = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        const long long points = RoundToInt64(n->Value());
        // The table and the chart open after a run, stopped or not.
        auto openResults = [this] {
            d->setEnabled(true);
            Grafico->setEnabled(true);
            BBTraca->setEnabled(true);
        };
        AtRunStop(openResults);
        // One variable and one function, so both vectors have a single element. The starting value
        // 2 of lines matches the two rows given to the sink above.
        std::vector<Extended> values(1), results(1);
        std::vector<combinatorics::Totals> totals;
        int lines = 2;
        utilitytables::RunPointTable(
            sink, points, values, results,
            [&](long long k) {
                // The point index is 64 bits wide and grid columns are int. An index of
                // 1,000,000,000 or more becomes -1 instead of being narrowed to some unrelated
                // column.
                const int c = k < 1'000'000'000 ? static_cast<int>(k) : -1;
                Extended v = 0;
                // Text that does not parse counts as 0, and the 0 is written back so that the
                // input grid shows the value used. Setting v again drops whatever the failed call
                // may have left in it.
                if (!TryStrToFloat(std::string(names::Trim(y->CellUtf8(c, 1))), v)) {
                    v = 0;
                    y->SetCells(c, 1, "0");
                }
                // Both copies are needed: values goes to RunPointTable and x_ goes to the parser.
                // With X * X + 2, a cell of 3 sets both to 3 and the formula gives 11.
                values[0] = v;
                x_ = v;
            },
            [&](int) { return parser.EvaluateExpression(formula); }, [this] { return CbTabela->Checked(); },
            RunContract(), totals, lines);
        // The totals of the single function are read at index 1, so RunPointTable must have left
        // at least two entries in the vector.
        somatorio->SetCaption(TotalCaption(kSumCaption, totals[1].sumDropped, totals[1].sum));
        Produtorio->SetCaption(TotalCaption(kProductCaption, totals[1].productDropped, totals[1].product));
        openResults();
    });
}
