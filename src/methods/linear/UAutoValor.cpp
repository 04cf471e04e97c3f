/*
 * Builds the window for the real eigenvalue problem and runs one calculation per click. The click
 * reads the grid AA into a matrix counted from 0, lets eigen compute in it, and checks the
 * eigenpairs against an untouched copy before filling A1. The kernel's trace collects in a bounded
 * log that is moved to Memo1 at cadence points and when the kernel ends, even by an exception.
 * Leaving the order field lays out both grids anew, which also blanks the results of an earlier
 * run.
 */
#include "methods/linear/UAutoValor.h"
#include "platform/ui/QtText.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"

using namespace linear;

namespace {

const QString kDashes(62, QLatin1Char('-'));

}  // namespace

TfrmAutoValor::TfrmAutoValor(QWidget* parent) : EigenWindow(parent)
{
    setObjectName(QStringLiteral("frmAutoValor"));
    setWindowTitle(U("Autovalores e Autovetores de uma Matriz Real pelo Algoritmo QR"));
    SetHelpContext(180);
    SetClientSize(784, 413);
    QWidget* p = MainTab;

    SpinEdit1 = MakeOrder(p, "SpinEdit1",
                          U("O Autovalor e os Autovetores só são definido para matriz quadrada.\r\n"
                            "Número de linhas igual ao número de colunas."));
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    cBNorm = MakeCheckBox(p, "cBNorm", U("Normaliza os Autovetores"), QRect(190, 2, 200, 16), true);
    cbDebug = MakeCheckBox(p, "cbDebug", U("Mostra Processamento"), QRect(190, 18, 200, 16), true);
    PlaceButtons(6);
    MakeInput(p, 38, QRect(8, 54, 350, 210));
    MakeLabel(p, U("Resultado:"), QRect(366, 38, 200, 16), "Label3");
    A1 = MakeMatrixGrid(p, "A1", QRect(366, 54, 410, 210), false);
    MakeLabel(p, U("Processo de Calculo:"), QRect(8, 268, 120, 16), "Label4");
    LStatus = MakeLabel(p, U("Início"), QRect(130, 268, 160, 16), "LStatus");
    LErro = MakeLabel(p, U("Teste do Resultado (Deve ser próximo de zero):"), QRect(296, 268, 480, 16), "LErro");
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(4, 286, 772, 121);
    Memo1->setFont(MakeFont(QStringLiteral("Courier New"), -9));
    Memo1->SetReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    SetControlHint(Memo1, U("Operações Realizadas (Passo a Passo)."));
    SetControlShowHint(Memo1, true);

    // Creation.
    LayoutInput(5);
    Memo1->Clear();
    // Cells are addressed column first, then row; row 0 and column 0 belong to the headers.
    for (int k = 1; k <= 5; ++k)
        for (int r = 1; r <= 5; ++r) AA->SetCells(k, r, "");
    AA->setEnabled(true);
    LayoutResult(5);
    A1->setEnabled(false);
    LStatus->SetCaption(U("Início"));
    Btn1->setEnabled(true);
}

// The extra row and column hold the headers. Editing is switched on again here because a
// calculation switches it off.
void TfrmAutoValor::LayoutInput(int n)
{
    AA->SetSize(n + 1, n + 1);
    WriteHeaders(AA, U("Matriz"));
    AA->SetOption(goEditing, true);
}

// Below the header row come n rows of vector components and then four summary rows. For n = 5 the
// grid is 6 columns by 10 rows: components in rows 1 to 5, the eigenvalue in row 6, its real and
// imaginary parts in rows 7 and 8, the iteration count in row 9.
void TfrmAutoValor::LayoutResult(int n)
{
    A1->SetSize(n + 1, n + 5);
    A1->SetCells(0, 0, U("Autovetores:"));
    for (int c = 1; c <= n; ++c) A1->SetCells(c, 0, U("AutoVetor ") + QString::number(c));
    for (int r = 1; r <= n; ++r) A1->SetCells(0, r, U("Linha ") + QString::number(r));
    A1->SetCells(0, n + 1, U("AutoValor:"));
    A1->SetCells(0, n + 2, U("Parte Real:"));
    A1->SetCells(0, n + 3, U("Imaginária (i):"));
    A1->SetCells(0, n + 4, U("Iterações:"));
    // Blanks the summary rows too, so that numbers of an earlier run do not stay under the new
    // headers.
    for (int r = 1; r <= n + 4; ++r)
        for (int c = 1; c <= n; ++c) A1->SetCells(c, r, "");
    DefaultSizes(A1, false);
}

void TfrmAutoValor::SpinEdit1Exit()
{
    if (RefusedOrder(SpinEdit1)) return;
    const long long n = FieldOrder(SpinEdit1);
    // The test uses the size of A1, the taller grid (n + 5 rows against n + 1 for AA), so it
    // covers both. It is done in long long, before the casts to int below, and a refusal leaves
    // both grids as they were.
    if (!SizeFits(n + 1, n + 5)) {
        SpinEdit1->setFocus();
        return;
    }
    AA->setEnabled(true);
    A1->setEnabled(true);
    A1->SetOption(goEditing, false);
    Memo1->setEnabled(true);
    LayoutInput(static_cast<int>(n));
    Btn1->setEnabled(true);
    LayoutResult(static_cast<int>(n));
    LStatus->SetCaption(U("Início"));
}

