// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <vector>

#include <QPoint>

#include "platform/controls/t_canvas.h"

namespace kestrix::testing {

// Keeps every call with the pen and brush it was made with, and draws nothing.
class RecordingSurface final : public platform::CanvasSurface {
public:
    enum class Kind { Line, Polygon };
    struct Call {
        Kind What;
        std::vector<QPoint> Points;
        platform::TPen Pen;
        platform::TBrush Brush;
    };
    std::vector<Call> Calls;

    void Line(QPoint from, QPoint to, const platform::TPen& pen) override {
        Calls.push_back({Kind::Line, {from, to}, pen, {}});
    }
    void Polygon(std::span<const QPoint> points, const platform::TPen& pen,
                 const platform::TBrush& brush) override {
        Calls.push_back({Kind::Polygon, {points.begin(), points.end()}, pen, brush});
    }
};

}  // namespace kestrix::testing
