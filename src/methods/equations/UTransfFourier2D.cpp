/*
 * Lays out the two-dimensional Fourier window and runs the double-sum transform between its two
 * grids. Each complex value takes two neighbouring grid columns, real part first, below two header
 * rows, while the transform itself works on flat vectors stored row by row. A calculation copies
 * the whole input first, then lets the transform report through a hook, and fills the output grid
 * only after it returns. Edits made while it pumps therefore do not reach the values being
 * transformed.
 */
#include "methods/equations/UTransfFourier2D.h"
#include "framework/GridRefusal.h"
#include "platform/ui/QtText.h"
#include "methods/equations/DiscreteFourier.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

namespace {

// The grids of an nl x nc table: (nl + 2) rows and (2 nc + 1) columns.
bool TableFits(long long rows, long long cols)
{
    // The counts become Extended before the arithmetic, so doubling a huge typed column count
    // cannot overflow an integer.
    return GridFitsOrRefuse(2 * static_cast<Extended>(cols) + 1, static_cast<Extended>(rows) + 2);
}

void TableHeaders(TStringGrid* g)
{
    g->SetFixedCols(1);
    g->SetFixedRows(2);
    g->SetCells(0, 0, U("Pontos:"));
    g->SetCells(0, 1, U("Partes:"));
    for (int col = 1; col < g->ColCount(); ++col) {
        // Integer division pairs the grid columns: 1 and 2 belong to table column 1, 3 and 4 to
        // table column 2. The odd one of each pair is the real part.
        g->SetCells(col, 0, U("Coluna:") + QString::number((col + 1) / 2) + U(" "));
        g->SetCells(col, 1, col % 2 == 1 ? U("Real:") : U("Imag.(i):"));
    }
    // Two header rows come first, so grid row r is table row r - 1.
    for (int r = 2; r < g->RowCount(); ++r) g->SetCells(0, r, U("Linha:") + QString::number(r - 1) + U(" )"));
}

}  // namespace

TfrmTransfFourier2D::TfrmTransfFourier2D(QWidget* parent) : FourierWindow(parent)
{
    setObjectName(QStringLiteral("frmTransfFourier2D"));
    setWindowTitle(U("Transformada Discreta de Fourier em Duas Dimensões"));
    SetClientSize(680, 430);
    QWidget* p = MainTab;

    MakeLabel(p, U("Número de Linhas:"), QRect(8, 6, 110, 16), "Label1");
    nl = MakeIntegerField(p, "nl", QRect(124, 4, 66, 21));
    MakeLabel(p, U("Número de Colunas:"), QRect(8, 30, 114, 16), "Label7");
    nc = MakeIntegerField(p, "nc", QRect(124, 28, 66, 21));
    // Both size fields share one handler, because a change of either reshapes the same grids.
    for (TRxCalcEdit* f : {nl, nc}) f->OnExit = [this](QObject*) { Guarded([this] { nlExit(); }); };
    MakeDirection(p, QRect(200, 4, 340, 44), [this] { nlExit(); });
    MakeRelationLabels(p, 556, 22);

    MakeLabel(p, U("Valores de Y (Domínio do Tempo):"), QRect(8, 54, 260, 16), "Label2");
    y = MakeValueGrid(p, "y", QRect(8, 70, 664, 160));
    MakeLabel(p, U("Valores de C (Domínio da Freqüência):"), QRect(8, 234, 260, 16), "Label3");
    // Room for the scroll bar that the transform's wide numbers bring, under
    // the last row.
    c = MakeValueGrid(p, "c", QRect(8, 250, 664, 122));
    for (TStringGrid* g : {y, c}) g->SetDefaultColWidth(72);

    Calcula->setGeometry(8, 378, 100, 26);
    Novo->setGeometry(116, 378, 100, 26);
    Sair->setGeometry(224, 378, 100, 26);

    // Creation: 4 x 2, the direct transform, both columns 2, 4, 6, 8.
    nl->SetValue(4);
    nc->SetValue(2);
    RG1->SetItemIndex(0);
    Rebuild(4, 2);
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 2; ++k) {
            // Table row i, column k goes to grid row i + 1, columns 2k - 1 and 2k: for i = 3, k =
            // 2 the value 6 lands in column 3, row 4, and its zero imaginary part in column 4.
            y->SetCells(2 * k - 1, i + 1, FormataNumero(static_cast<Extended>(2 * i)));
            y->SetCells(2 * k, i + 1, FormataNumero(0));
        }
}

