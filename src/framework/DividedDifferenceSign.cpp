#include "framework/DividedDifferenceSign.h"
#include <QImage>
#include <QPainter>
#include <QRect>

namespace {

QImage MakeSign()
{
    QImage img(15, 15, QImage::Format_Mono);
    img.setColor(0, qRgb(255, 255, 255));
    img.setColor(1, qRgb(0, 0, 0));
    img.fill(0);
    // The two sides rising to the apex at (7, 1), the base on row 13 and
    // the stroke down the middle.
    for (int r = 1; r <= 13; ++r) {
        const int half = (r - 1) / 2;
        img.setPixel(7 - half, r, 1);
        img.setPixel(7 + half, r, 1);
        img.setPixel(7, r, 1);
    }
    for (int c = 1; c <= 13; ++c) img.setPixel(c, 13, 1);
    return img;
}

}  // namespace

const QImage& DividedDifferenceSign()
{
    static const QImage sign = MakeSign();
    return sign;
}

void DrawDividedDifferenceSign(QPainter* p, const QRect& square) { p->drawImage(square, DividedDifferenceSign()); }
