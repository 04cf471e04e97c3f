/*
 * Checks the two counts of a linear-programming model and runs the editing of its sign cells, for
 * windows that derive from the class and own the controls. The window's handlers call in: key
 * presses are filtered into sign characters, choosing a sign cell lays the combo box over it, and
 * a choice is written back to the grid's current cell. The order of the combo box items ties
 * building, opening and taking together. The member pointers start null, so a window sets them
 * before it calls the instance methods.
 */
#include "framework/ModelEntry.h"
#include "framework/GridRefusal.h"
#include "framework/MethodWindow.h"
#include "platform/Extended.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace {

// The clamp comes before the cast so that every result fits an int: 1e12 gives 2000000000 and -7
// gives -1. Both stay outside the accepted counts, so the checks still refuse them. Halves go to
// even: 2.5 gives 2 and 3.5 gives 4.
int RoundedField(const TRxCalcEdit* f)
{
    return static_cast<int>(std::clamp<Extended>(std::nearbyint(f->Value()), -1, 2e9L));
}

}  // namespace

bool ModelEntry::IsSign(const QString& t) { return t == SignLess() || t == SignGreater() || t == SignEqual(); }

bool ModelEntry::IsWindowSign(const QString& t) const
{
    // With two signs "=" counts as no sign, so OpenSignChooser replaces it and never asks for the
    // missing third item.
    return t == SignLess() || t == SignGreater() || (signCount_ == 3 && t == SignEqual());
}

int ModelEntry::FieldN() const { return RoundedField(SEn); }
int ModelEntry::FieldM() const { return RoundedField(SEm); }

TRadioGroup* ModelEntry::MakeSenseChooser(QWidget* parent, const QRect& geom)
{
    auto* g = new TRadioGroup(parent);
    g->setObjectName(QStringLiteral("RG1"));
    g->SetCaption(QString::fromUtf8("&Escolha:"));
    g->setGeometry(geom);
    g->SetItems({QString::fromUtf8("Maximizar"), QString::fromUtf8("Minimizar")});
    g->SetColumns(2);
    return g;
}

TComboBox* ModelEntry::MakeSignChooser(QWidget* parent, int signCount)
{
    auto* c = new TComboBox(parent);
    c->setObjectName(QStringLiteral("ComboBox1"));
    c->SetDropDownList(true);
    // The items are the sign characters, shown as the signs they stand for.
    c->SetSymbolItems(true);
    // Item order is a contract: OpenSignChooser and TakeSignChoice map 0 to less, 1 to greater and
    // 2 to equal.
    if (signCount == 2) c->SetItems({SignLess(), SignGreater()});
    else c->SetItems({SignLess(), SignGreater(), SignEqual()});
    c->hide();
    return c;
}

void ModelEntry::PlaceChooser(TComboBox* chooser, TStringGrid* grid, int col, int row)
{
    const QRect place = grid->CellRect(col, row);
    // CellRect is in the grid's coordinates while the chooser is placed in its parent's, hence the
    // mapping. Qt's mapTo needs that parent to be an ancestor of the grid.
    const QRect r(grid->mapTo(chooser->parentWidget(), place.topLeft()), place.size());
    // The height never falls below 20: a cell 15 high would give 16, so 20 is used.
    chooser->setGeometry(r.left() + 1, r.top() + 1, r.width() + 1, std::max(r.height() + 1, 20));
    if (chooser->isEnabled()) {
        chooser->show();
        chooser->raise();
        chooser->setFocus();
    }
}

QString ModelEntry::ObjectiveHint()
{
    return JoinLines({"Para transformar uma variável livre (Xi qualquer)",
                      "em uma variável não negativa. A mudança exigirá ",
                      "a substituição da variável em transformação por",
                      "duas variáveis auxiliares, ambas maiores ou iguais",
                      "a zero, mas cuja a diferença é igual a variável", "original, ou seja :", "",
                      "   Xi = Xi1 - Xi2     com Xi1>=0  e  Xi2>=0", "",
                      "   Xi Qualquer   e     Xi1 e Xi2 não negativa. "});
}

