/*
 * Lays out the window for a Taylor series whose derivative values are typed as numbers, and feeds
 * them to a TaylorSeriesRun. ReadFields copies the start values and step into fields_, then
 * BeginPress gathers row 1 of the derivative grid into a vector and hands both to the run, which
 * is given a sink on the result grid. The order fixes the number of grid columns, so ndExit has to
 * shape the grid before the cells are read.
 */
#include "methods/equations/UTaylorExpansao.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

TfrmTaylorExpansao::TfrmTaylorExpansao(QWidget* parent) : TaylorSeriesWindow("Taylor", parent)
{
    setObjectName(QStringLiteral("frmTaylorExpansao"));
    setWindowTitle(U("Equações Diferenciais Ordinárias de Primeira Ordem - Método por Série de Taylor y'=f(x,y)"));
    SetHelpContext(170);
    SetClientSize(678, 430);
    QWidget* p = MainTab;

    MakeStartFields(QRect(8, 4, 662, 136), "Ordem da Derivada Conhecida no Ponto Incial:", QRect(322, 22, 256, 18),
                    QRect(580, 20, 74, 21));
    MakeDerivativeGrid(QRect(10, 46, 644, 50));
    y->SetFixedCols(1);
    y->SetFixedRows(1);
    y->SetRowCount(2);
    y->SetOptions(DefaultGridOptions | goEditing | goTabs | goRowSizing | goColSizing);
    y->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        DesenhaCelula(g, c, r, rc, st, pt);
    };

    MakeStepFields(106, 170, 74);
    h->SetZeroEmpty(true);
    MakeStepBox(GB, QRect(380, 106, 170, 20));

    MakeRunGrid(p, QRect(8, 164, 560, 170), {"Iteração", "  X = ", "  Y = "}, "  0  ");
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    d->SetDefaultColWidth(44);
    MakeLowerPart(146, 200);

    // The run is given a reference to the sink, so the sink is made first; being declared before
    // run_, it is also destroyed after it.
    sink_ = std::make_unique<GridTableSink>(d);
    run_ = std::make_unique<TaylorSeriesRun>(*sink_);

    // Defaults.
    ApplyCreationDefaults();
}

TfrmTaylorExpansao::~TfrmTaylorExpansao() = default;

void TfrmTaylorExpansao::ndExit()
{
    // Order k takes k + 1 columns, the first one for captions: order 3 gives 4. Only captions are
    // written here, not the typed values.
    const int k = Order();
    y->SetColCount(k + 1);
    y->SetCells(0, 0, U("Ordem da Derivada:"));
    y->SetCells(0, 1, U("Valor no Ponto Inicial:"));
    for (int c = 1; c <= k; ++c) y->SetCells(c, 0, U("Derivada ") + QString::number(c) + U(".a"));
}

void TfrmTaylorExpansao::ReadFields()
{
    fields_.Xo = xi->Value();
    fields_.Yo = yi->Value();
    fields_.h = h->Value();
    fields_.n = n->Value();
}

void TfrmTaylorExpansao::BeginPress()
{
    TaylorSeriesWindow::BeginPress();
    // An order typed but not yet applied to the grid is applied first.
    const int k = Order();
    if (y->ColCount() != k + 1) ndExit();
    std::vector<Extended> valores(static_cast<size_t>(k), 0);
    for (int c = 1; c <= k; ++c) {
        Extended v = 0;
        // A cell that does not read as a number counts as zero, and the 0 is written back so that
        // the grid shows the value used.
        if (!TrimmedCellNumber(y, c, 1, v)) {
            y->SetCells(c, 1, QStringLiteral("0"));
            v = 0;
        }
        // Grid columns count from 1 and the vector from 0: the third derivative goes from column 3
        // to valores[2].
        valores[static_cast<size_t>(c - 1)] = v;
    }
    if (run_->BeginPress(fields_, valores)) {
        Memo1->setEnabled(true);
        Memo1->Clear();
        Memo1->Add(QString::fromStdString(run_->PolynomialText(NumberFormat::Current())));
    }
}

void TfrmTaylorExpansao::StepEndClick()
{
    TaylorSeriesWindow::StepEndClick();
    y->ResetColWidths();
}
