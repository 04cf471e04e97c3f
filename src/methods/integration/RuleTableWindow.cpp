/*
 * Builds the common controls of the windows that show a coefficient table beside a table of
 * points. The constructor makes the values box; a derived window then calls BuildResults, which
 * creates both grids and the result labels, and after it PointGridCreation and FinishCreation,
 * which write into those controls and would meet null pointers if called earlier.
 */
#include "methods/integration/RuleTableWindow.h"
#include "methods/integration/IntegrationWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "platform/ui/StringGrid.h"

// The formula row is the same in both windows; the `box` measures shift the rows below it, so that
// a longer count caption finds room.
RuleTableWindow::RuleTableWindow(const char* name, const QString& title, const ValuesBox& box, QWidget* parent)
    : MethodWindow(GridChartShape(), parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    SetHelpContext(150);
    SetClientSize(700, 460);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 300, box.height), "GroupBox1");
    SetControlHint(GroupBox1, U("Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
                                 "Basta entrar com 3 valores, o quarto é calculado automáticamente."));
    SetControlShowHint(GroupBox1, true);
    MakeLabel(GroupBox1, U("y = f(x) :"), QRect(10, 22, 60, 18), "Label5");
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(72, 20, 220, 21), U("X * X + 2"));
    MakeLabel(GroupBox1, U("X inicial:"), QRect(10, 48, box.labelWidth, 18), "Label1");
    xi = MakeRealField(GroupBox1, "xi", QRect(box.fieldLeft, 46, box.fieldWidth, 21));
    MakeLabel(GroupBox1, U("X final:"), QRect(10, 74, box.labelWidth, 18), "Label2");
    xf = MakeRealField(GroupBox1, "xf", QRect(box.fieldLeft, 72, box.fieldWidth, 21));
    MakeLabel(GroupBox1, U(box.countCaption), QRect(10, 100, box.countLabelWidth, 18), "Label3");
    n = MakeIntegerField(GroupBox1, "n", QRect(box.fieldLeft, 98, box.fieldWidth, 21));
}

// The buttons are moved here, below the rule grid; `rule` should therefore end above 370, where
// the first row of them begins.
void RuleTableWindow::BuildResults(const QRect& rule, int ruleColumns, int pointColumns, const char* method)
{
    QWidget* p = MainTab;
    co = MakeResultGrid(p, "co", rule);
    StyleSmallGrid(co, ruleColumns);

    Calcula->setGeometry(8, 370, 146, 26);
    Novo->setGeometry(162, 370, 146, 26);
    Grafico->setGeometry(8, 402, 146, 26);
    Sair->setGeometry(162, 402, 146, 26);

    d = MakeResultGrid(p, "d", QRect(318, 6, 374, 300));
    StyleSmallGrid(d, pointColumns);
    // Set after StyleSmallGrid, so that this set of options is the one that remains.
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goTabs);
    MakeIntegralSign(p, U("y="), 318, 314, 20);
    metodo = MakeLabel(p, U(method), QRect(318, 356, 374, 18), "metodo");
    Integral = MakeResultLabel(p, "Integral", U("Valor da Integral:"), QRect(318, 378, 374, 18));
}

// The heading's size decides how many columns are filled, so it should equal the `pointColumns`
// given to BuildResults. Six rows are one heading and five points.
void RuleTableWindow::PointGridCreation(const std::vector<const char*>& heading)
{
    const int columns = static_cast<int>(heading.size());
    d->SetRowCount(6);
    for (int c = 0; c < columns; ++c) d->SetCells(c, 0, heading[static_cast<size_t>(c)]);
    for (int r = 1; r <= 5; ++r) {
        d->SetCells(0, r, RowLabel(r, 1));
        // Column 0 keeps its row label; the other cells are emptied.
        for (int c = 1; c < columns; ++c) d->SetCells(c, r, "");
    }
}

// Nothing has been calculated yet, so calculating is allowed while the two chart buttons stay
// disabled.
void RuleTableWindow::FinishCreation()
{
    Integral->SetCaption(U("Valor da Integral:"));
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}
