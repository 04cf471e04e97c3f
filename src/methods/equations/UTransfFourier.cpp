/*
 * Lays out the one-dimensional Fourier window and runs its transform from one value grid to the
 * other. The direction decides which grid is input and which is output, and also the captions of
 * the matrix grid, so both a new count and a new direction go through nExit to Rebuild. A
 * calculation checks the count, brings the grids into line with it, copies the input cells into a
 * complex vector, and writes back the result together with the matrix that FourierTransform fills
 * in.
 */
#include "methods/equations/UTransfFourier.h"
#include "framework/GridRefusal.h"
#include "platform/ui/QtText.h"
#include "methods/equations/DiscreteFourier.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

namespace {

// Row 0 holds the captions, so point k is in row k; the row count must be set before this is
// called, as it decides how many points are numbered.
void ValueHeaders(TStringGrid* g)
{
    g->SetCells(0, 0, U("Ponto:"));
    g->SetCells(1, 0, U("Parte Real:"));
    g->SetCells(2, 0, U("Parte Imaginária(i):"));
    for (int k = 1; k < g->RowCount(); ++k) g->SetCells(0, k, QString::number(k) + U(" )"));
}

}  // namespace

TfrmTransfFourier::TfrmTransfFourier(QWidget* parent) : FourierWindow(parent)
{
    setObjectName(QStringLiteral("frmTransfFourier"));
    setWindowTitle(U("Transformada Discreta de Fourier"));
    SetClientSize(680, 430);
    QWidget* p = MainTab;

    MakeLabel(p, U("Número de Pontos:"), QRect(8, 14, 110, 16), "Label1");
    n = MakeIntegerField(p, "n", QRect(120, 12, 70, 21));
    n->OnExit = [this](QObject*) { Guarded([this] { nExit(); }); };
    MakeDirection(p, QRect(200, 0, 340, 40), [this] { nExit(); });
    MakeRelationLabels(p, 556, 18);

    MakeLabel(p, U("Valores de Y (Domínio do Tempo):"), QRect(8, 46, 260, 16), "Label2");
    y = MakeValueGrid(p, "y", QRect(8, 62, 330, 150));
    MakeLabel(p, U("Valores de C (Domínio da Freqüência):"), QRect(344, 46, 260, 16), "Label3");
    c = MakeValueGrid(p, "c", QRect(344, 62, 328, 150));
    for (TStringGrid* g : {y, c}) {
        g->SetColCount(3);
        g->SetDefaultColWidth(100);
    }

    lMatriz = MakeLabel(p, U("Matriz Inversa de Fourier:"), QRect(8, 218, 300, 16), "lMatriz");
    fo = MakeResultGrid(p, "fo", QRect(8, 234, 664, 130));
    fo->SetFontName(QStringLiteral("Arial"));
    fo->SetFontHeight(9);
    fo->SetDefaultColWidth(110);
    fo->SetDefaultRowHeight(18);
    fo->SetFixedCols(1);
    fo->SetFixedRows(1);
    fo->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goThumbTracking);

    Calcula->setGeometry(8, 370, 100, 26);
    Novo->setGeometry(116, 370, 100, 26);
    Sair->setGeometry(224, 370, 100, 26);

    // Creation: four points, the direct transform, Y = 2, 4, 6, 8.
    n->SetValue(4);
    // The direction is set before Rebuild, whose matrix captions depend on it, and the values come
    // after, when their rows exist.
    RG1->SetItemIndex(0);
    Rebuild(4);
    for (int k = 1; k <= 4; ++k) {
        y->SetCells(1, k, FormataNumero(static_cast<Extended>(2 * k)));
        y->SetCells(2, k, FormataNumero(0));
    }
}

// Expects a count already checked by the caller, since one row and one column are added for the
// headers without a further test: 4 points give 5 rows in the value grids and a 5 x 5 matrix grid.
void TfrmTransfFourier::Rebuild(int points)
{
    for (TStringGrid* g : {y, c}) {
        g->SetRowCount(points + 1);
        ValueHeaders(g);
    }
    SetEditableInput();
    fo->SetSize(points + 1, points + 1);
    fo->SetCells(0, 0, Inverse() ? U("Matriz [F]:") : U("Matriz [F^(-1)]:"));
    for (int k = 1; k <= points; ++k) {
        fo->SetCells(k, 0, U("Coluna: ") + QString::number(k));
        fo->SetCells(0, k, U("Linha: ") + QString::number(k));
    }
    lMatriz->SetCaption(Inverse() ? U("Matriz de Fourier:") : U("Matriz Inversa de Fourier:"));
}

void TfrmTransfFourier::nExit()
{
    // The count stays a long long until it has passed the checks, so that the cast to int below
    // cannot cut off a huge typed number.
    const long long points = FieldCount(n);
    if (points < 1) {
        ShowMessage(U("Número de Pontos deve ser maior ou igual a 1."));
        return;
    }
    // The matrix grid has (n + 1)^2 cells.
    if (!GridFitsOrRefuse(points + 1, points + 1)) return;
    Rebuild(static_cast<int>(points));
    TStringGrid* input = InputGrid();
    // The focus moves on to the input only if it can take it; while the window is not shown,
    // isVisible is false and the focus is left alone.
    if (input->isVisible() && input->isEnabled()) input->setFocus();
}

void TfrmTransfFourier::CalculaClick()
{
    RunCalculation([this] {
        const long long points = FieldCount(n);
        // Unlike nExit, which answers with a message, a negative count ends the calculation with
        // an exception, and a count of zero returns with nothing calculated.
        if (points < 0) throw ERangeError();
        if (!GridFitsOrRefuse(points + 1, points + 1)) return;
        if (points == 0) return;
        const int np = static_cast<int>(points);
        // A count typed but not yet applied to the grids is applied first.
        if (y->RowCount() != np + 1 || fo->RowCount() != np + 1 || fo->ColCount() != np + 1) Rebuild(np);
        TStringGrid* input = InputGrid();
        std::vector<TComplexo> in(static_cast<size_t>(np));
        for (int k = 1; k <= np; ++k) {
            // Point k sits in grid row k and in element k - 1, with the real part in column 1 and
            // the imaginary part in column 2.
            in[static_cast<size_t>(k - 1)].Re = ReadValue(input, 1, k);
            in[static_cast<size_t>(k - 1)].Im = ReadValue(input, 2, k);
        }
        std::vector<TComplexo> matrix;
        const std::vector<TComplexo> out = FourierTransform(in, Inverse(), matrix);
        TStringGrid* output = OutputGrid();
        for (int j = 0; j < np; ++j) {
            output->SetCells(1, j + 1, FormataNumero(out[static_cast<size_t>(j)].Re));
            output->SetCells(2, j + 1, FormataNumero(out[static_cast<size_t>(j)].Im));
            for (int k = 0; k < np; ++k) {
                // The matrix is one flat vector with np elements for each j. With np = 4, j = 1
                // and k = 2 the element is 1 * 4 + 2 = 6, shown in grid column 2, row 3.
                const TComplexo m = matrix[static_cast<size_t>(j) * static_cast<size_t>(np) + static_cast<size_t>(k)];
                std::string t = FormataNumero(m.Re);
                // A negative imaginary part brings its own minus sign, so only spaces go before
                // it; otherwise the plus has to be added.
                t += m.Im >= 0 ? " +" : "  ";
                t += FormataNumero(m.Im);
                t += " * i";
                fo->SetCells(j + 1, k + 1, t);
            }
        }
    });
}
