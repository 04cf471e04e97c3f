// Fonts by the names the windows give them. "Arial" falls back to the
// system's sans-serif font and "Courier New" to its monospace one when they
// are not installed; "Symbol" is drawn as the Greek letters its characters
// stand for (see SymbolText), in the sans-serif font.
#pragma once
#include <QFont>
#include <QString>

class QWidget;

// A font by name and platform height: a negative height is a character
// height in pixels, a positive one the cell height (taken as pixels too).
QFont MakeFont(const QString& name, int height);

QString FontName(const QFont& font);
void SetFontName(QFont& font, const QString& name);
// Pixel size from a platform height (0 is shown as one pixel).
void SetFontHeight(QFont& font, int height);

// The font name and platform height of a control. The height is kept on the
// control as set, so that 0 or a positive height reads back as it was given;
// a control whose height was never set reports its pixel size negated (a font
// sized in points is converted at 96 dpi).
QString WidgetFontName(const QWidget* w);
void SetWidgetFontName(QWidget* w, const QString& name);
int WidgetFontHeight(const QWidget* w);
void SetWidgetFontHeight(QWidget* w, int height);

// Proportional scaling of a control's font by m/d (rounded, at least one
// pixel). A platform height kept on the control is scaled with it, so that it
// keeps reading back as the height the control shows (0 stays 0).
void ScaleWidgetFont(QWidget* w, int m, int d);

bool IsSymbolFont(const QFont& font);
// The characters of a text in the classic Symbol encoding shown as what they
// stand for: letters as Greek letters ("D" as Δ, "d" as δ, "m" as μ, "S" as
// Σ, "P" as Π), the character 0xD1 as ∇, 0xA3 and 0xB3 as ≤ and ≥; other
// characters unchanged.
QString SymbolText(const QString& text);
