/*
 * Builds the window where a non-linear system is typed as formulas and solves it in one
 * uninterrupted run. The constructor lays out the controls, wires the events and loads a
 * four-variable example. `SE1Exit` brings the three grids to the typed count; `CalculaClick` then
 * reads them, compiles the functions and hands them to `brown::BrownMethod`. The solver and the
 * parser share the vector `current`: the parser reads the variables from it by address, and the
 * solution is read back from it. Row k of each grid belongs to variable or function k, stored at
 * index k-1, because row 0 holds headers.
 */
#include "methods/roots/UBrown.h"
#include "methods/roots/BrownSystem.h"
#include "methods/roots/SystemWindowParts.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QFont>
#include <memory>

using namespace systemwindow;

TfrmBrown::TfrmBrown(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmBrown"));
    setWindowTitle(U("Resolução de Sistemas Não Lineares - Métodos Brown"));
    SetClientSize(700, 540);
    QWidget* p = MainTab;
    // `Passo` is a second name for the inherited `Calcula` button, so the object name and position
    // set through it apply to that same button.
    Passo = Calcula;
    Passo->setObjectName(QStringLiteral("Passo"));

    MakeLabel(p, U("Número de Variáveis:"), QRect(8, 10, 124, 18), "Label1");
    SE1 = MakeIntegerField(p, "SE1", QRect(134, 8, 60, 21));
    MakeLabel(p, U("Precisão:"), QRect(200, 10, 60, 18), "Label7");
    precisao = MakeRealField(p, "precisao", QRect(262, 8, 150, 21));
    precisao->SetDisplayFormat(QStringLiteral("0.##################"));
    SetControlHint(precisao, U("Corresponde ao erro desejado.\r\nA solução é obtida quanto a maior\r\n"
                               "variação em valor absoluto de uma\r\nincógnita entre duas iterações for\r\n"
                               "menor que a precisão.\r\nABS( Xi+1 - Xi ) < Precisão"));
    SetControlShowHint(precisao, true);
    MakeLabel(p, U("N.o Máximo de Iterações:"), QRect(420, 10, 148, 18), "Label2");
    IterMax = MakeIntegerField(p, "IterMax", QRect(570, 8, 60, 21));
    cBPasso = MakeCheckBox(p, "cBPasso", U("Mostra Processamento"), QRect(8, 34, 200, 18), false);

    // The start values and the solution are as wide as a value of every
    // digit the number format gives, with a sign and an exponent, so that
    // the solution shows whole at every window size; the functions and the
    // protocol take the rest of the width.
    Va = MakeInputGrid(p, "Va", QRect(8, 56, 268, 120));
    // No column is fixed here because the variable names in column 0 are typed by the user; `fu`
    // and `It` fix theirs, which holds labels written by the code.
    SetUpSystemGrid(Va, 100, 0);
    fu = MakeInputGrid(p, "fu", QRect(284, 56, 408, 120));
    SetUpSystemGrid(fu, 70, 1);
    fu->SetColWidths(1, 320);
    It = MakeResultGrid(p, "It", QRect(8, 182, 268, 120));
    SetUpSystemGrid(It, 100, 1);
    d = It;
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(284, 182, 408, 290);
    Memo1->SetReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    Memo1->setFont(font);
    LStatus = MakeLabel(p, U("Etapa: Inicio"), QRect(8, 310, 268, 36), "LStatus");
    LStatus->setWordWrap(true);

    Passo->setGeometry(284, 484, 130, 28);
    Novo->setGeometry(423, 484, 130, 28);
    Sair->setGeometry(562, 484, 130, 28);

    Va->OnKeyPress = [](TStringGrid* g, QChar& k) { FilterVaKey(g, k); };
    // Only column 1 holds numbers. A number check on column 0 would act on variable names.
    Va->OnSetEditText = [](TStringGrid* g, int c, int r, const QString& v) {
        if (c == 1) ValidaNumeroCelula(g, c, r, v);
    };
    for (TStringGrid* g : {Va, It})
        g->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
            DesenhaCelula(s, c, r, rc, st, pa, QColor(), c != 0);
        };
    fu->OnKeyPress = [](TStringGrid*, QChar& k) { FiltraTeclaExpressao(k); };
    // Functions are text, so no number check may run on them while they are typed; they are first
    // compiled in `CalculaClick`.
    fu->OnSetEditText = nullptr;
    fu->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
        DesenhaCelula(s, c, r, rc, st, pa, QColor(), false);
    };
    // The three events run the same reset, so the grids have the right number of rows before a
    // function is typed. Going straight from `SE1` to `fu` can run it twice with the same count.
    SE1->OnExit = [this](QObject*) { Guarded([this] { SE1Exit(); }); };
    Va->OnExit = [this](TStringGrid*) { Guarded([this] { SE1Exit(); }); };
    fu->OnEnter = [this](TStringGrid*) { Guarded([this] { SE1Exit(); }); };

    // The default system.
    SE1->SetValue(4);
    precisao->SetValue(1e-8L);
    IterMax->SetValue(25);
    // Four variables plus the header row give five rows. The size is set before the cells are
    // filled.
    for (TStringGrid* g : {Va, fu, It}) {
        g->SetColCount(2);
        g->SetRowCount(5);
    }
    SetVariableHeaders(Va);
    SetFunctionRows(fu, 4);
    // The formulas use the names x0 to x3 that the loop below writes into `Va`, so the two must
    // change together. With every start value at 1 the delicate terms are defined at the start:
    // x0^6 is 1 and Ln(x1+x2) is Ln(2).
    const char* formulas[] = {"10*x0 + x1 + x2 + x3 - 20 + sin(x0)^2 + cos(x1)^2",
                              "x0 + 20*x1 + x2 + x3 - 48 + 1/(x0^6)",
                              "(x0+x1)^2 + 30*x2 + x3 - 97 + Ln(x0) + Ln(x1+x2)",
                              "x0 + x1 + x2 + 40*x3 -166 + x0*x0"};
    for (int k = 1; k <= 4; ++k) {
        Va->SetCells(0, k, "x" + std::to_string(k - 1));
        Va->SetCells(1, k, "1");
        fu->SetCells(1, k, formulas[k - 1]);
    }
    It->SetCells(0, 0, U("Solução:"));
    It->SetCells(1, 0, "Valores");
    // Copies the names out of `Va`, so it has to come after the loop that fills them in.
    SetNameColumn(It, Va, 4);
    Memo1->Clear();
}

