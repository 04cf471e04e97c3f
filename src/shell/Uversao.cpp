#include "shell/Uversao.h"
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
QFont FonteArial(int pixels, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}
}

TfrmVersao::TfrmVersao(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmVersao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Versão"));
    setFont(FonteArial(11));
    setFixedSize(362, 249);

    Bevel1_ = new QFrame(this);
    Bevel1_->setObjectName(QStringLiteral("Bevel1"));
    Bevel1_->setFrameShape(QFrame::Box);
    Bevel1_->setFrameShadow(QFrame::Sunken);
    Bevel1_->setGeometry(8, 8, 346, 186);
    Bevel1_->setToolTip(QStringLiteral("QZT - Quartzo."));

    Label1_ = new QLabel(QStringLiteral("QZT - Quartzo"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setFont(FonteArial(16, true));
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setWordWrap(true);
    Label1_->setGeometry(16, 50, 330, 40);

    Label11_ = new QLabel(QStringLiteral("Versão 5.1"), this);
    Label11_->setObjectName(QStringLiteral("Label11"));
    Label11_->setFont(FonteArial(16, true));
    Label11_->setAlignment(Qt::AlignCenter);
    Label11_->setGeometry(16, 110, 330, 30);

    BitBtn1_ = new QPushButton(QStringLiteral("Ok"), this);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1_->setGeometry(144, 208, 75, 25);
    BitBtn1_->setDefault(true);
    connect(BitBtn1_, &QPushButton::clicked, this, &TfrmVersao::BitBtn1Click);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(IntervaloApresentacao);
    connect(Timer1_, &QTimer::timeout, this, &TfrmVersao::Timer1Timer);

    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect r = tela->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void TfrmVersao::FazerApres()
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    BitBtn1_->hide();
    show();
    repaint();
}

void TfrmVersao::BitBtn1Click()
{
    close();
}

void TfrmVersao::Timer1Timer()
{
    Timer1_->stop();
    close();
}
