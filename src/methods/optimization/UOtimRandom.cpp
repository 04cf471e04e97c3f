/*
 * Runs a random search over a box of variables that the user describes in two grids, one for
 * variables and one for constraints. The constructor wires the grid, field and combo events and
 * fills in an example; the other overrides are hooks that check the input, build the search and
 * report its progress. FirstChecks must fill vars_ before Search uses it, and x_ is the point
 * buffer shared by the formulas and the search. The two combo boxes float over grid cells, and
 * placing_ mutes their events while they are being positioned.
 */
#include "methods/optimization/UOtimRandom.h"
#include "framework/KeyFilters.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "framework/UFuncoes.h"
#include "methods/optimization/ParsedSearchFormulas.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QEvent>
#include <chrono>
#include <cmath>

namespace {

const SearchWindowDesign kDesign{"frmOtimRandom", "Otimização com Restrições - Pesquisa Aleatória ", "Tipo:", 3, 463,
                                 true};

// 1 to 25 characters after trimming, an ASCII letter or "_" first, then
// ASCII letters, digits or "_".
bool ValidName(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 25) return false;
    for (int i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && (i == 0 || c < '0' || c > '9')) return false;
    }
    return true;
}

} // namespace

TfrmOtimRandom::TfrmOtimRandom(QWidget* parent) : SearchWindow(kDesign, parent)
{
    QWidget* p = MainTab;
    Label3 = MakeLabel(p, U("Número de Pontos a Testar:"), QRect(380, 8, 166, 14), "Label3");
    nN = MakeIntegerField(p, "nN", QRect(548, 1, 149, 22));
    nN->SetFontName(QStringLiteral("Arial"));
    nN->SetFontHeight(13);
    nN->SetZeroEmpty(false);
    nN->SetValue(10'000'000);
    // Search hands RandomSearch a pointer to target_, so a count changed here can also reach a run
    // that is already under way.
    nN->OnChange = [this](QObject* s) {
        nVarChange(s);
        target_ = static_cast<long long>(std::nearbyint(nN->Value()));
    };
    nN->OnEnter = [this](QObject* s) { nVarEnter(s); };
    nN->OnExit = [this](QObject*) { Guarded([this] { nVarExit(); }); };
    CBErro = MakeCheckBox(p, "CBErro", U("Continua se ocorreu erro na função. "), QRect(478, 72, 214, 18), true);
    LErro = MakeLabel(p, U("Erros:"), QRect(480, 103, 217, 14), "LErro");
    ProgressBar1 = new TGauge(p);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(476, 131, 218, 22);
    ProgressBar1->SetMinValue(0);
    ProgressBar1->SetMaxValue(100);
    ProgressBar1->SetProgress(0);
    ComboBox2 = new TComboBox(p);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->SetItems({U("Inteira"), U("Real")});
    ComboBox2->SetText(U("Inteira"));
    ComboBox2->hide();
    ComboBox1 = new TComboBox(p);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->SetItems({U("AND"), U("OR"), U("XOR")});
    ComboBox1->SetText(U("AND"));
    ComboBox1->hide();
    // Both combos cover cells of a grid, so they take its font. The event filter lets the window
    // see them lose focus and commit their value.
    for (TComboBox* c : {ComboBox2, ComboBox1}) {
        c->setFont(Va->font());
        c->installEventFilter(this);
    }
    // Setting the index or text in ShowTypeCombo may raise a change; without the placing_ test
    // that would write the cell and hide the combo before the user has chosen.
    ComboBox2->OnChange = [this](QObject*) {
        if (!placing_) Guarded([this] { ComboBox2Change(); });
    };
    ComboBox1->OnChange = [this](QObject*) {
        if (!placing_) Guarded([this] { ComboBox1Change(); });
    };

    Va->OnKeyPress = [this](TStringGrid*, QChar& k) { VaKeyPress(k); };
    Va->OnSetEditText = [this](TStringGrid* g, int c, int r, const QString& v) { VaSetEditText(g, c, r, v); };
    Va->OnSelectCell = [this](TStringGrid* g, int c, int r, bool& ok) { VaSelectCell(g, c, r, ok); };
    Va->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, const QPoint&) { Guarded([this] { VaMouseUp(); }); };
    Va->OnDrawCell = [this](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
        PaintInputCell(s, c, r, rc, st, pa, (c == 2 || c == 3) && c >= s->FixedCols() && r >= s->FixedRows());
    };
    Res->OnKeyPress = [this](TStringGrid*, QChar& k) { ResKeyPress(k); };
    Res->OnSetEditText = [this](TStringGrid* g, int c, int r, const QString& v) { ResSetEditText(g, c, r, v); };
    Res->OnSelectCell = [this](TStringGrid* g, int c, int r, bool& ok) { ResSelectCell(g, c, r, ok); };
    Res->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, const QPoint&) { Guarded([this] { ResMouseUp(); }); };

    // The example.
    funcao->SetText(QStringLiteral("5 * x + 2 * y^2  - sin(z)"));
    const char* lines[3][4] = {{"x", "0", "5", "Real"}, {"y", "2", "4", "Inteira"}, {"z", "-2", "5", "Real"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) Va->SetCells(c + 1, r + 1, lines[r][c]);
    const char* constraints[] = {"x + y + z <= 7", "(x + y > 3) or (x + z > 3)", "x^2 + 5 * y < 35",
                                "x + y + z <> 4"};
    // An operator joins its row to the next one, so rows 1 to 3 get AND and the fourth and last
    // stays blank.
    for (int k = 0; k < 4; ++k) {
        Res->SetCells(1, k + 1, constraints[k]);
        Res->SetCells(2, k + 1, k < 3 ? "AND" : "");
    }
    // Unlike the exhaustive window, creation selects no cell.
    FinishCreation(false);
}

