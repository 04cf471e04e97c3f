/*
 * Tabulates a formula typed by the user at evenly spaced values of x and works out the sum and the
 * product of its values. The constructor lays out the fields, the result grid and the two total
 * labels, and leaves them in their starting state. CalculaClick then checks the input, hands the
 * formula to a parser and walks the points one by one. The parser reads x through the address of
 * the member x_, so each point must be stored there before the formula is evaluated. Parado is the
 * shared stop flag: the loop tests it before each point, and a stopped run shows no totals.
 */
#include "shell/UTabelaFun.h"
#include "parser/ParseExpr.h"
#include "numeric/FaultGuard.h"
#include "platform/FloatFaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Fonts.h"
#include "numeric/NumberFormat.h"
#include <charconv>
#include <string>

namespace {

const char* const kSomatorio = "Valor do Somatório:";
const char* const kProdutorio = "Valor do Produtório:";

// "  i = <i> - " (two leading blanks), or with one leading blank.
std::string_view RotuloLinha(char* buf, size_t size, long long i, bool umBranco)
{
    char* p = buf;
    const char* cabeca = umBranco ? " i = " : "  i = ";
    while (*cabeca) *p++ = *cabeca++;
    // Three bytes are held back for the closing " - ". The longest label takes 6 + 20 + 3 = 29
    // bytes, so the callers' 48-byte buffers suffice; a much smaller one would be overrun, since
    // the prefix is copied unchecked.
    p = std::to_chars(p, buf + size - 3, i).ptr;
    *p++ = ' ';
    *p++ = '-';
    *p++ = ' ';
    // The view points into the caller's buffer and has no terminating zero; the next label written
    // to the same buffer changes its text.
    return std::string_view(buf, static_cast<size_t>(p - buf));
}

} // namespace

TfrmTabelaFun::TfrmTabelaFun(QWidget* parent) : TMethodWindow(WindowShape{}, parent)
{
    setObjectName(QStringLiteral("frmTabelaFun"));
    setWindowTitle(QStringLiteral("Tabela a Função Dada e Calcula o Somatório e Produtório de y(x)"));
    SetHelpContext(1050);
    SetClientSize(679, 415);
    QWidget* p = TabPrincipal;

    GroupBox1 = MakeGroup(p, QStringLiteral("Entre com os &Valores:"), QRect(8, 6, 264, 128), "GroupBox1");
    SetControlHint(GroupBox1, QStringLiteral("Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
                                             "Basta entrar com 3 valores, o quarto é calculado automáticamente."));
    SetControlShowHint(GroupBox1, true);
    MakeLabel(GroupBox1, QStringLiteral("X inicial:"), QRect(10, 22, 110, 18), "Label1");
    xi = MakeRealField(GroupBox1, "xi", QRect(128, 20, 126, 21));
    MakeLabel(GroupBox1, QStringLiteral("X final:"), QRect(10, 48, 110, 18), "Label2");
    xf = MakeRealField(GroupBox1, "xf", QRect(128, 46, 126, 21));
    SetControlHint(xf, QStringLiteral("Entre com X final.\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlShowHint(xf, true);
    MakeLabel(GroupBox1, QStringLiteral("Número de Pontos:"), QRect(10, 74, 110, 18), "Label3");
    n = MakeIntegerField(GroupBox1, "n", QRect(128, 72, 126, 21));
    MakeLabel(GroupBox1, QStringLiteral("Passo(h):"), QRect(10, 100, 110, 18), "Label4");
    h = MakeRealField(GroupBox1, "h", QRect(128, 98, 126, 21));
    SetControlHint(h, QStringLiteral("Acréscimo de X. (Delta X).\r\n"
                                     "h = ( Xfinal  -  Xinicial)  /  ( número de pontos  -  1)."));
    SetControlShowHint(h, true);

    MakeLabel(p, QStringLiteral("y = f(x) :"), QRect(8, 144, 60, 18), "Label5");
    funcao = MakeFormulaField(p, "funcao", QRect(70, 142, 202, 21), QStringLiteral("X * X + 2"));

    Calcula->setGeometry(8, 172, 128, 26);
    Novo->setGeometry(144, 172, 128, 26);
    Grafico->setGeometry(8, 204, 128, 26);
    Sair->setGeometry(144, 204, 128, 26);

    GroupBox2 = MakeGroup(p, QStringLiteral("Item a ser executado:"), QRect(8, 236, 264, 44), "GroupBox2");
    CbTabela = MakeCheckBox(GroupBox2, "CbTabela", QStringLiteral("Tabela a Função"), QRect(10, 18, 200, 18), true);

    d = MakeResultGrid(p, "d", QRect(280, 6, 383, 290));
    d->SetColCount(3);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goRowMoving | goColMoving
                  | goTabs);

    auto simbolo = [p](const char* letra, const char* nome, QRect g) {
        auto* l = new TLabel(QString::fromLatin1(letra), p);
        l->setObjectName(QString::fromLatin1(nome));
        // In the Symbol font the letters S and P appear as the Greek capitals sigma and pi, the
        // signs for sum and product.
        l->setFont(MakeFont(QStringLiteral("Symbol"), -21));
        l->setGeometry(g);
    };
    simbolo("S", "Label6", QRect(8, 300, 22, 26));
    MakeLabel(p, QStringLiteral("f(x)"), QRect(30, 308, 30, 16), "Label7");
    somatorio = MakeResultLabel(p, "somatorio", QString::fromUtf8(kSomatorio), QRect(66, 308, 600, 16));
    simbolo("P", "Label8", QRect(8, 332, 22, 26));
    MakeLabel(p, QStringLiteral("f(x)"), QRect(30, 340, 30, 16), "Label9");
    Produtorio = MakeResultLabel(p, "Produtorio", QString::fromUtf8(kProdutorio), QRect(66, 340, 600, 16));

    // The window's own defaults.
    CbTabela->SetChecked(true);
    CbTabela->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, h, n, funcao}) w->setEnabled(true);
    funcao->SetReadOnly(false);
    for (TRxCalcEdit* f : {xi, xf, n, h}) f->SetValue(0);
    funcao->SetText(QStringLiteral("X * X + 2"));
    // One heading row plus five empty rows labelled 1 to 5, as a placeholder until the first
    // calculation resizes the grid.
    d->SetRowCount(6);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Pontos:");
    d->SetCells(1, 0, "  Xi = ");
    d->SetCells(2, 0, "  Yi = F(Xi) = ");
    char buf[48];
    for (int r = 1; r <= 5; ++r) {
        d->SetCells(0, r, RotuloLinha(buf, sizeof buf, r, true));
        d->SetCells(1, r, "");
        d->SetCells(2, r, "");
    }
    Produtorio->SetCaption(QString::fromUtf8(kProdutorio));
    somatorio->SetCaption(QString::fromUtf8(kSomatorio));
    Calcula->setEnabled(true);
    // There is nothing to plot yet; CalculaClick enables both plotting controls at the end of a
    // run.
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

