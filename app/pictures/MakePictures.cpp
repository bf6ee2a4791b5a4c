// Draws the shipped picture gallery (logoImg) and the preset card backgrounds
// (backImg) into a program folder.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Angles in this program are in radians for the polygon helpers, while Qt's rotate takes degrees
// and drawArc takes sixteenths of a degree.
constexpr double Pi = 3.14159265358979323846;
constexpr QSize BackgroundSize(648, 408); // a card at 192 pixels per inch
constexpr QSize LogoSize(200, 200);

using Drawing = std::function<void(QPainter&, QSizeF)>;

// Spaces the corners evenly on a circle. The y axis points down, so the default turn of -Pi/2 puts
// the first corner at the top. With 4 corners and radius 34 the offsets are (0,-34), (34,0),
// (0,34) and (-34,0), a square standing on its tip.
QPolygonF regularPolygon(QPointF centre, double radius, int corners, double turn = -Pi / 2) {
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        const double angle = turn + 2 * Pi * i / corners;
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

// Walks around the centre in half steps, taking the outer radius on even corners and the inner one
// on odd corners. Five points give ten corners 36 degrees apart, with the first tip at the top.
QPolygonF star(QPointF centre, double outer, double inner, int points) {
    QPolygonF polygon;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 ? inner : outer;
        const double angle = -Pi / 2 + Pi * i / points;
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

// The colour runs along the diagonal from the top left corner to the bottom right one.
void fillGradient(QPainter& p, QSizeF size, QColor from, QColor to) {
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(QRectF(QPointF(), size), gradient);
}

// Backgrounds

void waves(QPainter& p, QSizeF s) {
    fillGradient(p, s, QColor(214, 232, 250), QColor(120, 170, 225));
    // The bands start lower each time, from 0.45 to 0.95 of the height, and each fills everything
    // down to the bottom edge. The translucent white therefore adds up, and the picture grows
    // paler towards the bottom.
    for (int band = 0; band < 6; ++band) {
        QPainterPath path;
        const double base = s.height() * (0.45 + band * 0.1);
        // The outline starts in the bottom left corner, follows the sine curve and ends in the
        // bottom right corner; filling closes it along the bottom edge. At a width of 648 the
        // steps of 4 land exactly on the right edge.
        path.moveTo(0, s.height());
        for (double x = 0; x <= s.width(); x += 4)
            path.lineTo(x, base + 18 * std::sin(x / s.width() * 2 * Pi * 1.5 + band * 0.7));
        path.lineTo(s.width(), s.height());
        p.fillPath(path, QColor(255, 255, 255, 40));
    }
}

void stripes(QPainter& p, QSizeF s) {
    fillGradient(p, s, QColor(226, 244, 226), QColor(150, 205, 160));
    p.setPen(QPen(QColor(255, 255, 255, 70), 10));
    // Each line climbs at 45 degrees, moving right by the full height. Starting at minus the
    // height covers the left part too: at 408 high the first line ends in the top left corner.
    for (double x = -s.height(); x < s.width(); x += 36)
        p.drawLine(QPointF(x, s.height()), QPointF(x + s.height(), 0));
}

void sunrise(QPainter& p, QSizeF s) {
    QRadialGradient gradient(QPointF(s.width() * 0.8, s.height() * 0.2), s.width());
    gradient.setColorAt(0, QColor(255, 240, 200));
    gradient.setColorAt(1, QColor(235, 150, 90));
    p.fillRect(QRectF(QPointF(), s), gradient);
    p.setPen(QPen(QColor(255, 255, 255, 90), 3));
    p.setBrush(Qt::NoBrush);
    // The rings share the gradient's centre and reach a radius of 520; what falls outside the
    // picture is clipped.
    for (int ring = 1; ring < 14; ++ring)
        p.drawEllipse(QPointF(s.width() * 0.8, s.height() * 0.2), ring * 40.0, ring * 40.0);
}

void rosette(QPainter& p, QSizeF s) {
    p.fillRect(QRectF(QPointF(), s), QColor(240, 240, 236));
    const QPointF centre(s.width() / 2, s.height() / 2);
    p.setPen(QPen(QColor(120, 130, 150, 110), 1.2));
    for (int loop = 0; loop < 3; ++loop) {
        QPainterPath path;
        // The two radii of a spirograph curve: an arm of big - small carries a second arm of
        // length small that turns the other way, 23 times as fast. The farthest reach is big, at
        // most 0.42 of the height, so the curve stays inside the picture.
        const double big = s.height() * (0.28 + loop * 0.07), small = big * 0.35;
        for (int i = 0; i <= 1440; ++i) {
            // The multiplier 23 is whole, so the last point, i = 1440, falls on the first one and
            // the curve closes without a gap.
            const double t = 2 * Pi * i / 1440;
            const QPointF at = centre + QPointF((big - small) * std::cos(t) + small * std::cos(t * 23),
                                                (big - small) * std::sin(t) - small * std::sin(t * 23));
            i == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        p.drawPath(path);
    }
}

void hexagons(QPainter& p, QSizeF s) {
    fillGradient(p, s, QColor(236, 226, 248), QColor(180, 160, 220));
    p.setPen(QPen(QColor(255, 255, 255, 100), 2));
    p.setBrush(Qt::NoBrush);
    // Hexagons standing on a corner are radius * sqrt(3) wide, about 52 here, and their rows lie
    // 1.5 radii, or 45, apart. Shifting odd rows by half a width makes the cells interlock.
    const double radius = 30, step = radius * std::sqrt(3.0);
    // Rows and columns run past the far edges so that cut cells fill the border.
    for (int row = 0; row * radius * 1.5 < s.height() + radius; ++row)
        for (double x = (row % 2) * step / 2; x < s.width() + step; x += step)
            p.drawPolygon(regularPolygon(QPointF(x, row * radius * 1.5), radius, 6));
}

void goldArcs(QPainter& p, QSizeF s) {
    fillGradient(p, s, QColor(252, 246, 224), QColor(226, 200, 130));
    p.setPen(QPen(QColor(170, 130, 40, 90), 2));
    for (int arc = 1; arc < 24; ++arc) {
        // The rectangle is centred on the bottom left corner, and drawArc counts sixteenths of a
        // degree anticlockwise from three o'clock, so 90 * 16 draws just the quarter that lies
        // inside the picture.
        const double r = arc * 26.0;
        p.drawArc(QRectF(-r, s.height() - r, 2 * r, 2 * r), 0, 90 * 16);
    }
}

// Logos

void starBadge(QPainter& p, QSizeF s) {
    const QPointF c(s.width() / 2, s.height() / 2);
    p.setPen(QPen(QColor(20, 60, 140), 8));
    p.setBrush(QColor(230, 238, 252));
    p.drawEllipse(c, 88.0, 88.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    p.drawPolygon(star(c, 66, 27, 5));
}

void shield(QPainter& p, QSizeF s) {
    QPainterPath path;
    path.moveTo(s.width() / 2, 12);
    path.lineTo(s.width() - 24, 40);
    // The second curve mirrors the first about the vertical middle, so a change to one control
    // point needs the same change on the other side. The heights are fixed numbers that suit a
    // picture 200 high.
    path.cubicTo(s.width() - 24, 120, s.width() / 2 + 30, 170, s.width() / 2, 188);
    path.cubicTo(s.width() / 2 - 30, 170, 24, 120, 24, 40);
    path.closeSubpath();
    p.setPen(QPen(QColor(30, 90, 40), 7));
    p.setBrush(QColor(70, 160, 80));
    p.drawPath(path);
    p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s.width() / 2, 52), QPointF(s.width() / 2, 150));
    p.drawLine(QPointF(60, 90), QPointF(s.width() - 60, 90));
}

void leaves(QPainter& p, QSizeF s) {
    p.setPen(Qt::NoPen);
    const QColor colours[] = {QColor(46, 139, 87), QColor(107, 180, 60), QColor(30, 110, 120)};
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring keeps the turns from adding up: the leaves stand at -40, 0 and 40
        // degrees.
        p.save();
        p.translate(s.width() / 2, s.height() / 2 + 20);
        p.rotate(-40 + i * 40);
        p.setBrush(colours[i]);
        // The ellipse ends at y = 0, the turning point, so the three leaves fan out from one
        // shared base.
        p.drawEllipse(QRectF(-22, -92, 44, 92));
        p.restore();
    }
}

void hexagonTriangle(QPainter& p, QSizeF s) {
    const QPointF c(s.width() / 2, s.height() / 2);
    p.setPen(QPen(QColor(60, 60, 70), 6));
    p.setBrush(QColor(250, 200, 40));
    // A turn of 0 puts a corner at the right, which makes the top and bottom sides level.
    p.drawPolygon(regularPolygon(c, 90, 6, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    // A triangle reaches 50 above its centre but only 25 below it, so it is moved down by 8 to
    // look centred.
    p.drawPolygon(regularPolygon(c + QPointF(0, 8), 50, 3));
}

void rings(QPainter& p, QSizeF s) {
    const QPointF c(s.width() / 2, s.height() / 2);
    const QColor colours[] = {QColor(0, 120, 200), QColor(240, 180, 0), QColor(200, 30, 60)};
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(colours[i], 12));
        // The radii are 85, 59 and 33; with a pen 12 wide, 14 units stay white between
        // neighbouring rings.
        p.drawEllipse(c, 85.0 - i * 26, 85.0 - i * 26);
    }
}

void diamonds(QPainter& p, QSizeF s) {
    p.setPen(QPen(Qt::white, 3));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const QPointF c(50 + column * 50.0, 50 + row * 50.0);
            // The nine hues run from 0 to 288 in steps of 36, so no two diamonds share a colour.
            p.setBrush(QColor::fromHsv((row * 3 + column) * 36, 160, 210));
            p.drawPolygon(regularPolygon(c, 34, 4));
        }
    Q_UNUSED(s);
}