TfrmOtimRandom::~TfrmOtimRandom()
{
    // The child widgets are destroyed later, by the base class, and may still raise focus or
    // change events. The handlers are detached first so that none of them reaches members of this
    // class that are already gone.
    nN->OnExit = nullptr;
    for (TComboBox* c : {ComboBox2, ComboBox1}) {
        c->removeEventFilter(this);
        c->OnChange = nullptr;
    }
}

bool TfrmOtimRandom::CheckMoreCounts()
{
    if (nN->Value() < 1) {
        ShowMessage(U("Número de Pontos a Testar deve ser maior ou iqual a 1 (Zero)."));
        nN->setFocus();
        return false;
    }
    return true;
}

void TfrmOtimRandom::CountsApplied()
{
    // Row 0 is the heading, so the last constraint is row RowCount - 1. After a resize it may hold
    // an operator from when another row followed it, which is cleared here.
    const int m = Res->RowCount() - 1;
    if (m >= 1) Res->SetCells(2, m, "");
}

void TfrmOtimRandom::BeforeRun()
{
    // Without a search object PointCount returns 0, so the count of the previous run does not
    // carry over into this one.
    search_.reset();
    ProgressBar1->SetProgress(0);
}

void TfrmOtimRandom::FirstChecks(int n)
{
    // Rebuilds vars_ from grid rows 1 to n, and throws at the first bound that is no number or is
    // out of order, naming the variable.
    vars_.clear();
    for (int i = 1; i <= n; ++i) {
        RandomVariable v;
        v.integer = Trimmed(Va, 4, i) == "Inteira";
        if (!TryStrToFloat(Cell(Va, 2, i), v.lo))
            throw Exception("Valor Inicial da variável inválidos.(" + Cell(Va, 1, i) + ")");
        // Integer bounds are rounded before they are compared. An integer variable from 3.4 to 2.6
        // becomes 3 to 3 and passes, while a real one with the same bounds is refused.
        if (v.integer) v.lo = static_cast<Extended>(RoundToInt64(v.lo));
        if (!TryStrToFloat(Cell(Va, 3, i), v.hi))
            throw Exception("Valor Final da variável inválidos.(" + Cell(Va, 1, i) + ")");
        if (v.integer) v.hi = static_cast<Extended>(RoundToInt64(v.hi));
        // Equal bounds are accepted and hold the variable at one value.
        if (v.lo > v.hi) throw Exception("Valor Final menor que Valor Inicial. (" + Cell(Va, 1, i) + ")");
        vars_.push_back(v);
    }
}

