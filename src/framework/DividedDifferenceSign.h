// The divided-difference sign of the divided-difference windows: a 15 x 15
// one-bit picture of an upright triangle whose apex is joined to the middle
// of its base by a vertical stroke. The windows draw it stretched into the
// headers of their table's difference columns (and one shows it beside the
// table's title).
#pragma once

class QImage;
class QPainter;
class QRect;

const QImage& DividedDifferenceSign();
// The picture stretched into `square`.
void DrawDividedDifferenceSign(QPainter* p, const QRect& square);
