// The program's widget style: the platform's own, with the check and radio
// indicators (and the gap before their captions) sized by the caption's font,
// as they are in the windows' design (13 pixels beside 11-pixel text), and
// the blank around a tab's caption, so that a scaled window's boxes and tabs
// grow with its text instead of keeping the style's fixed sizes.
//
// A group box with a title is drawn as the windows are designed for: the
// title at the box's top, a little in from its left edge, and the frame's top
// line through the middle of the title, broken behind it. The controls of a
// group are placed from just below the title; a frame line drawn below the
// whole title (as the platform's style draws it) would run through them.
#pragma once
#include <QProxyStyle>

class TProgramStyle : public QProxyStyle {
public:
    TProgramStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// Makes the program's style the application's; call once after creating the
// application. Menus that open on a control (the edits' own menus, a
// window's popup menu) then take the text of the control's window, as its
// controls do, instead of the system's smaller menu text.
void UseProgramStyle();

class QWidget;
// The widget whose text a popup opening on `w` takes (a menu, a drop-down):
// the child window of the main window's client area that `w` belongs to, or
// else its own window; none for the menus of a menu bar, whose text is the
// menu bar's affair.
QWidget* TextWindowOf(QWidget* w);
