/*
 * Collects the order, the initial values and the formula of one difference equation, runs the
 * recursion and shows the listed values with their sum and product. The grid `Va` has one column
 * per earlier value: row 0 holds headers, row 1 the variable names and row 2 the starting numbers.
 * VaEnter brings that grid into line with the order and initial index, both when the grid is
 * entered and at the start of a run. CalculaClick then binds the names to memory slots in a parser
 * and passes the slots, the compiled formula and a table sink to RunDifferenceEquation.
 */
#include "methods/equations/UEquacaoDiferenca.h"
#include "platform/ui/QtText.h"
#include "methods/equations/EquationWindowParts.h"
#include "framework/GridTableSink.h"
#include "framework/UFuncoes.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"

namespace {

// Starts from the standard curves and renames the first two, so the standard set must hold at
// least two entries.
ChartPageDesign ChartDesign()
{
    ChartPageDesign d;
    d.Curves = ChartPageDesign::StandardCurves();
    d.Curves[0].Caption = "X";
    d.Curves[1].Caption = "N";
    return d;
}

}  // namespace

TfrmEquacaoDiferenca::TfrmEquacaoDiferenca(QWidget* parent) : MethodWindow(WindowShape{true, true, ChartDesign()}, parent)
{
    setObjectName(QStringLiteral("frmEquacaoDiferenca"));
    setWindowTitle(U("Equações Diferenças por Recursividade em uma Dimensão"));
    SetHelpContext(1050);
    SetClientSize(680, 446);
    QWidget* p = MainTab;

    TGroupBox* g = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 4, 664, 196), "GroupBox1");
    MakeLabel(g, U("Ordem da Equação Diferenca(p):"), QRect(10, 22, 180, 18), "Label1");
    sep = MakeIntegerField(g, "sep", QRect(192, 20, 70, 21));
    sep->OnExit = [this](QObject*) { Guarded([this] { sepExit(); }); };
    MakeLabel(g, U("Índice Inicial (m):"), QRect(290, 22, 110, 18), "Label2");
    seii = MakeIntegerField(g, "seii", QRect(402, 20, 70, 21));
    Va = MakeInputGrid(g, "Va", QRect(10, 48, 644, 76));
    Va->SetFontName(QStringLiteral("Arial"));
    Va->SetFontHeight(9);
    Va->SetDefaultRowHeight(18);
    Va->SetDefaultColWidth(110);
    Va->SetRowCount(3);
    Va->SetFixedCols(1);
    Va->SetFixedRows(1);
    Va->SetOptions(DefaultGridOptions | goEditing | goTabs | goColSizing);
    Va->OnEnter = [this](TStringGrid*) { Guarded([this] { VaEnter(); }); };
    Va->OnKeyPress = [this](TStringGrid*, QChar& k) { VaKeyPress(k); };
    Va->OnSetEditText = [this](TStringGrid*, int c, int r, const QString& v) { VaSetEditText(c, r, v); };
    Va->OnDrawCell = [](TStringGrid* gr, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        DesenhaCelula(gr, c, r, rc, st, pt, QColor(), r == 2);
    };
    MakeLabel(g, U("Xm+1 = "), QRect(10, 134, 50, 18), "Label3");
    funcao = MakeFormulaField(g, "funcao", QRect(62, 132, 592, 21), U("X1 + X0"));
    MakeLabel(g, U("Calcula valores com índice (n) variando de:"), QRect(10, 166, 250, 18), "Label4");
    sei = MakeIntegerField(g, "sei", QRect(262, 164, 80, 21));
    MakeLabel(g, U("até :"), QRect(350, 166, 30, 18), "Label5");
    sef = MakeIntegerField(g, "sef", QRect(382, 164, 80, 21));
    for (TRxCalcEdit* f : {seii, sei, sef}) f->OnExit = [this](QObject*) { seiiExit(); };
    // Zero is a real input here: order 0 is accepted and means an equation without earlier values.
    for (TRxCalcEdit* f : {sep, seii, sei, sef}) f->SetZeroEmpty(false);
    TGroupBox* item = MakeGroup(p, U("Item a ser executado:"), QRect(476, 204, 196, 44), "GroupBox2");
    CbTabela = MakeCheckBox(item, "CbTabela", U("Calcula Valores"), QRect(10, 18, 170, 20), true);

    d = MakeResultGrid(p, "d", QRect(8, 252, 560, 140));
    SetUpGrid(d, 120, 18, 9);
    d->SetColCount(3);
    SetControlHint(d, GridHint());
    SetControlShowHint(d, true);
    somatorio = MakeResultLabel(p, "somatorio", U("Valor do Somatório:"), QRect(8, 400, 330, 18));
    Produtorio = MakeResultLabel(p, "Produtorio", U("Valor do Produtório:"), QRect(8, 422, 330, 18));
    Calcula->setGeometry(576, 252, 96, 26);
    Novo->setGeometry(576, 284, 96, 26);
    Grafico->setGeometry(576, 316, 96, 26);
    Sair->setGeometry(576, 348, 96, 26);

    // Creation.
    CB->SetItems({QStringLiteral("N"), QStringLiteral("X")});
    CB->SetItemIndex(0);
    // The numbers are set before VaEnter, which reads them: order 2 gives `Va` three columns, the
    // captions and two values, so columns 1 and 2 exist when they are filled below.
    sep->SetValue(2);
    seii->SetValue(1);
    sei->SetValue(1);
    sef->SetValue(10);
    d->SetRowCount(7);
    d->SetCells(0, 0, U("Pontos:"));
    d->SetCells(1, 0, U("  n = "));
    d->SetCells(2, 0, U("  Xn = "));
    for (int i = 1; i <= 6; ++i) d->SetCells(0, i, U(" i = ") + QString::number(i) + U(" - "));
    d->SetCurrent(1, 1);
    VaEnter();
    // VaEnter writes rows 0 and 1 only, so the row of values is blanked here before the defaults 1
    // and 0 go in.
    for (int c = 1; c < Va->ColCount(); ++c) Va->SetCells(c, 2, QString());
    Va->SetCells(1, 2, U(FormataNumero(1)));
    Va->SetCells(2, 2, U(FormataNumero(0)));
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