void TfrmOtimRandom::Search(const std::vector<std::string>& names, const std::function<void()>& lock)
{
    const int n = static_cast<int>(names.size());
    const int m = ConstraintCount();
    // Sized before its address is taken: the formulas and the search both keep working on
    // x_.data(), so x_ must not be resized while either is in use.
    x_.assign(size_t(n), 0);
    ParsedSearchFormulas f(names, x_.data());
    f.SetObjective(funcao->Text().toStdString());
    std::vector<ConstraintJoin> joins;
    for (int k = 1; k <= m; ++k) {
        f.AddConstraint(Cell(Res, 1, k));
        const std::string op = Trimmed(Res, 2, k);
        // A blank or unknown operator becomes None, which is what the last row gives.
        joins.push_back(op == "AND"  ? ConstraintJoin::And
                          : op == "OR" ? ConstraintJoin::Or
                          : op == "XOR" ? ConstraintJoin::Xor
                                        : ConstraintJoin::None);
    }
    // Called only once the formulas and constraints have been handed over, so an exception thrown
    // while they are read leaves before the lock is applied.
    lock();
    const bool continues = CBErro->Checked();
    target_ = static_cast<long long>(std::nearbyint(nN->Value()));
    // A given Seed starts the generator from the same state each time; otherwise the clock
    // supplies a new one for the run.
    const uint64_t seed =
        Seed ? *Seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    SearchRandom draw(seed);
    BestPointLists lists(MaxSink(), MinSink(), n, NumberFormat::Current());
    // Kept in a member rather than a local so that PointCount can still read the count after
    // Search returns, as RunEnded does.
    search_ = std::make_unique<RandomSearch>(vars_, joins, x_.data(), continues);
    search_->Run(f, lists, *this, SearchRun(), draw, &target_);
}

Extended TfrmOtimRandom::Percent(long long count) const
{
    const Extended target = nN->Value();
    // Also avoids a division by zero when the field is empty or 0. Otherwise 2,500,000 points of
    // 10,000,000 give 25.
    if (!(target > 0)) return 100;
    return static_cast<Extended>(count) * 100 / target;
}

void TfrmOtimRandom::Checkpoint(long long count)
{
    const Extended pc = Percent(count);
    lIter->SetCaption(U("Número de Iterações:") + QString::number(count) + QStringLiteral("  [")
                      + QString::fromStdString(FormataNumero(pc)) + QStringLiteral("%]"));
    // The target can be lowered below the points already drawn: 5,000 points against a target of
    // 1,000 give 500 percent, which the bar shows as 100. The caption keeps the uncapped figure.
    ProgressBar1->SetProgress(static_cast<int>(std::min<Extended>(std::nearbyint(pc), 100)));
}

void TfrmOtimRandom::ErrorCounted(long long errors)
{
    LErro->SetCaption(U("Erros: ") + QString::number(errors));
}

void TfrmOtimRandom::RunEnded(bool stopped)
{
    // A stopped run leaves the bar at the share it reached; a run that ended by itself is then set
    // to 100.
    ProgressBar1->SetProgress(static_cast<int>(std::min<Extended>(std::nearbyint(Percent(PointCount())), 100)));
    if (!stopped) ProgressBar1->SetProgress(100);
}

void TfrmOtimRandom::LockMore(bool locked) { CBErro->setEnabled(!locked); }

// --- the type column of `Va` ------------------------------------------------------

