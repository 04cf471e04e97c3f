// Whether the texts of a window show whole, as the user sees them:
// - every visible label, button, check box and radio button holds its whole
//   text (and a check or radio button its indicator), lies inside its parent,
//   and no other control of its parent covers its text;
// - every other control of a page, a group or a panel lies inside it;
// - every tab of a tab bar lies inside the bar, with no scroll arrows;
// - every fixed cell of a grid in view holds its text, in the grid's font;
// - no grid shows a scroll bar for less than one row or column, a part of
//   its last row or column that it could as well show;
// - every grid writes in its window's text size, and no other text in a
//   smaller one.
// AllFaults checks a window on every page of every page control.
#pragma once
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace textfits {

inline std::string Name(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n.toStdString();
}

inline std::string Rect(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ","
        + std::to_string(r.y());
}

inline bool Shown(const QWidget* w, const QWidget* janela)
{
    return w->isVisibleTo(janela) && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The text of a button as it is drawn: the mnemonic's ampersand left out.
inline QString DrawnText(QString t)
{
    t.replace(QLatin1String("&&"), QString(QChar(1)));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(1), QLatin1Char('&'));
    return t;
}

inline int TextWidth(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& linha : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(linha));
    return w;
}

// The part of a label its text is drawn in, in its parent's coordinates.
inline QRect LabelTextRect(const QLabel* l)
{
    const QRect g = l->geometry();
    const QSize quer = l->sizeHint();
    const int w = std::min(g.width(), quer.width());
    const int h = std::min(g.height(), quer.height());
    int x = g.x();
    if (l->alignment() & Qt::AlignRight) x = g.right() + 1 - w;
    else if (l->alignment() & Qt::AlignHCenter) x = g.x() + (g.width() - w) / 2;
    int y = g.y() + (g.height() - h) / 2;
    if (l->alignment() & Qt::AlignTop) y = g.y();
    else if (l->alignment() & Qt::AlignBottom) y = g.bottom() + 1 - h;
    return QRect(x, y, w, h);
}

// An exponent raised over another caption ("-1" over "F  .Y=C").
inline bool Superscript(const QWidget* w) { return w->property("Superscript").toBool(); }

inline std::vector<std::string> CutTexts(QWidget* janela)
{
    std::vector<std::string> out;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!Shown(w, janela) || w->parentWidget() == nullptr) continue;
        QString texto;
        QSize quer;
        bool multilinha = false;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Its width as it asks, the height of its lines.
            texto = l->text();
            quer = l->sizeHint();
            multilinha = l->wordWrap();
            if (multilinha) quer.setHeight(l->heightForWidth(l->width()));
            else quer.setHeight(std::min(quer.height(), QFontMetrics(l->font()).height() * int(texto.count(QLatin1Char('\n')) + 1)));
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            // A push button's size hint has a minimum width of the style's
            // own; what counts is that its text fits inside its frame.
            texto = b->text();
            const QFontMetrics fm(b->font());
            const int margem = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 + 1;
            quer = QSize(TextWidth(fm, DrawnText(texto)) + 2 * margem + b->iconSize().width() * !b->icon().isNull(),
                         fm.height() + 2);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A check or radio button: its width as it asks, the height of
            // its text and of its indicator.
            texto = b->text();
            quer = b->sizeHint();
            QStyleOptionButton o;
            o.initFrom(b);
            const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
            const int indicador = b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight
                                                                : QStyle::PM_IndicatorHeight, &o, b);
            quer.setHeight(std::min(quer.height(), std::max(QFontMetrics(b->font()).height(), indicador)));
        } else {
            continue;
        }
        if (texto.trimmed().isEmpty()) continue;
        const QRect onde = w->geometry();
        // A label's text, or a button, inside its parent.
        const QRect pai = w->parentWidget()->rect();
        const auto* rotulo = qobject_cast<QLabel*>(w);
        const QRect dentro = rotulo && !multilinha ? LabelTextRect(rotulo) : onde;
        if (onde.width() < quer.width() || onde.height() < quer.height()) {
            out.push_back(texto.toStdString() + " is " + Rect(onde) + ", wants " + std::to_string(quer.width()) + "x"
                          + std::to_string(quer.height()));
            continue;
        }
        if (!pai.contains(dentro)) {
            out.push_back(texto.toStdString() + " at " + Rect(dentro) + " leaves " + Name(w->parentWidget()) + " of "
                          + std::to_string(pai.width()) + "x" + std::to_string(pai.height()));
            continue;
        }
        // A control of the same parent over the label's text.
        if (auto* l = qobject_cast<QLabel*>(w); l && !multilinha && !Superscript(l)) {
            const QRect tr = LabelTextRect(l);
            for (QWidget* s : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (s == w || s->isWindow() || !Shown(s, janela) || Superscript(s)) continue;
                const QRect sg = s->geometry();
                if (sg.contains(onde)) continue;  // a frame the label stands on
                if (auto* outro = qobject_cast<QLabel*>(s)) {
                    if (outro->text().trimmed().isEmpty()) continue;
                    if (!LabelTextRect(outro).intersects(tr)) continue;
                } else if (!sg.intersects(tr)) {
                    continue;
                }
                out.push_back(texto.toStdString() + " runs under " + Name(s) + " (" + Rect(sg) + "), its text "
                              + Rect(tr));
                break;
            }
        }
    }
    return out;
}

