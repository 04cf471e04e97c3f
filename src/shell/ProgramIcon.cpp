#include "shell/ProgramIcon.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// The crystal at `size` pixels square: a six-sided prism standing upright
// and ending in a point, seen from a corner, so that two faces of the prism
// and two of the point show, the left ones lit.
QPixmap Crystal(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a grid of 32 x 32.
    p.scale(size / 32.0, size / 32.0);
    const QPointF tip(16, 1.5), left(7, 11), middle(16, 14), right(25, 11);
    const QPointF leftFoot(7, 27), middleFoot(16, 30.5), rightFoot(25, 27);
    const QColor outline(58, 46, 112), lit(214, 206, 246), shaded(156, 140, 222), pointLit(238, 234, 255),
        pointShaded(186, 174, 236);
    p.setPen(Qt::NoPen);
    p.setBrush(lit);
    p.drawPolygon(QPolygonF({left, middle, middleFoot, leftFoot}));
    p.setBrush(shaded);
    p.drawPolygon(QPolygonF({middle, right, rightFoot, middleFoot}));
    p.setBrush(pointLit);
    p.drawPolygon(QPolygonF({tip, middle, left}));
    p.setBrush(pointShaded);
    p.drawPolygon(QPolygonF({tip, right, middle}));
    QPen pen(outline, size < 24 ? 1.6 : 1.2);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({tip, right, rightFoot, middleFoot, leftFoot, left}));
    p.drawPolyline(QPolygonF({left, middle, right}));
    p.drawLine(tip, middle);
    p.drawLine(middle, middleFoot);
    return pm;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(Crystal(size));
    return icon;
}