void TfrmOtimRandom::VaKeyPress(QChar& key)
{
    const int col = Va->Col();
    if (col == 1) {
        // Replacing the key with a null QChar swallows it, so the grid receives no character.
        if (!NameKey(key)) key = QChar();
    } else if (col == 2 || col == 3) {
        FilterGridKey(key);
    } else if (col == 4) {
        // The type is picked by its first letter and written as a whole word. The key itself is
        // dropped in every case, so no free text gets into this column.
        const char16_t c = key.unicode();
        if (c == 'R' || c == 'r') Va->SetCells(4, Va->Row(), "Real");
        if (c == 'I' || c == 'i') Va->SetCells(4, Va->Row(), "Inteira");
        key = QChar();
    } else {
        FiltraTeclaExpressao(key);
    }
}

void TfrmOtimRandom::NomeSetEditText(TStringGrid* grid, int col, int row, const QString& value)
{
    // A cell emptied while typing is left to the run's checks.
    if (value.trimmed().isEmpty() || ValidName(value)) return;
    // The rejected text is left in the cell for the user to correct; only the selection and the
    // focus go back to it.
    ShowMessage(U("Nome da Variável inválido. Digite novamente."));
    grid->SetCurrent(col, row);
    grid->setFocus();
}

void TfrmOtimRandom::VaSetEditText(TStringGrid* grid, int col, int row, const QString& value)
{
    if (col == 1) {
        NomeSetEditText(grid, col, row, value);
    } else if (col == 2 || col == 3) {
        ValidaNumeroCelula(grid, col, row, value);
    } else if (col == 4 && row >= 1) {
        const QString t = value.trimmed();
        if (t == QStringLiteral("Inteira") || t == QStringLiteral("Real")) return;
        ShowMessage(U("Tipo da variável esta inválida. Digite novamente. Deve ser Inteira ou Real."));
        // An invalid type is replaced by Inteira before the cell is selected again, so the column
        // returns to a value that FirstChecks recognises.
        grid->SetCells(col, row, "Inteira");
        grid->SetCurrent(col, row);
        grid->setFocus();
    }
}

void TfrmOtimRandom::PlaceCombo(TComboBox* combo, TStringGrid* grid, int col, int row)
{
    // The cell's rectangle is in grid coordinates, while setGeometry expects those of the combo's
    // parent, hence the mapping. A disabled combo is moved but not shown, and focus is given only
    // to a visible one.
    const QRect r = grid->CellRect(col, row);
    const QPoint origin = grid->mapTo(combo->parentWidget(), r.topLeft());
    combo->setGeometry(origin.x() + 1, origin.y() + 1, r.width() + 1, r.height() + 1);
    if (combo->isEnabled()) {
        combo->show();
        combo->raise();
    }
    if (combo->isVisible() && combo->focusPolicy() != Qt::NoFocus) combo->setFocus();
}

void TfrmOtimRandom::ShowTypeCombo(int col, int row)
{
    if (col != 4 || row < 1 || row >= Va->RowCount()) return;
    const std::string t = Trimmed(Va, 4, row);
    // A blank or unknown type is repaired in the grid first, so the combo and the cell agree when
    // it opens.
    if (t != "Inteira" && t != "Real") Va->SetCells(4, row, "Inteira");
    // Held until the combo is placed, since the setup can raise change and focus events that would
    // otherwise be taken for the user's choice.
    placing_ = true;
    const bool real = Trimmed(Va, 4, row) == "Real";
    // The index follows the order in which the constructor adds the items: Inteira is 0, Real is
    // 1.
    ComboBox2->SetItemIndex(real ? 1 : 0);
    ComboBox2->SetText(real ? U("Real") : U("Inteira"));
    PlaceCombo(ComboBox2, Va, col, row);
    placing_ = false;
}

void TfrmOtimRandom::VaSelectCell(TStringGrid*, int col, int row, bool& canSelect)
{
    canSelect = true;
    ShowTypeCombo(col, row);
}

void TfrmOtimRandom::VaMouseUp() { ShowTypeCombo(Va->Col(), Va->Row()); }

void TfrmOtimRandom::ComboBox2Change()
{
    const int i = ComboBox2->ItemIndex();
    // The value goes to the grid's current cell, not to a remembered one, so the row and column
    // are checked again before writing.
    if (i >= 0 && Va->Row() >= 1 && Va->Col() == 4) Va->SetCells(4, Va->Row(), ComboBox2->itemText(i));
    ComboBox2->hide();
    if (Va->isEnabled() && Va->isVisible()) Va->setFocus();
}