// Paints one picture and saves it in the format given by the file name's suffix, here JPEG or BMP.
// A failed save is reported on stderr and returned as false, and the caller goes on with the next
// picture.
bool draw(const QString& file, QSize size, const Drawing& drawing) {
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the logos leave part of their area unpainted.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter, QSizeF(size));
    // Painting must be finished before the image is saved.
    painter.end();
    if (picture.save(file, nullptr, 92))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name while the application object is built, so it is set first; the
    // tool then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also makes missing parents and accepts a folder that is already there. If it fails,
    // the saves into that folder fail and set the exit code.
    folder.mkpath("backImg");
    folder.mkpath("logoImg");
    const std::pair<const char*, Drawing> backgrounds[] = {
        {"蓝色波纹.jpg", waves},   {"绿色斜纹.jpg", stripes},  {"暖色光晕.jpg", sunrise},
        {"防伪花纹.jpg", rosette}, {"紫色蜂巢.jpg", hexagons}, {"金色弧线.jpg", goldArcs},
    };
    const std::pair<const char*, Drawing> logos[] = {
        {"星形徽章.bmp", starBadge},     {"盾牌.bmp", shield}, {"绿叶.bmp", leaves},
        {"六边形.bmp", hexagonTriangle}, {"圆环.bmp", rings},  {"菱形.bmp", diamonds},
    };
    // The &= operator does not short-circuit, so a failed picture does not stop the ones after it.
    // The exit code is 0 when all were written, 1 when one or more failed and 2 without a folder
    // argument.
    bool written = true;
    for (const auto& [name, drawing] : backgrounds)
        written &= draw(folder.filePath("backImg/" + QString::fromUtf8(name)), BackgroundSize, drawing);
    for (const auto& [name, drawing] : logos)
        written &= draw(folder.filePath("logoImg/" + QString::fromUtf8(name)), LogoSize, drawing);
    return written ? 0 : 1;
}
