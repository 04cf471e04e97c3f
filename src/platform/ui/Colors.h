// The colours the windows use, by the names of the platform's palette, so
// that a colour is written once and windows agree on it.
#pragma once
#include <QColor>

inline const QColor clSilver{192, 192, 192};
inline const QColor clRed{255, 0, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clYellow{255, 255, 0};
inline const QColor clMoneyGreen{192, 220, 192};
inline const QColor clSkyBlue{166, 202, 240};
inline const QColor clCream{255, 251, 240};