// --- the operator column of `Res` ---------------------------------------------------

void TfrmOtimRandom::ResKeyPress(QChar& key)
{
    const int col = Res->Col(), row = Res->Row();
    if (col != 2) {
        FiltraTeclaExpressao(key);
        return;
    }
    if (row >= 1 && row < Res->RowCount() - 1) {
        const char16_t c = QChar(key).toUpper().unicode();
        // The letters of AND and the Portuguese "e" choose AND, those of OR and "ou" choose OR,
        // and X or Y chooses XOR, in either case. The last row ignores them all, and the key is
        // dropped.
        if (c == 'A' || c == 'D' || c == 'E' || c == 'N') Res->SetCells(2, row, "AND");
        if (c == 'O' || c == 'R' || c == 'U') Res->SetCells(2, row, "OR");
        if (c == 'X' || c == 'Y') Res->SetCells(2, row, "XOR");
    }
    key = QChar();
}

void TfrmOtimRandom::ResSetEditText(TStringGrid* grid, int col, int row, const QString& value)
{
    if (col != 2 || row < 1) return;
    // The last row has nothing to join to, so text entered there is wiped without a message.
    if (row == grid->RowCount() - 1) {
        if (!value.isEmpty()) grid->SetCells(col, row, "");
        return;
    }
    const QString t = value.trimmed();
    if (t == QStringLiteral("AND") || t == QStringLiteral("OR") || t == QStringLiteral("XOR")) return;
    ShowMessage(U("Operador esta inválido. Digite novamente. Deve ser AND(e), OR(ou) ou XOR."));
    grid->SetCells(col, row, "AND");
    grid->SetCurrent(col, row);
    grid->setFocus();
}

void TfrmOtimRandom::ShowOperatorCombo(int col, int row)
{
    // Stops one row short of the end: with five grid rows the combo opens on rows 1 to 3 and not
    // on row 4.
    if (col != 2 || row < 1 || row >= Res->RowCount() - 1) return;
    const std::string t = Trimmed(Res, 2, row);
    if (t != "AND" && t != "OR" && t != "XOR") Res->SetCells(2, row, "AND");
    const std::string op = Trimmed(Res, 2, row);
    // Must match the item order AND, OR, XOR set in the constructor; an index out of step would
    // show one operator and store another.
    const int i = op == "OR" ? 1 : op == "XOR" ? 2 : 0;
    placing_ = true;
    ComboBox1->SetItemIndex(i);
    ComboBox1->SetText(QString::fromStdString(op));
    PlaceCombo(ComboBox1, Res, col, row);
    placing_ = false;
}

void TfrmOtimRandom::ResSelectCell(TStringGrid*, int col, int row, bool& canSelect)
{
    canSelect = true;
    ShowOperatorCombo(col, row);
}

void TfrmOtimRandom::ResMouseUp() { ShowOperatorCombo(Res->Col(), Res->Row()); }

void TfrmOtimRandom::ComboBox1Change()
{
    const int i = ComboBox1->ItemIndex();
    if (i >= 0 && Res->Row() >= 1 && Res->Col() == 2) Res->SetCells(2, Res->Row(), ComboBox1->itemText(i));
    ComboBox1->hide();
    if (Res->isEnabled() && Res->isVisible()) Res->setFocus();
}

bool TfrmOtimRandom::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a combo for another widget of this window commits its value as a change would. Other
    // focus losses leave it open, and those caused by PlaceCombo are ignored. The event still goes
    // on to the base class.
    if (event->type() == QEvent::FocusOut && !placing_ && FocusEventMovesWithinWindow(event)) {
        if (watched == ComboBox2 && ComboBox2->isVisible()) Guarded([this] { ComboBox2Exit(); });
        if (watched == ComboBox1 && ComboBox1->isVisible()) Guarded([this] { ComboBox1Exit(); });
    }
    return SearchWindow::eventFilter(watched, event);
}
