/*
 * Builds the page on which a linear program is typed and moves the program between its grids and a
 * programming::LinearProgram. The constructor lays out fields, grids and sign chooser from the
 * design and ties their events to the handlers. The grids get their rows and columns later, when
 * SEnExit finds n and m acceptable and calls RebuildEntry and then the window's own RebuildWindow.
 * ReadModel and WriteModel address cells by position, so the grids must already be sized for the
 * model they handle. The helpers for the sensitivity windows add buttons, result grids and a text
 * page, the buttons being placed from the entry area's lower edge.
 */
#include "methods/programming/SimplexWindow.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"

#include "framework/UFuncoes.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "methods/programming/TraceText.h"
#include "platform/ui/StringGrid.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

// The design is copied, but its texts are held as char pointers, and RebuildEntry reads the
// variable heading and the row names through them long after construction. The strings must
// therefore outlive the window, as literals do.
SimplexWindow::SimplexWindow(const SimplexEntryDesign& design, const WindowShape& shape, QWidget* parent)
    : MethodWindow(shape, parent), ModelEntry(design.SignCount), design_(design)
{
    QWidget* p = MainTab;
    const int y0 = design.Top;
    MakeLabel(p, U("Número de Variáveis(n):"), QRect(6, 8 + y0, 142, 16), "l1");
    SEn = MakeIntegerField(p, "SEn", QRect(150, 4 + y0, 56, 24));
    MakeLabel(p, U("Número de Restrições(m):"), QRect(216, 8 + y0, 150, 16), "l6");
    SEm = MakeIntegerField(p, "SEm", QRect(368, 4 + y0, 56, 24));
    // Both size fields share one handler, so leaving either of them checks n and m together and
    // rebuilds for the pair.
    for (TRxCalcEdit* f : {SEn, SEm}) f->OnExit = [this](QObject*) { Guarded([this] { SEnExit(); }); };
    RG1 = MakeSenseChooser(p, QRect(520, y0, 186, 42));

    const int captionDy = 20 * (design.ObjectiveCaptionLines - 1);
    TLabel* objective = MakeLabel(p, U(design.ObjectiveCaption), QRect(6, 46 + y0, 700, 16 + captionDy), "l11");
    objective->setWordWrap(design.ObjectiveCaptionLines > 1);
    objective->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int rowsDy = 19 * static_cast<int>(design.ObjectiveRows.size());
    FO = MakeInputGrid(p, "FO", QRect(4, 62 + y0 + captionDy, 702, 62 + rowsDy));
    // The shift of everything under FO: 20 pixels for a further caption line and 19 for an extra
    // objective row. With two caption lines, one extra row and Top = 0, dy is 20 + 19 = 39, so A
    // starts at 144 + 39 = 183 and the entry area ends at 260 + 39 = 299.
    const int dy = captionDy + rowsDy;
    MakeLabel(p, U(design.CoefficientCaption), QRect(6, 128 + y0 + dy, 420, 16), "l2");
    A = MakeInputGrid(p, design.CoefficientGrid, QRect(4, 144 + y0 + dy, 436, 112));
    MakeLabel(p, U("Sinal"), QRect(446, 128 + y0 + dy, 100, 16), "l3");
    S = MakeInputGrid(p, "S", QRect(444, 144 + y0 + dy, 112, 112));
    MakeLabel(p, U(design.RightSideCaption), QRect(562, 128 + y0 + dy, 144, 16), "l5");
    B = MakeInputGrid(p, design.RightSideGrid, QRect(560, 144 + y0 + dy, 146, 112));
    entryBottom_ = y0 + 260 + dy;

    ComboBox1 = MakeSignChooser(p, design.SignCount);
    ComboBox1->SetItemIndex(0);
    ComboBox1->OnChange = [this](QObject*) { Guarded([this] { ComboBox1Change(); }); };
    OnFocusLoss(ComboBox1, [this] { ComboBox1Exit(); });

    for (TStringGrid* g : {FO, A, S, B}) {
        SetUpGrid(g, g == S ? 36 : 44, 18, -11);
        g->SetFixedRows(0);
        g->SetKeepHiddenTexts(true);
    }
    // The row is ignored here, so the heading cell of column 1 is drawn in symbols too;
    // RebuildEntry puts the sign characters themselves into that heading.
    S->SetSymbolCells([](int col, int) { return col >= 1; });
    S->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        SDrawCell(g, c, r, rc, st, pt);
    };
    for (TStringGrid* g : {FO, A, B}) {
        g->OnKeyPress = [this](TStringGrid*, QChar& k) { AKeyPress(k); };
        g->OnSetEditText = [this](TStringGrid* s, int c, int r, const QString& v) { ASetEditText(s, c, r, v); };
    }
    // This general trim has to be set before the whole-number case below, which replaces it on FO,
    // A and B and leaves it on S.
    for (TStringGrid* g : {FO, A, S, B})
        g->OnGetEditText = [](TStringGrid*, int, int, QString& v) { v = v.trimmed(); };
    if (design.WholeNumbers) {
        // A whole-number grid's editor opens on the cell's signs and digits.
        for (TStringGrid* g : {FO, A, B})
            g->OnGetEditText = [](TStringGrid*, int, int, QString& v) { v = WholeNumberEditText(v); };
    }
    S->OnKeyPress = [this](TStringGrid*, QChar& k) { SKeyPress(k); };
    // S holds signs, so it gets no check of its text as a number; ASetEditText is tied to the
    // three number grids.
    S->OnSetEditText = nullptr;
    S->OnSelectCell = [this](TStringGrid*, int c, int r, bool&) { Guarded([&] { SSelectCell(c, r); }); };
    S->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, const QPoint&) { Guarded([this] { SMouseUp(); }); };
    SetControlHint(FO, ObjectiveHint());
    for (TStringGrid* g : {A, S, B}) SetControlShowHint(g, false);
}

