/*
 * A calculator window that evaluates a typed formula over fifteen variables and logs each result
 * as a grid row. The constructor builds the fields from kVariables and leaves one blank row ready.
 * CalculaClick copies the fields into values_, has the parser evaluate the formula, then writes
 * the result, the formula and the inputs to the grid. The index 0 to 14 ties together kVariables,
 * the field members, values_ and the grid columns from 3 on.
 */
#include "methods/utilities/UAvalExp.h"
#include "framework/UFuncoes.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"

using namespace utilitywindow;

namespace {

struct Variable {
    const char* name;     // the name in formulas
    const char* field;    // the field's object name
    const char* caption;  // field and column caption
    const char* label;    // the caption label's object name
};

// The order must match the member lists in the constructor and in Field, since they are paired by
// index alone. The last entry is called "ee" in formulas although its field is "e".
const Variable kVariables[15] = {
    {"x", "x", "Valor de X:", "Label1"},    {"y", "y", "Valor de Y:", "Label2"},
    {"z", "z", "Valor de Z:", "Label4"},    {"w", "w", "Valor de W:", "Label6"},
    {"t", "t", "Valor de T:", "Label15"},   {"r", "r", "Valor de R:", "Label10"},
    {"s", "s", "Valor de S:", "Label9"},    {"u", "u", "Valor de U:", "Label8"},
    {"v", "v", "Valor de V:", "Label7"},    {"p", "p", "Valor de P:", "Label16"},
    {"a", "a", "Valor de A:", "Label14"},   {"b", "b", "Valor de B:", "Label13"},
    {"c", "c", "Valor de C:", "Label12"},   {"d", "d", "Valor de D:", "Label11"},
    {"ee", "e", "Valor de EE:", "Label17"},
};

} // namespace

TfrmAvalExp::TfrmAvalExp(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmAvalExp"));
    setWindowTitle(U("Calculadora usando Expressões Analíticas"));
    SetHelpContext(1050);
    SetClientSize(679, 415);
    PageControl1->tabBar()->hide();
    QWidget* pg = MainTab;

    GroupBox1 = MakeGroup(pg, U("Entre com os &Valores:"), QRect(8, 4, 663, 196), "GroupBox1");
    MakeLabel(GroupBox1, U("y = f(x,y,z,..,a,b,c,...) :"), QRect(10, 20, 150, 18), "Label5");
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(162, 18, 491, 21), U("X * X + 2"));
    // Holds the addresses of the members, so the loop can store each new field in its own member.
    TRxCalcEdit** campos[15] = {&x, &y, &z, &w, &t, &r, &s, &u, &v, &p, &a, &b, &c, &d_, &e};
    for (int i = 0; i < 15; ++i) {
        // Fields run down three columns of five: i = 7 gives column 1, row 2, so its label starts
        // at x = 228 and its field at y = 104.
        const int col = i / 5, row = i % 5;
        const int left = 10 + col * 218, top = 48 + row * 28;
        MakeLabel(GroupBox1, U(kVariables[i].caption), QRect(left, top + 2, 76, 18), kVariables[i].label);
        TRxCalcEdit* f = MakeRealField(GroupBox1, kVariables[i].field, QRect(left + 78, top, 128, 21));
        f->SetDisplayFormat(QStringLiteral("0.##########"));
        *campos[i] = f;
    }

    Calcula->setGeometry(8, 208, 128, 26);
    Novo->setGeometry(144, 208, 128, 26);
    Sair->setGeometry(280, 208, 128, 26);
    MakeLabel(pg, U("Contador:"), QRect(424, 212, 60, 18), "lContador");
    Contador = MakeIntegerField(pg, "Contador", QRect(486, 210, 80, 21));
    Contador->SetReadOnly(true);

    resp = MakeResultGrid(pg, "resp", QRect(8, 242, 663, 166));
    SetUpGrid(resp, 64, 18, 11);
    resp->SetOption(goEditing, true);
    // Replaces each typed character with a null one, although the grid has its editing option on.
    resp->OnKeyPress = [](TStringGrid*, QChar& k) { k = QChar(); };
    resp->OnDrawCell = [](TStringGrid* g, int col, int row, const QRect& rc, TGridDrawState st, QPainter* pa) {
        DesenhaCelula(g, col, row, rc, st, pa, QColor(), col != 2);
    };

    // The window's own state at creation.
    resp->SetColCount(18);
    resp->SetRowCount(2);
    resp->SetCurrent(1, 1);
    resp->SetCells(0, 0, "Contador:");
    resp->SetCells(1, 0, "Resultado:");
    resp->SetCells(2, 0, U("Expressão:"));
    for (int i = 0; i < 15; ++i) resp->SetCells(3 + i, 0, U(kVariables[i].caption));
    resp->SetCells(0, 1, "1 - ");
    // Column 1 has to start blank, because CalculaClick takes a blank result there as a row still
    // free to fill.
    for (int col = 1; col < 18; ++col) resp->SetCells(col, 1, "");
    Contador->SetValue(1);
}

// Needs i from 0 to 14 and the fields already created by the constructor.
TRxCalcEdit* TfrmAvalExp::Field(int i) const
{
    TRxCalcEdit* const campos[15] = {x, y, z, w, t, r, s, u, v, p, a, b, c, d_, e};
    return campos[i];
}

void TfrmAvalExp::CalculaClick()
{
    // "&Calcula >>" takes the focus at the end, also after an error, once
    // the guard has enabled it again.
    struct Focus {
        TBitBtn* b;
        ~Focus() { b->setFocus(); }
    } focused{Calcula};
    RunCalculation([this] {
        TExpressionParser& parser = NewParser();
        // The parser receives the addresses of values_, and the next loop stores the numbers
        // there, before the formula is evaluated.
        for (int i = 0; i < 15; ++i) parser.DefineVariable(kVariables[i].name, &values_[i]);
        for (int i = 0; i < 15; ++i) values_[i] = Field(i)->Value();
        if (FormulaEmpty(funcao)) return;
        const int index = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        // The grid and the counter are touched only after this succeeds, so a formula that throws
        // adds no row.
        const Extended result = parser.EvaluateExpression(index);
        int line = resp->RowCount() - 1;
        // The first result goes into the blank row 1 without growing the grid. The next finds row
        // 1 filled, raises the row count from 2 to 3 and uses row 2.
        if (!resp->Cells(1, line).trimmed().isEmpty()) {
            resp->SetRowCount(resp->RowCount() + 1);
            line = resp->RowCount() - 1;
        }
        // Row 0 holds the captions, so the row index is also the number of the calculation.
        resp->SetCells(0, line, std::to_string(line) + " - ");
        resp->SetCells(1, line, FormataNumero(result));
        resp->SetCells(2, line, funcao->Text());
        for (int i = 0; i < 15; ++i) resp->SetCells(3 + i, line, FormataNumero(Field(i)->Value()));
        resp->SetCurrent(1, line);
        Contador->SetValue(line);
    });
}