void TfrmTabelaFun::CalculaClick()
{
    RunCalculation([this] {
        // Both checks come before anything is cleared, so rejected input leaves the previous table
        // and totals on display.
        if (!ApplyFourValues(TVarianteQuatroValores::V1, xi, xf, n, h)) return;
        if (FormulaEmpty(funcao)) return;

        TExpressionParser& parser = NewParser();
        for (int c = 0; c <= 2; ++c) d->SetColWidths(c, d->DefaultColWidth());
        // The captions go back to their bare text first, so a total that faults, or a run that is
        // stopped, cannot leave an old number beside the new table.
        somatorio->SetCaption(QString::fromUtf8(kSomatorio));
        Produtorio->SetCaption(QString::fromUtf8(kProdutorio));
        // The neutral values of addition and multiplication, so the first point needs no special
        // case.
        Extended soma = 0, produto = 1;
        bool falhaSoma = false, falhaProduto = false;
        const long long N = RoundToInt64(n->Value());

        char buf[48];
        d->SetRowCount(2);
        d->SetCurrent(1, 1);
        d->SetCells(0, 1, RotuloLinha(buf, sizeof buf, 1, false));
        d->SetCells(1, 1, "");
        d->SetCells(2, 1, "");

        // The parser is given the address, not a value: assigning x_ in the loop is all it takes
        // to move the formula to the next point.
        parser.DefineVariable("x", &x_);
        const int formula = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        Parado = false;
        // The step and both ends are read once before the loop, because messages are processed
        // during it and the points must not shift if a field changes.
        const Extended passo = h->Value();
        const Extended x0 = xi->Value();
        const Extended x1 = xf->Value();
        const bool tabela = CbTabela->Checked();

        long long i = 1;
        while (i <= N && !Parado) {
            // Each x is computed from its index rather than by repeated adding, so rounding errors
            // do not pile up. The last point takes X final itself: with X inicial 0, step 0.1 and
            // 11 points, i = 4 gives 0 + 3 * 0.1, while i = 11 gives exactly the value in the
            // field.
            x_ = i == N ? x1 : x0 + static_cast<Extended>(i - 1) * passo;
            const Extended y = parser.EvaluateExpression(formula);
            if (tabela) {
                const int r = static_cast<int>(i);
                // Row 0 holds the headings, so point i goes to row i and the grid needs i + 1
                // rows.
                d->SetRowCount(r + 1);
                d->SetCells(0, r, RotuloLinha(buf, sizeof buf, i, false));
                d->SetCells(1, r, FormataNumero(x_));
                d->SetCells(2, r, FormataNumero(y));
            }
            // Each total keeps going until its own arithmetic faults; the
            // fault then only leaves that total out.
            Extended t;
            // The result goes to t first, so a failed step leaves soma untouched, and the flag
            // then skips the remaining additions.
            if (!falhaSoma) {
                if (faultguard::TryStep([&] { return soma + y; }, t)) soma = t;
                else falhaSoma = true;
            }
            // The flags are separate because a product outgrows the number range long before a sum
            // does: a thousand values of 1000 add up to 10^6 but multiply to 10^3000.
            if (!falhaProduto) {
                if (faultguard::TryStep([&] { return produto * y; }, t)) produto = t;
                else falhaProduto = true;
            }
            ++i;
            // The counter has already advanced, so the first pause comes after 1023 points.
            // Processing messages here lets a stop request reach Parado before the loop tests it
            // again; doing so at every point would slow long tables.
            if (i % 1024 == 0) {
                if (OnCadencia) OnCadencia(i);
                Application::ProcessMessages();
            }
        }
        faultguard::Discard();

        // Only a completed run is sure to have reached row N, so the two end values are not
        // rewritten after a stop.
        if (!Parado && tabela) {
            d->SetCells(1, 1, FormataNumero(xi->Value()));
            d->SetCells(1, static_cast<int>(N), FormataNumero(xf->Value()));
        }
        if (!Parado) {
            if (!falhaSoma)
                somatorio->SetCaption(QString::fromUtf8(kSomatorio) + QStringLiteral("  ")
                                      + QString::fromStdString(FormataNumero(soma)));
            if (!falhaProduto)
                Produtorio->SetCaption(QString::fromUtf8(kProdutorio) + QStringLiteral("  ")
                                       + QString::fromStdString(FormataNumero(produto)));
        }
        // Outside the test of Parado, so the rows of a stopped run can be plotted too.
        d->setEnabled(true);
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
    });
}