// Filters character by character and keeps the order, so blanks inside the text go as well: " - 3
// " opens as "-3". A cell without signs or digits opens empty.
QString SimplexWindow::WholeNumberEditText(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (c == QLatin1Char('+') || c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            kept += c;
    return kept.trimmed();
}
QString SimplexWindow::RowHeading(int i) { return QStringLiteral(" %1 )").arg(i); }
QString SimplexWindow::LineHeading(int i) { return QStringLiteral(" Linha - %1").arg(i); }
QString SimplexWindow::VariableHeading(int j) const { return U(design_.VariableHeading) + QString::number(j); }

// The sums are made in long long, so a very large n or m cannot overflow before GridFits compares
// it. The window's own limit is passed as a callback, which leaves it to CheckCounts when to ask
// it.
bool SimplexWindow::CheckSizes(int n, int m)
{
    // The largest grids of a window are the tableau, (n + 2) x (m + 3), and
    // the coefficient grids, (n + 1) x (m + 1).
    const bool fit = GridFits(static_cast<long long>(n) + 2, static_cast<long long>(m) + 3);
    return CheckCounts(n, m, fit, [this, n, m] { return WindowSizesAllowed(n, m); });
}

void SimplexWindow::DefaultSign(int i)
{
    // A sign already in the row stays, so a rebuild with other sizes does not undo the user's
    // choices.
    if (IsWindowSign(S->Cells(1, i).trimmed())) return;
    // The chooser's item (row mod the number of signs).
    static const QString defaults[3] = {SignLess(), SignGreater(), SignEqual()};
    // With three signs, rows 1, 2 and 3 get ">=", "=" and "<="; with two, rows 1 and 2 get ">="
    // and "<=", and the "=" entry is out of reach. SignCount must stay between 1 and 3, the length
    // of the array.
    S->SetCells(1, i, defaults[i % design_.SignCount]);
}

// Writes headings and missing signs but leaves the number cells alone, so values typed before a
// change of n or m remain. A grid is sized before its cells are written and its fixed rows and
// columns are set.
void SimplexWindow::RebuildEntry(int n, int m)
{
    const int extraRows = static_cast<int>(design_.ObjectiveRows.size());
    FO->SetSize(n + 1, 2 + extraRows);
    FO->SetCells(0, 0, U("Variáveis:"));
    FO->SetCells(0, 1, U("Coeficientes:"));
    for (int r = 0; r < extraRows; ++r) FO->SetCells(0, 2 + r, U(design_.ObjectiveRows[static_cast<std::size_t>(r)]));
    for (int j = 1; j <= n; ++j) FO->SetCells(j, 0, VariableHeading(j));
    FO->SetFixedCols(1);
    FO->SetFixedRows(1);

    A->SetSize(n + 1, m + 1);
    A->SetCells(0, 0, U("Restrições:"));
    for (int j = 1; j <= n; ++j) A->SetCells(j, 0, VariableHeading(j));
    for (int i = 1; i <= m; ++i) A->SetCells(0, i, LineHeading(i));
    S->SetSize(2, m + 1);
    S->SetCells(0, 0, U("Sinal:"));
    S->SetCells(1, 0, SignLess() + QStringLiteral("   ") + SignGreater() +
                          (design_.SignCount == 3 ? QStringLiteral("   =") : QStringLiteral("  ")));
    for (int i = 1; i <= m; ++i) {
        S->SetCells(0, i, RowHeading(i));
        DefaultSign(i);
    }
    B->SetSize(2, m + 1);
    B->SetCells(0, 0, U("Termo:"));
    B->SetCells(1, 0, U("Valor:"));
    for (int i = 1; i <= m; ++i) B->SetCells(0, i, RowHeading(i));
    // Without restrictions the three grids keep only their heading row.
    for (TStringGrid* g : {A, S, B}) {
        g->SetFixedCols(1);
        // With m = 0 the grids have a single row, which is left unfixed, and the grids are
        // disabled so that nothing can be typed into it.
        g->SetFixedRows(m == 0 ? 0 : 1);
        g->setEnabled(m > 0);
    }
    SetEntryEditing(true);
    ComboBox1->setEnabled(true);
}

void SimplexWindow::SetEntryEditing(bool on)
{
    for (TStringGrid* g : {FO, A, S, B}) g->SetOption(goEditing, on);
}

void SimplexWindow::DefaultEntryWidths()
{
    for (TStringGrid* g : {FO, A, S, B}) g->ResetColWidths();
}

// Reading can change the grids: a cell without a number is rewritten as "0", so what the user sees
// matches what is solved. From FO only row 1 is read here; the rows named by ObjectiveRows are
// left to the caller.
programming::LinearProgram SimplexWindow::ReadModel(int n, int m, std::vector<bool>* signKnown)
{
    using programming::ConstraintKind;
    auto number = [](TStringGrid* g, int c, int r) {
        Extended v = 0;
        if (!CellNumber(g, c, r, v)) {
            g->SetCells(c, r, "0");
            v = 0;
        }
        return v;
    };
    programming::LinearProgram p;
    p.Variables = n;
    p.Constraints = m;
    p.Minimise = RG1->ItemIndex() == 1;
    for (int j = 1; j <= n; ++j) p.Objective.push_back(number(FO, j, 1));
    p.Coefficients.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
    if (signKnown) signKnown->assign(static_cast<std::size_t>(m), true);
    for (int i = 1; i <= m; ++i) {
        // The coefficients are stored row after row: variable j of restriction i lands at (i - 1)
        // * n + (j - 1). With n = 3, the first coefficient of restriction 2 is at index 3.
        // PreparaQuadro relies on this order.
        for (int j = 1; j <= n; ++j) p.Coefficients.push_back(number(A, j, i));
        p.RightSides.push_back(number(B, 1, i));
        const QString s = S->Cells(1, i).trimmed();
        // An unknown sign falls through to "<="; the mark in signKnown is what lets a caller tell
        // it from a "<=" that was really entered.
        p.Kinds.push_back(s == SignGreater() ? ConstraintKind::GreaterEqual
                          : s == SignEqual() ? ConstraintKind::Equal
                                             : ConstraintKind::LessEqual);
        if (signKnown && !IsSign(s)) (*signKnown)[static_cast<std::size_t>(i - 1)] = false;
    }
    return p;
}

// Does not resize anything, so RebuildEntry must have run for the model's sizes. The number of
// right sides drives the loop, and Coefficients and Signs need at least as many entries.
void SimplexWindow::WriteModel(const ModelTexts& model)
{
    const QString dec = QString::fromStdString(DecimalSeparator());
    auto text = [&](const char* t) { return QString::fromLatin1(t).replace(QLatin1Char(','), dec); };
    for (std::size_t j = 0; j < model.Objective.size(); ++j) FO->SetCells(int(j) + 1, 1, text(model.Objective[j]));
    for (std::size_t i = 0; i < model.RightSides.size(); ++i) {
        for (std::size_t j = 0; j < model.Coefficients[i].size(); ++j)
            A->SetCells(int(j) + 1, int(i) + 1, text(model.Coefficients[i][j]));
        S->SetCells(1, int(i) + 1, model.Signs[i]);
        B->SetCells(1, int(i) + 1, text(model.RightSides[i]));
    }
}

SimplexWindow::SensitivityRunControls SimplexWindow::MakeSensitivityRunControls(const QString& showCaption,
                                                                                   bool showTicked)
{
    QWidget* p = MainTab;
    const int y = EntryBottom();
    SensitivityRunControls r;
    r.status = MakeLabel(p, QString::fromUtf8("Inicio"), QRect(6, y + 10, 500, 16), "LStatus");
    r.show = MakeCheckBox(p, "CBMostra", showCaption, QRect(6, y + 34, 300, 20), showTicked);
    // The three buttons exist already and are only renamed and moved here, while the label and the
    // check box are new.
    Calcula->setObjectName(QStringLiteral("BBCalcula"));
    Calcula->setText(QString::fromUtf8("&Calcula"));
    Calcula->setGeometry(520, y + 6, 186, 26);
    Novo->setObjectName(QStringLiteral("BBNovo"));
    Novo->setGeometry(520, y + 36, 186, 26);
    Sair->setObjectName(QStringLiteral("BBSair"));
    Sair->setGeometry(520, y + 66, 186, 26);
    return r;
}

// The four blocks repeat every 132 pixels, a 16 pixel label above a 112 pixel grid, which puts the
// grids at 20, 152, 284 and 416.
SimplexWindow::SensitivityGrids SimplexWindow::MakeSensitivityResults(const QString& tabCaption,
                                                                         const char* variablesName)
{
    TTabSheet* res = PageControl1->AddPage(tabCaption, QStringLiteral("TabSheet2"));
    SensitivityGrids g;
    MakeLabel(res, QString::fromUtf8("Análise das Variáveis:"), QRect(6, 4, 700, 16), "Label7");
    g.variables = MakeResultGrid(res, variablesName, QRect(4, 20, 702, 112));
    MakeLabel(res, QString::fromUtf8("Análise das Restrições:"), QRect(6, 136, 700, 16), "Label8");
    g.constraints = MakeResultGrid(res, "Slack", QRect(4, 152, 702, 112));
    MakeLabel(res, QString::fromUtf8("Análise de Sensitividade - Faixas do Lado Direito:"), QRect(6, 268, 700, 16),
              "Label9");
    g.rightSides = MakeResultGrid(res, "SGRHS", QRect(4, 284, 702, 112));
    MakeLabel(res, QString::fromUtf8("Análise de Sensitividade - Faixa dos Coeficientes da Função Objetivo:"),
              QRect(6, 400, 700, 16), "Label10");
    g.costs = MakeResultGrid(res, "SGCR", QRect(4, 416, 702, 112));
    for (TStringGrid* t : {g.variables, g.constraints, g.rightSides, g.costs}) SetUpGrid(t, 36, 18, -11);
    SetControlHint(g.variables, VariablesHint());
    for (TStringGrid* t : {g.constraints, g.rightSides, g.costs}) SetControlHint(t, ConstraintsHint());
    return g;
}

TMemo* SimplexWindow::MakeTextPage(TTabSheet* page)
{
    auto* memo = new TMemo(page);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setGeometry(0, 0, 706, 532);
    memo->setFont(MakeFont(QStringLiteral("Courier New"), -11));
    memo->SetReadOnly(true);
    // Wrapping would break the columns of the fixed-width text, so long lines scroll sideways.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

void SimplexWindow::SetTextPageFont(TMemo* memo, bool detailed)
{
    // Heights are pixels at 96 to the inch; a point is 4/3 of a pixel.
    const int height = WidgetFontHeight(FO);
    // The height can be negative, hence the absolute value. For -11 the points are 11 * 72 / 96 =
    // 8.25, rounded to 8; without the detailed text 9 points give 9 * 96 / 72 = 12, set as -12.
    // With it, -11 is used unchanged.
    const int points = static_cast<int>(std::lround(std::abs(height) * 72.0 / 96.0));
    SetWidgetFontHeight(memo, detailed ? height : -static_cast<int>(std::lround((points + 1) * 96.0 / 72.0)));
}

void SimplexWindow::ShowText(TMemo* memo, const programming::TraceLines& text)
{
    QStringList lines;
    lines.reserve(static_cast<int>(text.Lines.size()));
    for (const std::string& l : text.Lines) lines.push_back(QString::fromStdString(l));
    memo->SetLines(lines);
}

// Nothing happens while a refusal is under way or when the window forbids a rebuild. Otherwise
// BeforeSizeCheck runs even if the sizes are then refused, so it must not count on a rebuild
// following.
void SimplexWindow::SEnExit()
{
    if (RefusingCounts() || !RebuildAllowed()) return;
    BeforeSizeCheck();
    int n = FieldN(), m = FieldM();
    // Some windows test the fields' own values rather than the rounded ones.
    if (design_.UnroundedSizes) {
        // A field value of 0.6 would round to 1 and pass as one variable; here it reaches the
        // checks as n = 0. In the same way -0.4 restrictions become -1 instead of rounding to 0.
        // The second test is skipped once n has been set to 0.
        if (SEn->Value() < 1) n = 0;
        else if (SEm->Value() < 0) m = -1;
    }
    if (!CheckSizes(n, m)) return;
    RebuildEntry(n, m);
    // Comes after RebuildEntry, so the window's own part finds the entry grids at their new sizes.
    RebuildWindow(n, m);
}

void SimplexWindow::AKeyPress(QChar& key)
{
    if (!design_.WholeNumbers) {
        FilterGridKey(key);
        return;
    }
    // Whole numbers: backspace, the signs and the digits only.
    const char16_t c = key.unicode();
    // A refused key is replaced by the null character through the reference.
    if (!(c == 8 || c == u'+' || c == u'-' || (c >= u'0' && c <= u'9'))) key = QChar();
}

void SimplexWindow::ASetEditText(TStringGrid* grid, int col, int row, const QString& value)
{
    ValidaNumeroCelula(grid, col, row, value);
}

void SimplexWindow::SKeyPress(QChar& key) { FilterSignKey(key); }

void SimplexWindow::SSelectCell(int col, int row) { OpenSignChooser(col, row); }

// Uses the current cell, so a click that does not move the selection still opens the chooser.
void SimplexWindow::SMouseUp() { SSelectCell(S->Col(), S->Row()); }

void SimplexWindow::ComboBox1Change() { TakeSignChoice(); }

void SimplexWindow::SDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                              QPainter* canvas)
{
    // Column 0 in Arial, the signs in the grid's symbol drawing; the text
    // after one blank, left-aligned, as DesenhaCelula draws fixed cells.
    DesenhaCelula(grid, col, row, rect, state, canvas, QColor(), false);
}
