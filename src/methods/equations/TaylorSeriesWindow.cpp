/*
 * Builds the shared frame of the Taylor-series windows: the input group, the derivative grid `y`,
 * the result grid, the polynomial memo and a chart page filled from the result headers.
 * MakeStartFields has to run before MakeDerivativeGrid and MakeStepFields, because it creates the
 * group `GB` they put their controls in. During a press, BeginPress switches "P&adrão" off and
 * OnePass hands the work to the derived window's Pass. GraficoClick turns the columns of `d` into
 * selection rows and then plots through `page_`.
 */
#include "methods/equations/TaylorSeriesWindow.h"
#include "platform/ui/QtText.h"
#include "methods/equations/SelectionChart.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QCloseEvent>

namespace {

// A header of `d` as the page names it: only "!", "@", "_", digits, letters
// and the accented letters of the headers are kept, with a blank either side.
QString PageLabel(const QString& header)
{
    // Static, so the UTF-8 text is converted once and not again for each header.
    static const QString accents = QString::fromUtf8("Çáâãçéêõ");
    QString s;
    for (QChar c : header)
        if (c == QLatin1Char('!') || c == QLatin1Char('@') || c == QLatin1Char('_')
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || accents.contains(c))
            s += c;
    return U(" ") + s + U(" ");
}

}  // namespace

TaylorSeriesWindow::TaylorSeriesWindow(const char* prefix, QWidget* parent) : OneEquationWindow(false, parent)
{
    page_ = new SelectionChart(*this, QString::fromLatin1(prefix), SelectionChart::DefaultKind::WhenPlaced);
    // Iteração and X start unticked, every other quantity ticked.
    page_->PlacedChecked = [](int row) { return row >= 3; };
    // The page is built at the first "G&ráfico ": until then z keeps its
    // designed rows without texts.
    page_->z->SetRowCount(3);
}

TaylorSeriesWindow::~TaylorSeriesWindow() = default;

TStringGrid* TaylorSeriesWindow::z() const { return page_->z; }

// The field itself is corrected, so the user sees the order that is used: -3 becomes 0 in `nd` and
// 0 is returned. A fraction is rounded only in the result, and the field keeps it.
int TaylorSeriesWindow::Order()
{
    if (nd->Value() < 0) nd->SetValue(0);
    return static_cast<int>(RoundToInt64(nd->Value()));
}

void TaylorSeriesWindow::MakeStartFields(const QRect& group, const char* orderCaption, const QRect& orderLabel,
                                         const QRect& orderField)
{
    GB = MakeGroup(MainTab, QString::fromUtf8("Entre com os &Valores:"), group, "GB");
    MakeLabel(GB, QString::fromUtf8("X inicial:"), QRect(10, 22, 58, 18), "Label1");
    xi = MakeRunField(GB, "xi", QRect(70, 20, 86, 21));
    MakeLabel(GB, QString::fromUtf8("Y inicial:"), QRect(166, 22, 58, 18), "Label2");
    yi = MakeRunField(GB, "yi", QRect(226, 20, 86, 21));
    MakeLabel(GB, QString::fromUtf8(orderCaption), orderLabel, "Label8");
    nd = MakeRunField(GB, "nd", orderField, true);
    nd->OnExit = [this](QObject*) { Guarded([this] { ndExit(); }); };
}

void TaylorSeriesWindow::MakeDerivativeGrid(const QRect& place)
{
    y = MakeInputGrid(GB, "y", place);
    y->SetFontName(QStringLiteral("Arial"));
    y->SetFontHeight(9);
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    // Entering the grid applies the order again, so a change of `nd` is taken up before
    // derivatives are typed.
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { ndExit(); }); };
    y->OnExit = [this](TStringGrid*) { ResetRun(); };
}

void TaylorSeriesWindow::MakeStepFields(int top, int nLeft, int nWidth)
{
    // Labels sit 2 pixels below the top of their fields. With nLeft = 166 the label of `n` starts
    // at 166 and its field at 278.
    MakeLabel(GB, QString::fromUtf8("Passo(h):"), QRect(10, top + 2, 58, 18), "Label3");
    h = MakeRunField(GB, "h", QRect(70, top, 86, 21));
    SetControlHint(h, QString::fromUtf8("Acréscimo de X.\r\nDelta X"));
    SetControlShowHint(h, true);
    MakeLabel(GB, QString::fromUtf8("Número de Pontos:"), QRect(nLeft, top + 2, 110, 18), "Label4");
    n = MakeRunField(GB, "n", QRect(nLeft + 112, top, nWidth, 21), true);
    SetControlHint(n, QString::fromUtf8("Pode ser deixado como nulo para uma \r\nquantidade variável de pontos a ser calculado."));
    SetControlShowHint(n, true);
    n->OnExit = [this](QObject*) { nExit(); };
}

