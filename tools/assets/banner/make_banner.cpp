// SPDX-License-Identifier: MIT
// Draws the About window's banner: the maker's name beside an umbrella mark, on a band of
// evening colours. The window shows the banner from its fifth column on and cuts off the last
// four, so nothing that matters lies within four pixels of either side. It is drawn twice into
// the folder given: at its size, and at twice its width and height for screens with two device
// pixels per logical pixel (the same drawing, with twice the detail).
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int BannerWidth = 478;
constexpr int BannerHeight = 128;

void Background(QPainter& painter) {
    QLinearGradient band(0, 0, BannerWidth, BannerHeight);
    band.setColorAt(0.0, QColor(22, 48, 82));
    band.setColorAt(0.55, QColor(38, 92, 118));
    band.setColorAt(1.0, QColor(70, 142, 132));
    painter.fillRect(0, 0, BannerWidth, BannerHeight, band);

    // Soft rings spreading from behind the mark, like drops on a puddle.
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 7; ++ring) {
        const double radius = 34.0 + ring * 22.0;
        painter.setPen(QPen(QColor(255, 255, 255, 26 - ring * 3), 2.0));
        painter.drawEllipse(QPointF(66, 70), radius, radius * 0.62);
    }

    // A thin light rule along the bottom edge.
    QLinearGradient rule(0, 0, BannerWidth, 0);
    rule.setColorAt(0.0, QColor(245, 254, 197, 0));
    rule.setColorAt(0.3, QColor(245, 254, 197, 200));
    rule.setColorAt(1.0, QColor(245, 254, 197, 60));
    painter.fillRect(QRectF(0, BannerHeight - 6, BannerWidth, 2), rule);
}

// An open umbrella seen from the side: a canopy of four scallops, a shaft and a hooked handle.
void Mark(QPainter& painter) {
    const QPointF top(66, 26);
    const double half = 42;
    const double rim = 66;

    QPainterPath canopy;
    canopy.moveTo(top.x() - half, rim);
    canopy.cubicTo(top.x() - half, rim - 34, top.x() - 18, top.y(), top.x(), top.y());
    canopy.cubicTo(top.x() + 18, top.y(), top.x() + half, rim - 34, top.x() + half, rim);
    constexpr int Scallops = 4;
    const double step = 2 * half / Scallops;
    for (int i = Scallops; i > 0; --i) {
        const double right = top.x() - half + i * step;
        canopy.quadTo(right - step / 2, rim - 10, right - step, rim);
    }
    canopy.closeSubpath();

    QLinearGradient fill(top.x() - half, top.y(), top.x() + half, rim);
    fill.setColorAt(0.0, QColor(252, 214, 96));
    fill.setColorAt(1.0, QColor(232, 120, 64));
    painter.setPen(QPen(QColor(255, 246, 220), 1.5));
    painter.setBrush(fill);
    painter.drawPath(canopy);

    // Ribs from the top to each scallop point.
    painter.setPen(QPen(QColor(160, 70, 40, 150), 1.2));
    for (int i = 1; i < Scallops; ++i) {
        const double x = top.x() - half + i * step;
        painter.drawLine(QPointF(top.x(), top.y() + 2), QPointF(x, rim - 1));
    }

    QPainterPath shaft;
    shaft.moveTo(top.x(), rim);
    shaft.lineTo(top.x(), 100);
    shaft.arcTo(QRectF(top.x() - 14, 93, 14, 14), 0, -180);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 246, 220), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(shaft);
}

void Words(QPainter& painter) {
    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(52);
    name.setBold(true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    painter.setFont(name);
    painter.setPen(QColor(0, 0, 0, 70));
    painter.drawText(QPointF(134, 76), QStringLiteral("Ombrel"));
    painter.setPen(QColor(255, 250, 232));
    painter.drawText(QPointF(132, 74), QStringLiteral("Ombrel"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(14);
    line.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    painter.setFont(line);
    painter.setPen(QColor(245, 254, 197));
    painter.drawText(QPointF(136, 100), QStringLiteral("small tools for everyday sums"));
}

// The banner for `scale` device pixels per logical pixel; the drawing is laid out in logical
// pixels.
QImage Banner(int scale) {
    QImage banner(BannerWidth * scale, BannerHeight * scale, QImage::Format_RGB888);
    banner.setDevicePixelRatio(scale);
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Background(painter);
    Mark(painter);
    Words(painter);
    return banner;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const auto& [scale, name] :
         {std::pair{1, "about_banner.png"}, std::pair{2, "about_banner@2x.png"}}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (!Banner(scale).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