// Every control placed on a page, a group or a panel lies inside it (a memo,
// a grid or a field that runs past the page's foot is cut there).
inline std::vector<std::string> OutsideTheirParents(QWidget* janela)
{
    std::vector<std::string> out;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        QWidget* pai = w->parentWidget();
        if (!pai || w->isWindow() || !Shown(w, janela) || qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))
            continue;
        // Containers of the design: pages, groups and plain panels; the parts
        // that Qt's own widgets place themselves are left out.
        const bool desenho = qobject_cast<QGroupBox*>(pai) || QLatin1String(pai->metaObject()->className()) == QLatin1String("TTabSheet")
            || QLatin1String(pai->metaObject()->className()) == QLatin1String("TPanel");
        if (!desenho) continue;
        if (!pai->rect().contains(w->geometry()))
            out.push_back(Name(w) + " at " + Rect(w->geometry()) + " leaves " + Name(pai) + " of "
                          + std::to_string(pai->width()) + "x" + std::to_string(pai->height()));
    }
    return out;
}

// Every tab of every tab bar inside its bar, without scroll arrows.
inline std::vector<std::string> CutTabs(QWidget* janela)
{
    std::vector<std::string> out;
    for (QTabBar* t : janela->findChildren<QTabBar*>()) {
        if (!t->isVisibleTo(janela)) continue;
        bool setas = false;
        for (QToolButton* b : t->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (b->isVisibleTo(t)) setas = true;
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const QRect r = t->tabRect(i);
            const int quer = QFontMetrics(t->font()).horizontalAdvance(DrawnText(t->tabText(i))) + 8;
            if (setas || !t->rect().contains(r) || r.width() < quer)
                out.push_back("tab " + t->tabText(i).toStdString() + " is " + Rect(r) + " in a bar of "
                              + std::to_string(t->width()) + (setas ? " with scroll arrows" : ""));
        }
    }
    return out;
}

// The text of a cell as it is drawn.
inline QString CellText(const TStringGrid* g, int c, int r)
{
    QString t = g->Cells(c, r);
    if (g->IsSymbolCell(c, r) || IsSymbolFont(g->font())) t = SymbolText(t);
    return t;
}

// Every fixed cell holds its text in the grid's font with a blank on either
// side, within the grid line that closes the cell, and the height of a line.
inline std::vector<std::string> CutFixedCells(QWidget* janela)
{
    std::vector<std::string> out;
    constexpr int kLimite = 256;
    for (TStringGrid* g : janela->findChildren<TStringGrid*>()) {
        if (!g->isVisibleTo(janela)) continue;
        const QFontMetrics fm(g->font());
        const int cols = std::min(g->ColCount(), kLimite);
        const int rows = std::min(g->RowCount(), kLimite);
        auto confere = [&](int c, int r) {
            const int largura = g->ColWidths(c);
            const int altura = g->RowHeights(r);
            if (largura <= 0 || altura <= 0) return;  // a hidden column or row
            const QString t = CellText(g, c, r);
            if (t.trimmed().isEmpty()) return;
            // A text that ends in a blank of its own needs no further one.
            const QString cercado = QLatin1Char(' ') + t + (t.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" "));
            const int quer = fm.horizontalAdvance(cercado) + 1;
            if (quer > largura || fm.height() > altura)
                out.push_back(Name(g) + " (" + std::to_string(c) + "," + std::to_string(r) + ") " + t.toStdString()
                              + " is " + std::to_string(largura) + "x" + std::to_string(altura) + ", wants "
                              + std::to_string(quer) + "x" + std::to_string(fm.height()));
        };
        // The cells in view: the grid widens a column when its texts scroll
        // into view.
        const int ultimaColuna = std::min(cols, g->LeftCol() + g->VisibleColCount() + 1);
        const int ultimaLinha = std::min(rows, g->TopRow() + g->VisibleRowCount() + 1);
        auto emVista = [&](int c, int r) {
            return (c < g->FixedCols() || (c >= g->LeftCol() && c < ultimaColuna))
                && (r < g->FixedRows() || (r >= g->TopRow() && r < ultimaLinha));
        };
        for (int r = 0; r < std::min(g->FixedRows(), rows); ++r)
            for (int c = 0; c < cols; ++c)
                if (emVista(c, r)) confere(c, r);
        for (int r = g->FixedRows(); r < rows; ++r)
            for (int c = 0; c < std::min(g->FixedCols(), cols); ++c)
                if (emVista(c, r)) confere(c, r);
    }
    return out;
}

