/*
 * Lays out the window for a Taylor series whose derivatives are typed as formulas, and acts as the
 * function source of its TaylorFunctionsRun. At the first press of a run BeginPress cleans the
 * formulas, lets the run prepare itself and then compiles them in a parser bound by pointer to the
 * run's current x, y and derivative values. The run gets each derivative through Evaluate, which
 * reads whatever those variables hold at that moment. The run's storage must therefore stay in
 * place as long as the parser is in use.
 */
#include "methods/equations/UTaylorExpansaoFun.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "numeric/FormulaCleaner.h"

TfrmTaylorExpansaoFun::TfrmTaylorExpansaoFun(QWidget* parent) : TaylorSeriesWindow("TaylorFun", parent)
{
    setObjectName(QStringLiteral("frmTaylorExpansaoFun"));
    setWindowTitle(U("Equações Diferenciais Ordinárias de Primeira Ordem - Método por Série de Taylor y'=f(x,y)"));
    SetHelpContext(170);
    SetClientSize(674, 423);
    QWidget* p = MainTab;

    MakeStartFields(QRect(8, 4, 658, 186), "Ordem das Funções Derivadas Conhecidas:", QRect(322, 22, 240, 18),
                    QRect(566, 20, 84, 21));
    MakeDerivativeGrid(QRect(10, 46, 640, 114));
    y->SetColCount(2);
    y->SetFixedCols(1);
    y->SetFixedRows(1);
    y->SetColWidths(0, 120);
    y->SetColWidths(1, 500);
    y->SetOptions(DefaultGridOptions | goEditing | goTabs | goRangeSelect | goRowSizing | goColSizing
                  | goRowMoving | goColMoving);
    // Formulas: the formula key filter, no number check.
    y->OnKeyPress = [](TStringGrid*, QChar& k) { FiltraTeclaExpressao(k); };
    y->OnSetEditText = nullptr;
    y->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        DesenhaCelula(g, c, r, rc, st, pt, QColor(), false);
    };
    SetControlHint(y, FormulaHint());
    SetControlShowHint(y, true);

    MakeStepFields(162, 166, 70);
    CBOrigem = MakeCheckBox(GB, "CBOrigem", U("Derivadas só na Origem"), QRect(352, 162, 148, 20), true);
    // A change of the method starts a new run at the next press.
    connect(CBOrigem, &QCheckBox::toggled, this, [this] { ResetRun(); });
    MakeStepBox(GB, QRect(502, 162, 152, 20));

    MakeRunGrid(p, QRect(8, 214, 560, 140), {"Iteração", "  X = ", "  Y = "}, "  0  ");
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    MakeLowerPart(194, 146);

    sink_ = std::make_unique<GridTableSink>(d);
    // DerivativeFunctions is a private base, so the conversion has to be made here, inside the
    // class; make_unique could not make it from *this.
    DerivativeFunctions& functions = *this;
    run_ = std::make_unique<TaylorFunctionsRun>(functions, *sink_);

    // Defaults.
    ApplyCreationDefaults();
}

TfrmTaylorExpansaoFun::~TfrmTaylorExpansaoFun() = default;

void TfrmTaylorExpansaoFun::ndExit()
{
    // The result grid takes three columns more than the order, for the iteration, X and Y, and the
    // formula grid one row more, for its header. Order 2 gives 5 columns and 3 rows. Cutting the
    // result grid to two rows drops the points tabulated so far, and row 1 is blanked except for
    // its label.
    const int k = Order();
    d->SetColCount(k + 3);
    d->SetRowCount(2);
    d->SetCells(0, 0, U("Iteração"));
    d->SetCells(1, 0, U("  X = "));
    d->SetCells(2, 0, U("  Y = "));
    for (int j = 1; j <= k; ++j) d->SetCells(2 + j, 0, U("  DY") + QString::number(j) + U(" = "));
    d->SetCells(0, 1, U("  0  "));
    for (int c = 1; c < d->ColCount(); ++c) d->SetCells(c, 1, QString());
    y->SetRowCount(k + 1);
    y->SetCells(0, 0, U("Ordem da Derivada:"));
    y->SetCells(1, 0, U("Funções de Derivadas f(X, Y, DY1, DY2, DY3, DY4, DY5, ...):"));
    for (int j = 1; j <= k; ++j)
        y->SetCells(0, j, U("Derivada ") + QString::number(j) + U(".a)  DY") + QString::number(j) + U(" = "));
}

void TfrmTaylorExpansaoFun::ReadFields()
{
    fields_.Xo = xi->Value();
    fields_.Yo = yi->Value();
    fields_.h = h->Value();
    fields_.n = n->Value();
    // BeginPress and Pass work from this copy and not from the check box itself.
    atOriginOnly_ = CBOrigem->Checked();
}

void TfrmTaylorExpansaoFun::BeginPress()
{
    TaylorSeriesWindow::BeginPress();
    // A run already under way keeps its parser and its polynomial text; edited formulas are picked
    // up only by a press that finds the counter at zero.
    if (run_->NumIteracao != 0) return;
    // An order typed but not yet applied to the grids is applied first.
    const int k = Order();
    // Both grids depend on the order, so a mismatch in either one rebuilds the two together.
    if (d->ColCount() != k + 3 || y->RowCount() != k + 1) ndExit();
    std::vector<std::string> formulaTexts;
    for (int j = 1; j <= k; ++j) {
        std::string t = LimpaExpressao(y->CellUtf8(1, j));
        // A formula left blank stands for a derivative that is zero everywhere.
        if (t.empty()) t = "0";
        formulaTexts.push_back(t);
    }
    Memo1->Clear();
    if (run_->BeginPress(fields_, k)) {
        // Compile takes the addresses of the derivative values, so the vector must already hold
        // one element per formula and must not be reallocated afterwards. It also comes before
        // StartValues because Evaluate cannot work without the parser made here.
        Compile(&run_->XAtual, &run_->YAtual, formulaTexts, run_->DerivativeValues());
        run_->StartValues();
    }
    if (atOriginOnly_) {
        Memo1->setEnabled(true);
        Memo1->Clear();
        Memo1->Add(QString::fromStdString(run_->PolynomialText(NumberFormat::Current())));
    }
}

void TfrmTaylorExpansaoFun::Compile(Extended* x, Extended* yv, const std::vector<std::string>& texts,
                                    std::vector<Extended>& values)
{
    runParser_.reset();
    runParser_ = std::make_unique<TExpressionParser>();
    runParser_->Optimize = true;
    runParser_->ClearExpressions();
    runParser_->DefineVariable("x", x);
    runParser_->DefineVariable("y", yv);
    indices_.assign(texts.size(), -1);
    for (size_t k = 0; k < texts.size(); ++k) {
        indices_[k] = runParser_->AddExpression(texts[k]);
        // The name is defined only after its own formula has been added: when the formula for dy3
        // goes in, x, y, dy1 and dy2 are known, but not dy3.
        runParser_->DefineVariable("dy" + std::to_string(k + 1), &values[k]);
    }
}

Extended TfrmTaylorExpansaoFun::Evaluate(int k)
{
    // Orders count from 1 and indices_ from 0. The result is only returned, not stored: a formula
    // that uses dy1 reads it from the bound vector, so the caller has to put it there before
    // asking for a higher order.
    return runParser_->EvaluateExpression(indices_[static_cast<size_t>(k - 1)]);
}
