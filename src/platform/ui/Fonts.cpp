/*
 * Sets fonts by name with fallback families, converts between platform heights and pixel sizes,
 * and turns Symbol text into Greek letters and signs. The height given to a control is stored on
 * it as a dynamic property beside the font itself, because the font cannot hold a sign or a zero.
 * Setting, reading and scaling a control's height share that property and must keep it in step
 * with the font.
 */
#include "platform/ui/Fonts.h"
#include <QStringList>
#include <algorithm>
#include <QVariant>
#include <QWidget>

namespace {

const char* const heightKey = "qzFontHeight";

// The requested name stays first, so Qt uses it when it is installed and FontName can read it
// back. Names outside the two groups get no substitutes here and depend on the style hint.
QStringList FamiliesFor(const QString& name)
{
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return {n, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")};
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        return {n, QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")};
    return {n};
}

} // namespace

void SetFontName(QFont& font, const QString& name)
{
    const QString n = name.trimmed();
    font.setFamilies(FamiliesFor(n));
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        font.setStyleHint(QFont::Monospace);
    else
        font.setStyleHint(QFont::SansSerif);
}

// Gives the name that was asked for, not the family Qt ends up drawing with: "Arial" stays "Arial"
// when a substitute is shown.
QString FontName(const QFont& font)
{
    const QStringList f = font.families();
    return f.isEmpty() ? font.family() : f.first();
}

void SetFontHeight(QFont& font, int height)
{
    const int px = height < 0 ? -height : height;
    // Qt does not accept a pixel size of zero or less, hence the lower limit of one.
    font.setPixelSize(px > 0 ? px : 1);
}

QString WidgetFontName(const QWidget* w) { return FontName(w->font()); }

void SetWidgetFontName(QWidget* w, const QString& name)
{
    QFont f = w->font();
    SetFontName(f, name);
    w->setFont(f);
}

int WidgetFontHeight(const QWidget* w)
{
    const QVariant v = w->property(heightKey);
    if (v.isValid())
        return v.toInt();
    const QFont f = w->font();
    if (f.pixelSize() > 0)
        return -f.pixelSize();
    // A font sized in points has no pixel size. 9 points give 9 * 96 / 72 = 12, reported as -12.
    return -qRound(f.pointSizeF() * 96.0 / 72.0);
}

void SetWidgetFontHeight(QWidget* w, int height)
{
    // Stored before setFont, so code that reacts to the font change already reads the new height.
    w->setProperty(heightKey, height);
    QFont f = w->font();
    SetFontHeight(f, height);
    w->setFont(f);
}

namespace {

// Rounded m/d of v, halves away from zero.
int ScaleInt(int v, int m, int d)
{
    // The product is formed in 64 bits so that it cannot overflow. Division truncates towards
    // zero, so half of d is added on the side of the sign: -13 by 3/2 gives (-39 - 1) / 2 = -20.
    const long long t = static_cast<long long>(v) * m;
    return static_cast<int>(t < 0 ? (t - d / 2) / d : (t + d / 2) / d);
}

} // namespace

void ScaleWidgetFont(QWidget* w, int m, int d)
{
    if (!w || m <= 0 || d <= 0) return;
    QFont f = w->font();
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, ScaleInt(f.pixelSize(), m, d)));
    else if (f.pointSizeF() > 0)
        f.setPointSizeF(std::max(1.0, f.pointSizeF() * m / d));
    else
        return;
    // The kept height is scaled on its own, sign included: at 5/4 a font of 13 pixels becomes 16
    // and a kept -13 becomes -16.
    const QVariant kept = w->property(heightKey);
    if (kept.isValid()) w->setProperty(heightKey, ScaleInt(kept.toInt(), m, d));
    w->setFont(f);
}

QFont MakeFont(const QString& name, int height)
{
    QFont f;
    SetFontName(f, name);
    SetFontHeight(f, height);
    return f;
}

bool IsSymbolFont(const QFont& font)
{
    return FontName(font).compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString SymbolText(const QString& text)
{
    // Upper and lower case letters of the Symbol encoding, A..Z and a..z.
    static const char16_t upper[26] = {
        u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
        u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ',
    };
    static const char16_t lower[26] = {
        u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
        u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ',
    };
    QString out = text;
    // Letters are looked up by their distance from A or a: "D" is 3 places on, giving Δ. The signs
    // are matched by character code. Results lie outside the codes tested here, so converting a
    // text twice changes nothing more.
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        if (u >= u'A' && u <= u'Z')
            ch = QChar(upper[u - u'A']);
        else if (u >= u'a' && u <= u'z')
            ch = QChar(lower[u - u'a']);
        else if (u == 0xD1)
            ch = QChar(u'∇');
        else if (u == 0xB6)
            ch = QChar(u'∂');
        else if (u == 0xE5)
            ch = QChar(u'∑');
        else if (u == 0xD5)
            ch = QChar(u'∏');
        else if (u == 0xD6)
            ch = QChar(u'√');
        else if (u == 0xA5)
            ch = QChar(u'∞');
        else if (u == 0xF2)
            ch = QChar(u'∫');
        else if (u == 0xA3)
            ch = QChar(u'≤');
        else if (u == 0xB3)
            ch = QChar(u'≥');
        else if (u == 0xAD)
            ch = QChar(u'↑');
    }
    return out;
}
