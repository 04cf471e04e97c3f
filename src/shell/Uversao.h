// The about box, also shown without border as the splash while the program starts.
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QFrame;
class QTimer;

class TfrmVersao : public QWidget {
    Q_OBJECT
public:
    // Interval of the splash timer.
    static constexpr int kSplashMs = 5000;

    explicit TfrmVersao(QWidget* parent = nullptr);

    // Turns a freshly created box into the splash: no border, no "Ok"
    // button, on top of every window, shown and painted at once. The caller
    // then starts Timer1.
    void FazerApres();
    void BitBtn1Click();
    void Timer1Timer();

    // Sizes the box, its texts and its button at a scale of its design (the
    // main window's text scale, so that the box reads like its menu), and
    // centres it on the screen again.
    void ApplyScale(double scale);
    double CurrentScale() const { return scale_; }

    QTimer* Timer1() const { return Timer1_; }

private:
    QFrame* Bevel1_;
    QLabel* Label1_;
    QLabel* Label11_;
    QPushButton* BitBtn1_;
    QTimer* Timer1_;
    double scale_ = 1.0;
};
