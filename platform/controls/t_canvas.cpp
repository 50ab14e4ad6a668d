// SPDX-License-Identifier: MIT
#include "platform/controls/t_canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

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
// Pixels are the whole-numbered points of the plane: a line or polygon covers pixel (x, y) when
// it covers the point (x, y). Everything is worked out only within `bounds`, the part of the
// surface that can be seen, so shapes of any size cost no more than the pixels they show.

// Nearest whole number, halves upwards.
std::int64_t Nearest(long double value) {
    return static_cast<std::int64_t>(std::floor(value + 0.5L));
}

// A one-pixel line from `from` towards `to`, `to` itself left out: one pixel per step along the
// longer axis, the other coordinate rounded to the nearest pixel.
void ThinLine(QPainter& painter, QRect bounds, QPoint from, QPoint to, const QColor& colour) {
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = alongX ? dx : dy;
    const std::int64_t minor = alongX ? dy : dx;
    const std::int64_t steps = std::abs(major);
    const std::int64_t direction = major > 0 ? 1 : -1;
    const std::int64_t start = alongX ? from.x() : from.y();
    const std::int64_t low = alongX ? bounds.left() : bounds.top();
    const std::int64_t high = alongX ? bounds.right() : bounds.bottom();
    // The steps whose major coordinate lies within the bounds.
    std::int64_t first = direction > 0 ? low - start : start - high;
    std::int64_t last = direction > 0 ? high - start : start - low;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);
    if (minor == 0) {
        if (first > last) {
            return;
        }
        const std::int64_t a = start + direction * first;
        const std::int64_t b = start + direction * last;
        const int across = alongX ? from.y() : from.x();
        const int lo = static_cast<int>(std::min(a, b));
        const int length = static_cast<int>(std::abs(b - a) + 1);
        if (alongX) {
            painter.fillRect(lo, across, length, 1, colour);
        } else {
            painter.fillRect(across, lo, 1, length, colour);
        }
        return;
    }
    const std::int64_t minorStart = alongX ? from.y() : from.x();
    const long double slope = static_cast<long double>(minor) / static_cast<long double>(steps);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t a = start + direction * i;
        const std::int64_t b = minorStart + Nearest(slope * static_cast<long double>(i));
        const std::int64_t x = alongX ? a : b;
        const std::int64_t y = alongX ? b : a;
        if (bounds.contains(static_cast<int>(std::clamp<std::int64_t>(x, INT_MIN, INT_MAX)),
                            static_cast<int>(std::clamp<std::int64_t>(y, INT_MIN, INT_MAX)))) {
            painter.fillRect(static_cast<int>(x), static_cast<int>(y), 1, 1, colour);
        }
    }
}

// The inside of a polygon, row by row: on each row the points between pairs of edge crossings
// (odd-even rule), ends included.
void FillPolygon(QPainter& painter, QRect bounds, std::span<const QPoint> points,
                 const QColor& colour) {
    std::int64_t top = INT64_MAX;
    std::int64_t bottom = INT64_MIN;
    for (const QPoint& point : points) {
        top = std::min<std::int64_t>(top, point.y());
        bottom = std::max<std::int64_t>(bottom, point.y());
    }
    top = std::max<std::int64_t>(top, bounds.top());
    bottom = std::min<std::int64_t>(bottom, bounds.bottom());
    std::vector<long double> crossings;
    for (std::int64_t y = top; y <= bottom; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPoint a = points[i];
            const QPoint b = points[(i + 1) % points.size()];
            if (a.y() == b.y()) {
                continue;
            }
            // Each edge counts from its upper end up to, not including, its lower end, so a
            // vertex where two edges meet is crossed once.
            const std::int64_t upper = std::min(a.y(), b.y());
            const std::int64_t lower = std::max(a.y(), b.y());
            if (y < upper || y >= lower) {
                continue;
            }
            const long double t = static_cast<long double>(y - a.y()) /
                                  static_cast<long double>(std::int64_t{b.y()} - a.y());
            crossings.push_back(a.x() + t * static_cast<long double>(std::int64_t{b.x()} - a.x()));
        }
        std::ranges::sort(crossings);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const std::int64_t left = std::max<std::int64_t>(
                static_cast<std::int64_t>(std::ceil(crossings[i])), bounds.left());
            const std::int64_t right = std::min<std::int64_t>(
                static_cast<std::int64_t>(std::floor(crossings[i + 1])), bounds.right());
            if (left <= right) {
                painter.fillRect(static_cast<int>(left), static_cast<int>(y),
                                 static_cast<int>(right - left + 1), 1, colour);
            }
        }
    }
}
}  // namespace

void PainterSurface::Line(QPoint from, QPoint to, const TPen& pen) {
    if (pen.Width <= 1) {
        ThinLine(painter_, painter_.window(), from, to, pen.Color);
        return;
    }
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(pen.Color, pen.Width, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(from, to);
    painter_.restore();
}

// The brush fills the inside, then the pen draws the outline through every corner.
void PainterSurface::Polygon(std::span<const QPoint> points, const TPen& pen, const TBrush& brush) {
    if (points.empty()) {
        return;
    }
    const QRect bounds = painter_.window();
    FillPolygon(painter_, bounds, points, brush.Color);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint from = points[i];
        const QPoint to = points[(i + 1) % points.size()];
        ThinLine(painter_, bounds, from, to, pen.Color);
        if (bounds.contains(from)) {
            painter_.fillRect(from.x(), from.y(), 1, 1, pen.Color);
        }
    }
}

}  // namespace kestrix::platform