// Rounds the field and cuts negatives to 0, so loops over 1..p and vectors of size p are valid
// without a further test. For example 2 gives 2, and -1 gives 0.
int TfrmEquacaoDiferenca::Order() const { return static_cast<int>(std::max<int64_t>(0, RoundToInt64(sep->Value()))); }

// Tells the user about a negative order and replaces it by 0 before the grid is adapted. For a
// positive order the column count is left to VaEnter, so the grid gets its new width when it is
// entered or a run starts.
void TfrmEquacaoDiferenca::sepExit()
{
    if (sep->Value() < 0) {
        ShowMessage(U("Ordem da equação diferença deve ser maior ou igual a 0."));
        sep->SetValue(0);
        if (sep->isVisible()) sep->setFocus();
    }
    const int p = Order();
    Va->setEnabled(p != 0);
    Va->SetOption(goEditing, p != 0);
    if (p == 0) {
        // Two columns are kept even at order 0, so one ordinary column remains beside the fixed
        // one; its name and value are blanked and editing is off.
        Va->SetColCount(2);
        Va->SetCells(1, 1, QString());
        Va->SetCells(1, 2, QString());
    }
    Va->SetFixedCols(1);
    Va->SetFixedRows(1);
}

// Keeps the index range from running backwards by raising the end, never by lowering the start: 20
// to 10 becomes 20 to 20, a single index.
void TfrmEquacaoDiferenca::seiiExit()
{
    if (sef->Value() < sei->Value()) sef->SetValue(sei->Value());
}

// Adapts `Va` to the current fields. Headers and names are written again from the initial index,
// while the values in row 2 are kept for positive orders. A negative order is corrected without a
// message, unlike in sepExit.
void TfrmEquacaoDiferenca::VaEnter()
{
    if (sep->Value() < 0) sep->SetValue(0);
    seiiExit();
    const int p = Order();
    Va->setEnabled(p != 0);
    Va->SetOption(goEditing, p != 0);
    if (p == 0) {
        Va->SetColCount(2);
        Va->SetCells(1, 1, QString());
        Va->SetCells(1, 2, QString());
    }
    Va->SetFixedCols(1);
    Va->SetFixedRows(1);
    // One column for the captions plus p for the earlier values; order 2 gives 3. The width must
    // be set before the loop below writes to columns 1..p.
    if (p != 0) Va->SetColCount(p + 1);
    Va->SetCells(0, 0, U("Itens : "));
    Va->SetCells(0, 1, U("Variáveis : "));
    Va->SetCells(0, 2, U("Valor de X : "));
    const long long m = RoundToInt64(seii->Value());
    for (int j = 1; j <= p; ++j) {
        Va->SetCells(j, 0, U(DifferenceColumnHeader(m, j)));
        Va->SetCells(j, 1, U(DifferenceVariableName(m, j)));
    }
}