// Fits the grids to the count in `SE1`. A count under 2 gives a message and returns the focus with
// the grids untouched. Otherwise the value column of `It` is emptied, so leaving `Va` also removes
// a solution on display.
void TfrmBrown::SE1Exit()
{
    if (SE1->Value() < 2) {
        ShowMessage(U(kTooFewVariables));
        SE1->setFocus();
        return;
    }
    const long long n = RoundToInt64(SE1->Value());
    // Both limits are tested on the 64-bit count, before it is narrowed to int and before a grid
    // is resized.
    CheckTableCells(2, n + 1);
    brown::RefuseOversizedSystem(n);
    const int m = static_cast<int>(n);
    for (TStringGrid* g : {Va, fu, It}) {
        g->setEnabled(true);
        g->SetColCount(2);
        g->SetRowCount(m + 1);
        g->SetCurrent(1, 1);
    }
    Va->SetOption(goEditing, true);
    fu->SetOption(goEditing, true);
    SetVariableHeaders(Va);
    SetFunctionRows(fu, m);
    It->SetCells(0, 0, U("Solução:"));
    It->SetCells(1, 0, "Valores");
    SetNameColumn(It, Va, m);
}

// Runs the whole solution inside `RunCalculation`: lock the inputs, read and compile them,
// iterate, then report.
void TfrmBrown::CalculaClick()
{
    RunCalculation([this] {
        const long long degree = RoundToInt64(SE1->Value());
        // Returns without a message, and before anything is locked, so there is nothing to
        // restore.
        if (degree < 2 || !(IterMax->Value() > 1)) return;
        // Registered before the inputs are locked, so the unlocking is already in place if a size
        // check, a name or a formula throws further down.
        AtRunEnd([this] {
            Va->SetOption(goEditing, true);
            fu->SetOption(goEditing, true);
            for (QWidget* c : std::initializer_list<QWidget*>{SE1, IterMax, precisao, cBPasso})
                c->setEnabled(true);
        });
        CheckTableCells(2, degree + 1);
        brown::RefuseOversizedSystem(degree);
        const int n = static_cast<int>(degree);
        Va->SetOption(goEditing, false);
        fu->SetOption(goEditing, false);
        for (QWidget* c : std::initializer_list<QWidget*>{SE1, IterMax, precisao, cBPasso}) c->setEnabled(false);
        Memo1->Clear();
        LStatus->SetCaption(U("Etapa: Inicio"));
        // Covers a count changed without leaving its field, when `SE1Exit` has not yet sized `It`.
        // The table only grows here.
        if (It->RowCount() < n + 1) It->SetRowCount(n + 1);
        SetNameColumn(It, Va, n);
        const long long limit = RoundToInt64(IterMax->Value());
        const Extended E = precisao->Value();
        const bool protocol = cBPasso->Checked();

        const std::vector<Extended> start = StartValues(Va, n);
        const std::vector<std::string> names = CheckedNames(Va, n);
        // The parser is given the addresses of these elements, so the vector gets its full size
        // first and must not reallocate while the parser is in use.
        std::vector<Extended> current(static_cast<size_t>(n), 0);
        auto parser = std::make_unique<TExpressionParser>();
        parser->ClearExpressions();
        parser->Optimize = true;
        for (int k = 0; k < n; ++k) parser->DefineVariable(names[static_cast<size_t>(k)], &current[static_cast<size_t>(k)]);
        std::vector<int> index(static_cast<size_t>(n), -1);
        // Compiled after the variables are defined, since the formulas refer to them. Row 1 of
        // `fu` goes to index[0], which matches the zero-based k the solver's callback receives.
        for (int k = 1; k <= n; ++k) index[static_cast<size_t>(k - 1)] = CompileCell(*parser, fu, 1, k);
        LStatus->SetCaption(U("Etapa: Em Processamento."));

        TExpressionParser& p = *parser;
        // The first callback evaluates function k at the point currently held in `current`; the
        // second appends a line of text to the memo.
        const brown::BrownResult r = brown::BrownMethod(
            current, start, protocol, limit, E,
            [&](int k) { return p.EvaluateExpression(index[static_cast<size_t>(k)]); },
            [this](const std::string& l) { Memo1->Add(QString::fromStdString(l)); });
        if (r.Code == 0) {
            const QString countText = U("Número de Iterações:") + QString::number(r.Iteration) + U(".");
            Memo1->Add(countText);
            Memo1->Add(U("Solução Encontrada."));
            LStatus->SetCaption(countText + U(" Fim."));
            // Filled only for code 0. After any other code the value column stays empty, as
            // `SetNameColumn` left it.
            for (int k = 1; k <= n; ++k) {
                It->SetCells(0, k, Va->Cells(0, k));
                It->SetCells(1, k, FormataNumero(current[static_cast<size_t>(k - 1)]));
            }
        } else {
            Memo1->Add(r.Code == 1 ? U("Muitas Iterações.") : U("Sistema Linearizado Singular."));
            Memo1->Add(U("Sem Solução."));
            LStatus->SetCaption(U("Sem Solução. Erro."));
        }
    });
}
