#include "platform/controls/t_canvas.h"

#include <cstdint>
#include <cstdlib>

#include <QPainter>
#include <QPen>

namespace kestrix::platform {

void TCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (surface_ != nullptr) {
        surface_->Line(position_, to, Pen);
    }
    position_ = to;
}

void TCanvas::Polygon(std::span<const QPoint> points) {
    if (surface_ != nullptr) {
        surface_->Polygon(points, Pen, Brush);
    }
}

namespace {
// The pixels of a one-pixel line from `from` towards `to`, `to` itself left out, stepped along
// the longer axis.
void ThinLine(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    if (dx == 0 && dy == 0) {
        return;
    }
    // Straight lines are one rectangle; it also keeps a long line from costing a call per pixel.
    if (dy == 0) {
        const int left = dx > 0 ? from.x() : to.x() + 1;
        painter.fillRect(left, from.y(), static_cast<int>(std::abs(dx)), 1, colour);
        return;
    }
    if (dx == 0) {
        const int top = dy > 0 ? from.y() : to.y() + 1;
        painter.fillRect(from.x(), top, 1, static_cast<int>(std::abs(dy)), colour);
        return;
    }
    const std::int64_t ax = std::abs(dx);
    const std::int64_t ay = std::abs(dy);
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const std::int64_t steps = std::max(ax, ay);
    std::vector<QPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(std::min<std::int64_t>(steps, 1 << 16)));
    std::int64_t x = from.x();
    std::int64_t y = from.y();
    std::int64_t error = (ax > ay ? ax : -ay) / 2;
    for (std::int64_t i = 0; i < steps; ++i) {
        pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
        const std::int64_t e = error;
        if (e > -ax) {
            error -= ay;
            x += sx;
        }
        if (e < ay) {
            error += ax;
            y += sy;
        }
    }
    painter.setPen(QPen(colour, 1));
    painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}
}  // namespace

void PainterSurface::Line(QPoint from, QPoint to, const TPen& pen) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    if (pen.Width <= 1) {
        ThinLine(painter_, from, to, pen.Color);
    } else {
        painter_.setPen(QPen(pen.Color, pen.Width, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(from, to);
    }
    painter_.restore();
}

void PainterSurface::Polygon(std::span<const QPoint> points, const TPen& pen,
                             const TBrush& brush) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(pen.Color, std::max(pen.Width, 1)));
    painter_.setBrush(brush.Color);
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
    painter_.restore();
}

void RecordingSurface::Line(QPoint from, QPoint to, const TPen& pen) {
    Calls.push_back({Kind::Line, {from, to}, pen, {}});
}

void RecordingSurface::Polygon(std::span<const QPoint> points, const TPen& pen,
                               const TBrush& brush) {
    Calls.push_back({Kind::Polygon, {points.begin(), points.end()}, pen, brush});
}

}  // namespace kestrix::platform
