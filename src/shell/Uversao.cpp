/*
 * Builds a small fixed-size window with the program's name, its version and an "Ok" button. The
 * constructor creates the controls without placing them; ApplyScale sets fonts, positions and
 * window size from one set of design coordinates, and can be called again with another factor.
 * FazerApres changes the finished window into its borderless form. The button and the timer both
 * end in close(), which also deletes the object.
 */
#include "shell/Uversao.h"
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {
QFont ArialFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    // If Arial is not installed, Qt picks another sans serif font.
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The design: client size, fonts and the places of the contents.
constexpr QSize kDesignSize(362, 249);
constexpr int kFontPixels = 11;
constexpr int kTitleFontPixels = 16;
constexpr QRect kBevel1(8, 8, 346, 186);
constexpr QRect kLabel1(16, 50, 330, 40);
constexpr QRect kLabel11(16, 110, 330, 30);
constexpr QRect kBitBtn1(144, 208, 75, 25);

QRect ScaledRect(const QRect& r, double e)
{
    // The edges are scaled, so that the contents keep their margins.
    const int left = qRound(r.left() * e), top = qRound(r.top() * e);
    // QRect::right() is left + width - 1, hence the 1 added before scaling and taken off after. At
    // 1.5 the button's right edge, 144 + 75 = 219, becomes 329 after rounding; with the left edge
    // at 216 the width is 113.
    return QRect(QPoint(left, top),
                 QPoint(qRound((r.right() + 1) * e) - 1, qRound((r.bottom() + 1) * e) - 1));
}
}

TfrmVersao::TfrmVersao(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmVersao"));
    // The window must be created with new, and a pointer to it must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Versão"));

    Bevel1_ = new QFrame(this);
    Bevel1_->setObjectName(QStringLiteral("Bevel1"));
    Bevel1_->setFrameShape(QFrame::Box);
    Bevel1_->setFrameShadow(QFrame::Sunken);
    Bevel1_->setToolTip(QStringLiteral("QZT - Quartzo."));

    Label1_ = new QLabel(QStringLiteral("QZT - Quartzo"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setWordWrap(true);

    Label11_ = new QLabel(QStringLiteral("Versão 5.1"), this);
    Label11_->setObjectName(QStringLiteral("Label11"));
    Label11_->setAlignment(Qt::AlignCenter);

    BitBtn1_ = new QPushButton(QStringLiteral("Ok"), this);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1_->setDefault(true);
    connect(BitBtn1_, &QPushButton::clicked, this, &TfrmVersao::BitBtn1Click);

    // Created but not started here, so an ordinary about box stays open until the user closes it.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(kSplashMs);
    connect(Timer1_, &QTimer::timeout, this, &TfrmVersao::Timer1Timer);

    // Needs every control above to exist, since it sets their fonts and places.
    ApplyScale(1.0);
}

void TfrmVersao::ApplyScale(double scale)
{
    // Factors below 1 count as 1, so the box never gets smaller than its design.
    scale_ = std::max(1.0, scale);
    const double e = scale_;
    setFont(ArialFont(std::max(1, qRound(kFontPixels * e))));
    Label1_->setFont(ArialFont(std::max(1, qRound(kTitleFontPixels * e)), true));
    Label11_->setFont(ArialFont(std::max(1, qRound(kTitleFontPixels * e)), true));
    Bevel1_->setGeometry(ScaledRect(kBevel1, e));
    Label1_->setGeometry(ScaledRect(kLabel1, e));
    Label11_->setGeometry(ScaledRect(kLabel11, e));
    BitBtn1_->setGeometry(ScaledRect(kBitBtn1, e));
    setFixedSize(qRound(kDesignSize.width() * e), qRound(kDesignSize.height() * e));
    QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (display) {
        const QRect r = display->availableGeometry();
        // Uses the new width and height, so it has to follow setFixedSize.
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void TfrmVersao::FazerApres()
{
    // Changing window flags hides a window that is already visible, so show() must come after both
    // changes.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    BitBtn1_->hide();
    show();
    // Paints at once instead of waiting for the event loop, which may not run while the program is
    // still loading.
    repaint();
}

void TfrmVersao::BitBtn1Click()
{
    close();
}

void TfrmVersao::Timer1Timer()
{
    // A QTimer repeats by default; stopping it prevents a second close() before the deferred
    // deletion takes place.
    Timer1_->stop();
    close();
}
