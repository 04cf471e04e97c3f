/*
 * Tabulates a typed formula at the points from xi to xf in steps of h and builds the difference
 * table of the results. The base constructor lays the window out in its function mode, and this
 * one adds the formula field. The calculation compiles the formula once, evaluates it point by
 * point into the table and the y grid, and then writes the differences.
 */
#include "methods/interpolation/UOperadoresFun.h"
#include "platform/ui/QtText.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

using namespace interpolation;

TfrmOperadoresFun::TfrmOperadoresFun(QWidget* parent) : TfrmOperadores(true, parent)
{
    MakeLabel(GroupBox1, U("y = f(x) :"), QRect(8, 23, 70, 18));
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(80, 20, 616, 22), U("X * X + 2"));
    funcao->setEnabled(true);
    QWidget::setTabOrder(funcao, xi);
}

void TfrmOperadoresFun::CalculaClick()
{
    RunCalculation([this] {
        if (!CompleteTable(TableRule::V3, true)) return;
        y->setEnabled(true);
        y->SetOption(goEditing, false);
        d->SetOption(goEditing, false);
        RG1->setEnabled(true);
        const int N = PointCount();
        const DifferenceKind kind = Kind();
        y->SetCells(0, 0, "Funcao: X -");
        Extended x = 0;
        TExpressionParser& parser = NewParser();
        // The parser gets the address of x, so each assignment in the loop changes what the next
        // evaluation sees. The variable has to be defined before the expression that uses it is
        // added.
        parser.DefineVariable("x", &x);
        const int f = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        y->SetSize(N + 1, 2);
        d->SetSize(N + 1, N + 1);
        y->SetCells(0, 1, "Y - ");
        y->SetCurrent(1, 1);
        d->SetCurrent(1, 1);
        d->SetCells(0, 0, "Tabela:");
        y->SetColWidths(0, y->DefaultColWidth());
        DifferenceTable table;
        table.Reset(kind, N);
        const Extended a = xi->Value(), b = xf->Value(), p = h->Value();
        for (int i = 1; i <= N; ++i) {
            y->SetColWidths(i, y->DefaultColWidth());
            x = a + p * static_cast<Extended>(i - 1);
            y->SetCells(i, 0, " X" + std::to_string(i) + " = " + FormataNumero(x));
            // The last point is xf itself, so rounding in a + p * (N - 1) cannot move it. With a =
            // 1, p = 0.5, N = 3 and f = x * x + 2 the values are 3, 4.25 and 6.
            if (i == N) x = b;
            table.Y(i) = parser.EvaluateExpression(f);
            y->SetCells(i, 1, FormataNumero(table.Y(i)));
            d->SetCells(i, 0, DifferenceHeader(kind, i, false));
            d->SetCells(0, i, " Y" + std::to_string(i));
            for (int c = 1; c <= N; ++c) d->SetCells(c, i, "");
        }
        d->ResetRowHeights();
        d->ResetColWidths();
        y->SetCells(1, 0, " X1 = " + FormataNumero(a));
        y->SetCells(N, 0, " X" + std::to_string(N) + " = " + FormataNumero(b));
        // The loop above writes up to column N, so the grid is cut to the columns of this kind
        // only afterwards.
        d->SetSize(DifferenceColumnCount(kind, N, 0), N + 1);
        d->setEnabled(true);
        WriteDifferences(table);
    });
}
