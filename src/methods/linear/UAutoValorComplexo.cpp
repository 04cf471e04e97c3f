/*
 * Runs the eigenvalue window for complex matrices, where one matrix column takes two grid columns,
 * real part then imaginary part. Build sizes and labels both grids from the order field; the
 * constructor, the exit of the field and the click all go through it. A click copies the cells
 * into separate real and imaginary arrays counted from 1, calls AutoValoresComplexos, and writes
 * the vectors back in the same paired layout with the eigenvalues in the last row.
 */
#include "methods/linear/UAutoValorComplexo.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"

using namespace linear;

namespace {

// Column headers of the paired grids: "Coluna:" and the matrix column over
// both parts, "Real" and "Imaginária" under them.
void ComplexHeaders(TStringGrid* g, const QString& corner, int n)
{
    g->SetCells(0, 0, corner);
    g->SetCells(0, 1, U("Partes(A+Bi):"));
    // Grid columns 1 and 2 give (c + 1) / 2 = 1, columns 3 and 4 give 2; the odd one of a pair is
    // the real part.
    for (int c = 1; c <= 2 * n; ++c) {
        g->SetCells(c, 0, U("Coluna:") + QString::number((c + 1) / 2));
        g->SetCells(c, 1, c % 2 == 1 ? U("Real") : U("Imaginária"));
    }
    for (int r = 2; r <= n + 1; ++r) g->SetCells(0, r, U("Linha:") + QString::number(r - 1));
}

}  // namespace

TfrmAutoValorComplexo::TfrmAutoValorComplexo(QWidget* parent) : EigenWindow(parent)
{
    setObjectName(QStringLiteral("frmAutoValorComplexo"));
    setWindowTitle(U("AutoValores e Autovetores de uma Matriz Complexa pelo Algoritmo QR"));
    SetHelpContext(180);
    SetClientSize(724, 413);
    QWidget* p = MainTab;
    SEn = MakeOrder(p, "SEn",
                    U("O AutoValorComplexo e os Autovetores só são definido para matriz quadrada.\r\n"
                      "Número de linhas igual ao número de colunas."));
    SEn->OnExit = [this](QObject*) { Guarded([this] { SEnExit(); }); };
    LStatus = MakeLabel(p, U("Início"), QRect(184, 10, 200, 16), "LStatus");
    PlaceButtons(4);
    MakeInput(p, 34, QRect(2, 50, 719, 172));
    // Two fixed rows, because ComplexHeaders fills rows 0 and 1.
    AA->SetFixedRows(2);
    A1 = MakeMatrixGrid(p, "A1", QRect(2, 226, 719, 180), false);
    A1->SetFixedRows(2);
    A1->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        A1DrawCell(g, c, r, rc, st, pt);
    };

    // Creation: order 5, the example matrix (every imaginary part 1).
    Build();
    // Data starts at row 2 in both grids; in A1 this loop also blanks the eigenvalue row.
    for (TStringGrid* g : {AA, A1})
        for (int r = 2; r < g->RowCount(); ++r)
            for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, r, "");
    LStatus->SetCaption(U("Início"));
    Btn1->setEnabled(true);
    const Extended re[5][5] = {{1, 5, 3, -7, 12}, {2, 4, 7, 3, -1}, {3, 7, 10, 8, 4},
                               {-7, 3, 8, -0.75L, -9}, {12, -1, 4, -9, 10}};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Here i and j count from 0, so the entry 5 at i = 0, j = 1 goes to column 3 of row 2
            // and its imaginary part 1 to column 4.
            AA->SetCells(2 * j + 1, i + 2, FormataNumero(re[i][j]));
            AA->SetCells(2 * j + 2, i + 2, FormataNumero(1));
        }
}