QString ModelEntry::VariablesHint()
{
    return JoinLines({"Resultado.", "Custo Reduzido é a quantidade que o coeficiente da função objetivo",
                      "para uma dada variável Xi deve melhorar antes que esta variável em ",
                      "questão tenha um valor positivo na solução ótima."});
}

QString ModelEntry::ConstraintsHint()
{
    return JoinLines({"Folga ou Excesso conta o quanto estamos perto de torna uma restrição",
                      "como uma iqualdade. Esta quantidade em restrições <= é uma folga e em",
                      "restrições >= é um excesso. Em restrições de = a folga ou excesso é zero.",
                      "Se uma restrição é violada, a folga ou excesso tem valor negativo.",
                      "Este conhecimento pode ajudar na modelagem de problemas sem soluções.", "",
                      "Preço Dual é a quantidade que a função objetivo deve melhorar quando",
                      "o termo independende da função objetivo (linha 1) ou das restrições ",
                      "(demais linhas) é acrescida por uma unidade."});
}

bool ModelEntry::CheckCounts(int n, int m, bool gridsFit, const std::function<bool()>& windowAllows)
{
    // Keeps refusing_ true on every path through the checks, the window's own check included, and
    // clears it on return. It ends at false rather than at its earlier value, so a hold set
    // through SetRefusingCounts does not outlast a call.
    struct Refusing {
        bool& flag;
        explicit Refusing(bool& f) : flag(f) { flag = true; }
        ~Refusing() { flag = false; }
    } refusing(refusing_);
    // The first refusal ends the checks: with n = 0 and m = -1 only the message about variables
    // appears.
    if (n < 1) {
        ShowMessage(QString::fromUtf8("Número de Variáveis deve ser maior ou igual a 1."));
        SEn->setFocus();
        return false;
    }
    if (m < 0) {
        ShowMessage(QString::fromUtf8("Número de Restrições deve ser maior ou igual a 0."));
        SEm->setFocus();
        return false;
    }
    if (!gridsFit) {
        ShowGridRefusal(SEn, QString::fromUtf8(kCountsCapMessage));
        return false;
    }
    return !windowAllows || windowAllows();
}

void ModelEntry::FilterSignKey(QChar& key) const
{
    // A null character drops the key. Only the typed "<" and ">" are translated; the sign
    // characters themselves, if typed, are dropped like other keys.
    if (key == QLatin1Char('<')) key = QChar(0xA3);
    else if (key == QLatin1Char('>')) key = QChar(0xB3);
    else if (key != QLatin1Char('=') || signCount_ == 2) key = QChar();
}

void ModelEntry::OpenSignChooser(int col, int row)
{
    if (col != 1 || row == 0) return;
    QString cell = S->Cells(col, row).trimmed();
    if (!IsWindowSign(cell)) {
        S->SetCells(col, row, SignLess());
        cell = SignLess();
    }
    {
        // Showing the cell's present sign is not a choice by the user, so the combo box's signals
        // are held back while its index moves.
        QSignalBlocker block(ComboBox1);
        ComboBox1->SetItemIndex(cell == SignLess() ? 0 : cell == SignGreater() ? 1 : 2);
    }
    PlaceChooser(ComboBox1, S, col, row);
}

void ModelEntry::TakeSignChoice()
{
    if (!ComboBox1->isVisible()) return;
    const int i = ComboBox1->ItemIndex();
    // The target is the grid's current cell, not the one given to OpenSignChooser, so the column
    // and row are tested again. An index of -1 leaves the cell as it was.
    if (i >= 0 && S->Col() == 1 && S->Row() > 0)
        S->SetCells(1, S->Row(), i == 0 ? SignLess() : i == 1 ? SignGreater() : SignEqual());
    // Hidden before S takes the focus: a focus-loss handler that calls this method again then
    // stops at the visibility test.
    ComboBox1->hide();
    if (S->isEnabled()) S->setFocus();
}