void TaylorSeriesWindow::MakeLowerPart(int top, int gridHeight)
{
    QWidget* p = MainTab;
    Label7 = MakeLabel(p, U("y' = f(x,y)   com  y( Xo ) = Yo  "), QRect(8, top, 170, 16), "Label7");
    Label6 = MakeLabel(p, U("Problema do Valor Inicial P.V.I."), QRect(180, top, 180, 16), "Label6");
    MakeIterationLabel(p, QRect(366, top, 200, 16), true);
    // The result grid and the button column share this top edge. Buttons are 26 high at steps of
    // 32, and the memo follows 6 pixels under the grid, so a change of gridHeight moves the memo
    // but not the buttons.
    const int g = top + 20;
    d->setGeometry(8, g, 560, gridHeight);
    Calcula->SetCaption(U("&Calcula"));
    Calcula->setGeometry(576, g, 96, 26);
    Grafico->setGeometry(576, g + 32, 96, 26);
    Novo->setGeometry(576, g + 64, 96, 26);
    Sair->setGeometry(576, g + 96, 96, 26);
    SetStopHints();

    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, g + gridHeight + 6, 664, 52);
    Memo1->setFont(MakeFont(QStringLiteral("Arial"), -9));
    Memo1->SetReadOnly(true);
    Memo1->setEnabled(false);

    Iteracao->SetCaption(U("Iteração: "));
    Calcula->setEnabled(true);
    d->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    BBPadrao->setEnabled(false);
}

void TaylorSeriesWindow::BeginPress() { BBPadrao->setEnabled(false); }

// The result of Pass is held back until "P&adrão" is enabled. If Pass throws, the button stays off
// as BeginPress left it.
bool TaylorSeriesWindow::OnePass()
{
    const bool more = Pass();
    BBPadrao->setEnabled(true);
    return more;
}

// The column widths of `y` are left alone here; only its row heights go back to the default, while
// `d` gets both reset.
void TaylorSeriesWindow::StepEndClick()
{
    d->ResetColWidths();
    d->ResetRowHeights();
    y->ResetRowHeights();
}

// Columns 0 and 1 of `d` get false in their selection row and later ones true. This matches
// PlacedChecked, where the row numbers are one higher: column 2 is row 3.
void TaylorSeriesWindow::GraficoClick()
{
    PageControl1->SetActivePage(ChartTab);
    std::vector<SelectionChart::Row> rows;
    QStringList abscissa;
    for (int c = 0; c < d->ColCount(); ++c) {
        rows.push_back({PageLabel(d->Cells(c, 0)), c >= 2});
        abscissa << rows.back().Label;
    }
    page_->Rebuild(rows, abscissa, false);
    // Entry 1 is column 1 of `d`, since `abscissa` was filled in column order. The choice follows
    // Rebuild, which receives that list, and comes before the plot that depends on it.
    CB->SetItemIndex(1);
    BBTracaClick();
}

void TaylorSeriesWindow::BBTracaClick() { page_->Plot(d, true, {}, true); }

bool TaylorSeriesWindow::CreateCellControl(const QString& name) { return page_->CreateCellControl(name); }

// The base class decides first whether the window may close. The page's controls are freed only
// after acceptance, because a refused close leaves the window in use.
void TaylorSeriesWindow::closeEvent(QCloseEvent* e)
{
    OneEquationWindow::closeEvent(e);
    if (e->isAccepted()) page_->FreeAll();
}

// Must not be called from this class's own constructor: ndExit is pure virtual here and needs the
// derived object. The fields and the grid `y` must exist too, as they are used without a null
// test.
void TaylorSeriesWindow::ApplyCreationDefaults()
{
    for (TRxCalcEdit* f : {xi, yi, h, n}) {
        f->setEnabled(true);
        f->SetValue(0);
    }
    nd->SetValue(5);
    // Setting the value in code is not the same as leaving the field, so ndExit is called
    // directly. It comes after the 5 is stored and before a cell of `y` is made current.
    ndExit();
    y->SetCurrent(1, 1);
    State().ResetInputs();
}