// Expects sizes that TableFits has accepted. Both grids get the same shape whatever the direction,
// as either can be the input.
void TfrmTransfFourier2D::Rebuild(int rows, int cols)
{
    for (TStringGrid* g : {y, c}) {
        g->SetSize(2 * cols + 1, rows + 2);
        TableHeaders(g);
        g->ResetColWidths();
    }
    SetEditableInput();
}

void TfrmTransfFourier2D::nlExit()
{
    // Both counts must be at least 1 before the size test; on a refusal the grids keep their
    // present shape.
    const long long rows = FieldCount(nl), cols = FieldCount(nc);
    if (rows < 1) {
        ShowMessage(U("Número de Linhas deve ser maior ou igual a 1."));
        return;
    }
    if (cols < 1) {
        ShowMessage(U("Número de Colunas deve ser maior ou igual a 1."));
        return;
    }
    if (!TableFits(rows, cols)) return;
    Rebuild(static_cast<int>(rows), static_cast<int>(cols));
}

void TfrmTransfFourier2D::CalculaClick()
{
    RunCalculation([this] {
        // Registered before the first check, so that it is in place ahead of every return or throw
        // below.
        AtRunEnd([this] {
            y->ResetColWidths();
            c->ResetColWidths();
        });
        const long long rows = FieldCount(nl), cols = FieldCount(nc);
        if (rows < 0 || cols < 0) throw ERangeError();
        // An empty table ends the run without a message, in contrast to nlExit.
        if (rows == 0 || cols == 0) return;
        if (!TableFits(rows, cols)) return;
        const int NL = static_cast<int>(rows), NC = static_cast<int>(cols);
        // A size typed but not yet applied to the grids is applied first.
        if (y->RowCount() != NL + 2 || y->ColCount() != 2 * NC + 1) Rebuild(NL, NC);
        TStringGrid* input = InputGrid();
        std::vector<TComplexo> in(static_cast<size_t>(NL) * static_cast<size_t>(NC));
        for (int i = 1; i <= NL; ++i)
            for (int k = 1; k <= NC; ++k) {
                // Row-by-row position in the vector: with NC = 2, table row 3, column 2 is element
                // 2 * 2 + 1 = 5, read from grid row 4, columns 3 and 4.
                TComplexo& v = in[static_cast<size_t>(i - 1) * static_cast<size_t>(NC) + static_cast<size_t>(k - 1)];
                v.Re = ReadValue(input, 2 * k - 1, i + 1);
                v.Im = ReadValue(input, 2 * k, i + 1);
            }
        std::vector<TComplexo> out;
        // OnPump is looked up at each call, so it may be set or cleared while the transform is
        // running.
        WindowRun hook(*this, [this](long long done) {
            if (OnPump) OnPump(done);
        });
        // An exception that leaves the transform skips the writing below, so no partial result
        // gets into the output grid.
        FourierTransform2D(in, NL, NC, Inverse(), out, hook);
        TStringGrid* output = OutputGrid();
        for (int k1 = 0; k1 < NL; ++k1)
            for (int k2 = 0; k2 < NC; ++k2) {
                const TComplexo v = out[static_cast<size_t>(k1) * static_cast<size_t>(NC) + static_cast<size_t>(k2)];
                // Here the indices count from 0, hence the different offsets: k1 = 0, k2 = 1 is
                // written to grid row 2, columns 3 and 4.
                output->SetCells(2 * k2 + 1, k1 + 2, FormataNumero(v.Re));
                output->SetCells(2 * k2 + 2, k1 + 2, FormataNumero(v.Im));
            }
    });
}
