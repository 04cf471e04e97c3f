// Whether the texts of a window fit their controls: every visible label,
// button, check box and radio button is at least as large as it asks to be
// (its size hint holds its whole text, and a check or radio button's
// indicator), and lies inside its parent.
#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

namespace textfits {

inline std::vector<std::string> CutTexts(QWidget* janela)
{
    std::vector<std::string> out;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        QString texto;
        if (auto* l = qobject_cast<QLabel*>(w)) texto = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) texto = b->text();
        else continue;
        if (texto.trimmed().isEmpty() || w->parentWidget() == nullptr) continue;
        const QSize quer = w->sizeHint();
        const QRect onde = w->geometry();
        const QRect pai = w->parentWidget()->contentsRect();
        const bool labelMultilinha = qobject_cast<QLabel*>(w) && static_cast<QLabel*>(w)->wordWrap();
        if (onde.width() < quer.width() || (!labelMultilinha && onde.height() < quer.height())
            || !pai.contains(onde))
            out.push_back(texto.toStdString() + " is " + std::to_string(onde.width()) + "x"
                          + std::to_string(onde.height()) + " at " + std::to_string(onde.x()) + ","
                          + std::to_string(onde.y()) + ", wants " + std::to_string(quer.width()) + "x"
                          + std::to_string(quer.height()));
    }
    return out;
}

} // namespace textfits