void TfrmAutoValor::Btn1Click()
{
    Frame(
        Btn1,
        [this] {
            LErro->SetCaption(U("Teste do Resultado (Deve ser próximo de zero):"));
            LStatus->SetCaption(U("Início"));
            // The input is locked before it is read, so the cells on display stay those the result
            // belongs to.
            AA->setEnabled(false);
            A1->setEnabled(false);
            AA->SetOption(goEditing, false);
            Memo1->Clear();
            const bool normaliza = cBNorm->Checked();
            Memo1->Add(U(" Autovalores e Autovetores pelo Algoritmo QR"));
            Memo1->Add(kDashes);
            const long long order = FieldOrder(SpinEdit1);
            // An order below 1 skips the calculation: the memo then holds just the title and two
            // dashed lines.
            if (order >= 1) {
                if (!SizeFits(order + 1, order + 5)) return;
                const int n = static_cast<int>(order);
                // The arrays have one spare row, column or entry; this method works with indices 0
                // to n - 1, so cell (1, 1) of AA goes to work(0, 0).
                Matrix work(n + 1, n + 1), eivec(n + 1, n + 1);
                Real_Vector wr(static_cast<size_t>(n) + 1), wi(static_cast<size_t>(n) + 1);
                Integer_Vector cnt(static_cast<size_t>(n) + 1);
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j) work(i, j) = ReadCell(AA, j + 1, i + 1);
                // The residual needs the matrix as it was typed, whatever eigen leaves in work.
                const Matrix input = work;
                BoundedLog log(cbDebug->Checked(), MaxLogChars);
                // The trace written so far reaches the memo at every cadence
                // point and when the kernel ends.
                auto flush = [this, &log] {
                    for (const std::string& l : log.Take()) Memo1->Add(U(l));
                };
                // The counter lives in the closure, so OnStep receives 1, 2, 3 and so on, starting
                // again with the next click. The flush comes first, so that the memo is up to date
                // when OnStep runs.
                WindowRun hook(*this, [this, flush, pumps = 0](long long) mutable {
                    flush();
                    if (OnStep) OnStep(++pumps);
                });
                int rc = 0;
                // A stop leaves the body before its last line, so the closing dashes are supplied
                // here.
                ShowStopAs([this] { Memo1->Add(kDashes); });
                try {
                    eigen(true, normaliza, n, work, eivec, wr, wi, cnt, rc, log, hook, IterationLimit);
                } catch (...) {
                    // The log is local to this body: lines not yet moved to the memo would be lost
                    // once the exception leaves it.
                    flush();
                    throw;
                }
                flush();
                // With a nonzero rc neither the residual nor the result grid is written; the memo
                // and the status carry the error.
                if (rc != 0) {
                    Memo1->Add(U(" Erro no Cálculo do Autovalor, rc=") + QString::number(rc));
                    LStatus->SetCaption(U("Erro no Cálculo."));
                } else {
                    const Extended s = EigenResidual(n, input, eivec, wr, wi);
                    Memo1->Add(U(" Checagem do Resultado = ") + U(FormataNumero(s)));
                    Memo1->Add(U(" Soma da Norma da Matriz*AutoVetor - AutoValor*AutoVetor"));
                    Memo1->Add(U(" (Deve ser aproximadamente 0)."));
                    LErro->SetCaption(U("Teste do Resultado (Deve ser próximo de zero):") + U(FormataNumero(s)));
                    // Sizes and blanks A1 for the order just computed, so it must come before the
                    // cells are filled.
                    LayoutResult(n);
                    const NumberFormat format = NumberFormat::Current();
                    // Column c of eivec is shown as vector c, with its component p in row p.
                    for (int p = 1; p <= n; ++p)
                        for (int c = 1; c <= n; ++c) A1->SetCells(c, p, FormataNumero(eivec(p - 1, c - 1)));
                    for (int c = 1; c <= n; ++c) {
                        // The eigenvalue appears three times under its vector: as one text, then
                        // split into real and imaginary parts.
                        const Extended a = wr[static_cast<size_t>(c) - 1], b = wi[static_cast<size_t>(c) - 1];
                        A1->SetCells(c, n + 1, EigenvalueText(a, b, format));
                        A1->SetCells(c, n + 2, FormataNumero(a));
                        A1->SetCells(c, n + 3, FormataNumero(b));
                        A1->SetCells(c, n + 4, std::to_string(cnt[static_cast<size_t>(c) - 1]));
                    }
                    LStatus->SetCaption(U("Terminado"));
                }
            }
            Memo1->Add(kDashes);
        },
        [this] {
            Memo1->setEnabled(true);
            GiveBackGrids();
        });
}
