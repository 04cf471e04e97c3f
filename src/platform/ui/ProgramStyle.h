// The program's widget style: the platform's own, with the check and radio
// indicators (and the gap before their captions) sized by the caption's font,
// as they are in the windows' design (13 pixels beside 11-pixel text), and
// the blank around a tab's caption, so that a scaled window's boxes and tabs
// grow with its text instead of keeping the style's fixed sizes.
#pragma once
#include <QProxyStyle>

class TProgramStyle : public QProxyStyle {
public:
    TProgramStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Makes the program's style the application's; call once after creating the
// application. Menus that open on a control (the edits' own menus, a
// window's popup menu) then take the text of the control's window, as its
// controls do, instead of the system's smaller menu text.
void UseProgramStyle();