// Returns false, with nothing changed, when the order does not fit. It must not blank the data
// cells of AA: Btn1Click calls it just before reading the matrix typed there.
bool TfrmAutoValorComplexo::Build()
{
    const long long n = FieldOrder(SEn);
    // Measured on A1, which has one row more than AA for the eigenvalues: order 5 needs 11 columns
    // and 8 rows.
    if (!SizeFits(2 * n + 1, n + 3)) return false;
    const int k = static_cast<int>(n);
    AA->SetSize(2 * k + 1, k + 2);
    AA->SetOption(goEditing, true);
    A1->SetOption(goEditing, false);
    AA->setEnabled(true);
    A1->setEnabled(true);
    ComplexHeaders(AA, U("Matriz"), k);
    DefaultSizes(AA, false);
    A1->SetSize(2 * k + 1, k + 3);
    ComplexHeaders(A1, U("Autovetores:"), k);
    A1->SetCells(0, k + 2, U("AutoValor:"));
    DefaultSizes(A1, false);
    return true;
}

void TfrmAutoValorComplexo::SEnExit()
{
    if (RefusedOrder(SEn)) return;
    if (!Build()) SEn->setFocus();
}

void TfrmAutoValorComplexo::Btn1Click()
{
    // The grids follow the field's order first, as leaving it would.
    if (RefusedOrder(SEn)) return;
    if (!Build()) return;
    Frame(
        Btn1,
        [this] {
            LStatus->SetCaption(U("Início"));
            for (TStringGrid* g : {AA, A1}) {
                g->setEnabled(false);
                g->SetOption(goEditing, false);
            }
            const int n = static_cast<int>(FieldOrder(SEn));
            // Index 0 of these arrays is not used here; the extra row, column and entry make room
            // for indices 1 to n.
            pMAT ar(n + 1, n + 1), ai(n + 1, n + 1), zr(n + 1, n + 1), zi(n + 1, n + 1);
            pVEC wr(static_cast<size_t>(n) + 1, 0), wi(static_cast<size_t>(n) + 1, 0),
                scale(static_cast<size_t>(n) + 1, 0);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    // The entry in row 2, column 3 of the matrix comes from grid row 3, columns 5
                    // and 6.
                    ar(i, j) = ReadCell(AA, 2 * j - 1, i + 1);
                    ai(i, j) = ReadCell(AA, 2 * j, i + 1);
                }
            WindowRun hook = CountedRun(OnStep);
            int error = 0;
            ShowStopAs();
            AutoValoresComplexos(ar, ai, n, true, wr, wi, zr, zi, scale, error, hook, SweepLimit);
            // This return leaves just the body given to Frame. A1 receives no numbers when the
            // method did not converge.
            if (error != 0) {
                LStatus->SetCaption(U("Erro. Método não Converge."));
                return;
            }
            for (int i = 1; i <= n; ++i) {
                for (int j = 1; j <= n; ++j) {
                    // The first index of zr and zi picks the vector and the second its component,
                    // the reverse of the grid: zr(2, 1), the first component of vector 2, goes to
                    // column 3 of row 2.
                    A1->SetCells(2 * j - 1, i + 1, FormataNumero(zr(j, i)));
                    A1->SetCells(2 * j, i + 1, FormataNumero(zi(j, i)));
                }
                // Eigenvalue i stands under the two columns of vector i, in the row after the last
                // component.
                A1->SetCells(2 * i - 1, n + 2, FormataNumero(wr[static_cast<size_t>(i)]));
                A1->SetCells(2 * i, n + 2, FormataNumero(wi[static_cast<size_t>(i)]));
            }
            LStatus->SetCaption(U("Terminado. Ok."));
        },
        [this] { GiveBackGrids(); });
}

void TfrmAutoValorComplexo::A1DrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                       QPainter* canvas)
{
    // Tints every second pair of columns, so that the two parts of a number read together: 1 and 2
    // stay plain, 3 and 4 are green, 5 and 6 plain, 7 and 8 green.
    const bool green = col % 4 == 0 || col % 4 == 3;
    DesenhaCelula(grid, col, row, rect, state, canvas, green ? kMoneyGreen : QColor());
}