// A grid that scrolls for less than a row or a column: a part of its last row
// or column hides behind the edge or a scroll bar although the grid all but
// holds it.
inline std::vector<std::string> HiddenByScrollBars(QWidget* janela)
{
    std::vector<std::string> out;
    constexpr int kLimite = 4096;
    for (TStringGrid* g : janela->findChildren<TStringGrid*>()) {
        if (!g->isVisibleTo(janela) || g->RowCount() > kLimite || g->ColCount() > kLimite) continue;
        long long altura = 0, largura = 0;
        for (int r = 0; r < g->RowCount(); ++r) altura += std::max(0, g->RowHeights(r));
        for (int c = 0; c < g->ColCount(); ++c) largura += std::max(0, g->ColWidths(c));
        const long long vistaAltura = g->FixedRowsHeight() + g->viewport()->height();
        const long long vistaLargura = g->FixedColsWidth() + g->viewport()->width();
        const int ultimaLinha = g->RowHeights(g->RowCount() - 1);
        const int ultimaColuna = g->ColWidths(g->ColCount() - 1);
        if (g->RowCount() > g->FixedRows() && altura > vistaAltura && altura - vistaAltura < ultimaLinha)
            out.push_back(Name(g) + ": " + std::to_string(altura - vistaAltura) + " of " + std::to_string(altura)
                          + " pixels of rows hidden in a grid of " + Rect(g->geometry()));
        if (g->ColCount() > g->FixedCols() && largura > vistaLargura && largura - vistaLargura < ultimaColuna)
            out.push_back(Name(g) + ": " + std::to_string(largura - vistaLargura) + " of " + std::to_string(largura)
                          + " pixels of columns hidden in a grid of " + Rect(g->geometry()));
    }
    return out;
}

// Every grid's text as large as its window's, and no other text smaller.
inline std::vector<std::string> TextSizes(QWidget* janela)
{
    std::vector<std::string> out;
    const int tamanho = janela->font().pixelSize();
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!Shown(w, janela)) continue;
        const int px = w->font().pixelSize();
        if (qobject_cast<TStringGrid*>(w)) {
            if (px != tamanho)
                out.push_back(Name(w) + " writes in " + std::to_string(px) + " px in a window of "
                              + std::to_string(tamanho) + " px");
        } else if (px > 0 && px < tamanho && !Superscript(w)
                   && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                       || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w)
                       || qobject_cast<QTabBar*>(w))) {
            out.push_back(Name(w) + " writes in " + std::to_string(px) + " px in a window of " + std::to_string(tamanho)
                          + " px");
        }
    }
    return out;
}

inline std::vector<std::string> Faults(QWidget* janela)
{
    std::vector<std::string> out;
    for (auto&& f : {CutTexts(janela), OutsideTheirParents(janela), CutTabs(janela), CutFixedCells(janela), HiddenByScrollBars(janela),
                     TextSizes(janela)})
        out.insert(out.end(), f.begin(), f.end());
    return out;
}

// Faults on every page of every page control of the window, each page brought
// up in turn (with the pages that hold it); the pages shown at the start are
// shown again at the end.
inline std::vector<std::string> AllFaults(QWidget* janela)
{
    std::set<std::string> visto;
    std::vector<std::string> out;
    auto junta = [&](const std::string& pagina) {
        // A page brought up lays itself out, and what it places after that
        // (controls inside grid cells) comes a pass later.
        for (int k = 0; k < 4; ++k) QCoreApplication::processEvents();
        for (const std::string& f : Faults(janela))
            if (visto.insert(f).second) out.push_back(pagina.empty() ? f : "[" + pagina + "] " + f);
    };
    const QList<QTabWidget*> paginas = janela->findChildren<QTabWidget*>();
    std::vector<int> antes;
    for (QTabWidget* t : paginas) antes.push_back(t->currentIndex());
    junta("");
    for (QTabWidget* t : paginas) {
        // The pages of the page controls around this one that hold it.
        for (QWidget* p = t; p && p != janela; p = p->parentWidget())
            if (auto* fora = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (fora->indexOf(p) >= 0) fora->setCurrentWidget(p);
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            t->setCurrentIndex(i);
            junta(t->tabText(i).toStdString());
        }
    }
    for (int k = 0; k < paginas.size(); ++k) paginas[k]->setCurrentIndex(antes[static_cast<size_t>(k)]);
    QCoreApplication::processEvents();
    return out;
}

} // namespace textfits
