/*
 * Fills the search window with an example and turns its two grids into an exhaustive search.
 * Search() sizes x_, parses the objective, ranges and constraints over it, calls lock() and then
 * runs the search on the same storage. The search object outlives the call, so that PointCount()
 * can still report its count until BeforeRun() drops it.
 */
#include "methods/optimization/UOtimDiscreta.h"
#include "framework/KeyFilters.h"
#include "framework/UFuncoes.h"
#include "methods/optimization/ParsedSearchFormulas.h"
#include "platform/FormatSettings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

const SearchWindowDesign kDesign{"frmOtimDiscreta",
                                 "Otimização Discreta com Restrições - Método de Testes em Seqüência", "Passo:", 2,
                                 695, false};

} // namespace

TfrmOtimDiscreta::TfrmOtimDiscreta(QWidget* parent) : SearchWindow(kDesign, parent)
{
    Va->OnKeyPress = [this](TStringGrid*, QChar& k) { VaKeyPress(k); };
    Va->OnSetEditText = nullptr;
    Va->OnDrawCell = [this](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* p) {
        VaDrawCell(s, c, r, rc, st, p);
    };

    // The example.
    funcao->SetText(QStringLiteral("5 * x + 2 * y^2  - sin(z)"));
    // Built with the current decimal separator, for example "0,5" where that is a comma; it fills
    // the cell marked nullptr, the step of y.
    const std::string middle = "0" + DecimalSeparator() + "5";
    // A range may use another variable: at x = 4, z runs from 4 to 6 in steps of (4+1)/10 = 0.5.
    const char* lines[3][4] = {{"x", "0", "5", "1"}, {"y", "2", "4", nullptr}, {"z", "x", "x + 2", "(x+1)/10"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) Va->SetCells(c + 1, r + 1, lines[r][c] ? std::string(lines[r][c]) : middle);
    const char* constraints[] = {"x + y + z <= 7", "(x + y > 3) or (x + z > 3)", "x^2 + 5 * y < 35",
                                "x + y + z <> 4"};
    for (int k = 0; k < 4; ++k) Res->SetCells(1, k + 1, constraints[k]);
    FinishCreation();
}

TfrmOtimDiscreta::~TfrmOtimDiscreta() = default;

void TfrmOtimDiscreta::VaKeyPress(QChar& key)
{
    // Column 1 holds variable names and takes only name keys; the other columns hold formulas and
    // use the expression filter.
    if (Va->Col() == 1) {
        if (!NameKey(key)) key = QChar();
        return;
    }
    FiltraTeclaExpressao(key);
}

void TfrmOtimDiscreta::VaDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                  QPainter* canvas)
{
    PaintInputCell(grid, col, row, rect, state, canvas, false);
}

void TfrmOtimDiscreta::Search(const std::vector<std::string>& names, const std::function<void()>& lock)
{
    const int n = static_cast<int>(names.size());
    const int m = ConstraintCount();
    // Sized before x_.data() is handed out: a later resize could move the storage away from the
    // pointers given to the formulas and the search.
    x_.assign(size_t(n), 0);
    ParsedSearchFormulas f(names, x_.data());
    f.SetObjective(funcao->Text().toStdString());
    for (int j = 1; j <= n; ++j) f.AddRanges(Cell(Va, 2, j), Cell(Va, 3, j), Cell(Va, 4, j));
    for (int k = 1; k <= m; ++k) f.AddConstraint(Cell(Res, 1, k));
    // Comes after all the parsing, so a formula that throws leaves lock() uncalled.
    lock();
    BestPointLists lists(MaxSink(), MinSink(), n, NumberFormat::Current());
    search_ = std::make_unique<ExhaustiveSearch>(n, m, x_.data(), names);
    search_->Run(f, lists, *this, SearchRun());
}
