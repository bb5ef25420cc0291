/*
 * Draws every icon of the program in code: each public function in Icons passes a drawing lambda
 * to drawn(), which gives it an antialiased painter on a transparent 32 x 32 pixmap and wraps the
 * result in a QIcon. sheet and folderShape are the shared pieces that copy, item, folder and
 * chooseFile build on. Nothing is cached, so each call paints the icon anew.
 */
#include "widgets/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// Every icon is drawn once on a 32 x 32 canvas with antialiasing; Qt scales
// it down for 16-pixel buttons and tree nodes.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    // A new QPixmap's content is undefined; filling it transparent keeps everything outside the
    // drawn shapes see-through.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter is ended before the pixmap goes into the QIcon, so all drawing on it is finished
    // by then.
    painter.end();
    return QIcon(pixmap);
}

void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    for (qreal y = r.top() + 6; y < r.bottom() - 3; y += 5)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

// The tab runs from x 3 to 12 and slopes down to the body's top edge at y 11; the outline is the
// fill colour darkened by 160.
void folderShape(QPainter& p, const QColor& fill)
{
    QPainterPath path;
    path.moveTo(3, 8);
    path.lineTo(12, 8);
    path.lineTo(15, 11);
    path.lineTo(29, 11);
    path.lineTo(29, 27);
    path.lineTo(3, 27);
    path.closeSubpath();
    p.setPen(QPen(fill.darker(160), 2));
    p.setBrush(fill);
    p.drawPath(path);
}

} // namespace

namespace Icons {

QIcon insert()
{
    return drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 60));
        // Both bars are centred on (16, 16): 13 + 6 / 2 and 4 + 24 / 2.
        p.drawRoundedRect(QRectF(13, 4, 6, 24), 2, 2);
        p.drawRoundedRect(QRectF(4, 13, 24, 6), 2, 2);
    });
}

QIcon edit()
{
    return drawn([](QPainter& p) {
        // The pencil is drawn upright about the origin, body from y -13 to 7, point to 14 and end
        // cap from -15 to -12; the translate and 45-degree turn lay it diagonally across the
        // canvas centre.
        p.translate(16, 16);
        p.rotate(45);
        p.setPen(QPen(QColor(90, 60, 20), 1.5));
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(-4, -13, 8, 20));
        p.setBrush(QColor(230, 200, 160));
        QPolygonF tip;
        tip << QPointF(-4, 7) << QPointF(4, 7) << QPointF(0, 14);
        p.drawPolygon(tip);
        p.setBrush(QColor(220, 120, 130));
        p.drawRect(QRectF(-4, -15, 8, 3));
    });
}

QIcon remove()
{
    return drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawRoundedRect(QRectF(4, 13, 24, 6), 2, 2);
    });
}

QIcon copy()
{
    return drawn([](QPainter& p) {
        sheet(p, QRectF(3, 3, 17, 20));
        // The second page is drawn after the first, so it covers the first one's lower right part.
        sheet(p, QRectF(12, 9, 17, 20));
    });
}

QIcon uuid()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(30, 80, 160), 2));
        p.setBrush(QColor(220, 232, 250));
        p.drawRoundedRect(QRectF(2, 6, 28, 20), 4, 4);
        // The painter's own font, made bold and 14 pixels high, is centred in the same rectangle
        // as the badge.
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(14);
        p.setFont(font);
        p.drawText(QRectF(2, 6, 28, 20), Qt::AlignCenter, QStringLiteral("ID"));
    });
}

QIcon chooseFile()
{
    return drawn([](QPainter& p) {
        folderShape(p, QColor(240, 200, 90));
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(Qt::NoBrush);
        // A lens and its handle are drawn over the folder, unfilled so the folder shows through
        // the ring.
        p.drawEllipse(QRectF(14, 14, 9, 9));
        p.drawLine(QPointF(22, 22), QPointF(27, 27));
    });
}

QIcon close()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(200, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
    });
}

QIcon about()
{
    return drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 100, 190));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        // The white dot and the bar on the blue disc form the "i".
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(14, 7, 4, 4));
        p.drawRoundedRect(QRectF(14, 13, 4, 12), 1, 1);
    });
}

QIcon save()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(30, 50, 100), 2));
        p.setBrush(QColor(60, 100, 180));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5, 14, 9));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(10, 19, 12, 8));
    });
}

QIcon workspace()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(50, 50, 70), 2));
        p.setBrush(QColor(120, 170, 220));
        p.drawRoundedRect(QRectF(3, 4, 26, 18), 2, 2);
        p.setBrush(QColor(90, 90, 110));
        p.drawRect(QRectF(12, 22, 8, 4));
        p.drawRect(QRectF(8, 26, 16, 2));
    });
}

QIcon folder()
{
    return drawn([](QPainter& p) { folderShape(p, QColor(240, 200, 90)); });
}

QIcon item()
{
    return drawn([](QPainter& p) {
        sheet(p, QRectF(6, 3, 20, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 60));
        p.drawEllipse(QRectF(16, 18, 10, 10));
    });
}

} // namespace Icons