// The permitted keys depend on the current row: row 2 takes numbers and row 1 takes names.
void TfrmEquacaoDiferenca::VaKeyPress(QChar& key)
{
    if (Va->Row() == 2) {
        FilterGridKey(key);
    } else if (Va->Row() == 1) {
        NameKeyFilter(key);
    }
}

// Checks the text while it is being edited. After a bad name the cell is made current again, so
// the user stays where the correction is needed. Blanks around a name are ignored by the test.
void TfrmEquacaoDiferenca::VaSetEditText(int col, int row, const QString& value)
{
    if (row == 2) {
        ValidaNumeroCelula(Va, col, row, value);
    } else if (row == 1 && !DifferenceNameValid(value.trimmed().toStdString())) {
        ShowMessage(U("Nome da Variável inválido. Digite novamente."));
        Va->SetCurrent(col, row);
    }
}

void TfrmEquacaoDiferenca::CalculaClick()
{
    // A run pumps events, so another press can arrive while one is in progress; it is dropped
    // here.
    if (Calculating() || !Calcula->isEnabled()) return;
    RunCalculation([this] {
        VaEnter();
        const std::string text = LimpaExpressao(funcao->Text().toStdString());
        // An empty formula ends the press before the results are touched, so an earlier table and
        // its totals stay on the page. The input grid has already been adapted by then.
        if (funcao->Text().trimmed().isEmpty()) return;
        d->ResetColWidths();
        somatorio->SetCaption(U("Valor do Somatório:"));
        Produtorio->SetCaption(U("Valor do Produtório:"));
        // Shrinking to the header and one blank row drops the rows of an earlier run before new
        // ones are written.
        d->SetRowCount(2);
        d->SetCells(0, 0, U("Pontos:"));
        d->SetCells(1, 0, U("  n = "));
        d->SetCells(2, 0, U("  Xn = "));
        d->SetCells(0, 1, U(DifferenceRowCaption(1)));
        d->SetCells(1, 1, QString());
        d->SetCells(2, 1, QString());
        d->SetCurrent(1, 1);
        DifferenceInput in;
        const int p = Order();
        for (int j = 1; j <= p; ++j) in.Initial.push_back(ReadInitialValue(Va, j, 2));
        // The parser is given the addresses of `n` and of the history slots, so these must stay in
        // place until the run ends. The vector therefore gets its full size p at once; growing it
        // later could move the slots and leave the parser with stale pointers.
        Extended n = seii->Value();
        std::vector<Extended> history(static_cast<size_t>(p), 0);
        TExpressionParser& parser = NewParser();
        parser.DefineVariable("n", &n);
        for (int j = 1; j <= p; ++j)
            parser.DefineVariable(Va->Cells(j, 1).trimmed().toStdString(), &history[static_cast<size_t>(j - 1)]);
        // The formula is added after the variables are defined, since it refers to them by name.
        // Slot j - 1 belongs to column j, for names and initial values alike.
        const int f = parser.AddExpression(text);
        in.first = RoundToInt64(sei->Value());
        in.last = RoundToInt64(sef->Value());
        in.m = RoundToInt64(seii->Value());
        in.List = CbTabela->Checked();
        GridTableSink table(d);
        WindowRun hook(*this, [this](long long) {
            if (OnPump) OnPump();
        });
        // The table and the chart open after a run, stopped or not.
        auto openResults = [this] {
            d->setEnabled(true);
            Grafico->setEnabled(true);
            BBTraca->setEnabled(true);
        };
        // Registered before the run so that a stopped run opens the results too; the call at the
        // end serves a run that finishes normally.
        AtRunStop(openResults);
        const DifferenceResult r = RunDifferenceEquation(
            in, n, history, [&] { return parser.EvaluateExpression(f); }, table, hook);
        // A total that failed is not printed: its label keeps the bare caption set at the start of
        // the press.
        if (!r.Totals.SumFailed) somatorio->SetCaption(U("Valor do Somatório:  ") + U(FormataNumero(r.Totals.Sum)));
        if (!r.Totals.ProductFailed)
            Produtorio->SetCaption(U("Valor do Produtório:  ") + U(FormataNumero(r.Totals.Product)));
        openResults();
    });
}
