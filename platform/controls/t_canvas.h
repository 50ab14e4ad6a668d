// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include <QColor>
#include <QPoint>

class QPainter;

namespace kestrix::platform {

struct TPen {
    QColor Color = Qt::black;
    int Width = 1;
};

struct TBrush {
    QColor Color = Qt::white;
};

// Where a canvas's drawing lands: a painter on screen or on an image, or a recorder in tests.
class CanvasSurface {
public:
    virtual ~CanvasSurface() = default;
    CanvasSurface() = default;
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;

    // A line from `from` up to, but not including, `to`.
    virtual void Line(QPoint from, QPoint to, const TPen& pen) = 0;
    // A closed polygon, outlined with the pen and filled with the brush.
    virtual void Polygon(std::span<const QPoint> points, const TPen& pen, const TBrush& brush) = 0;
};

// The drawing state a control keeps for its whole life (pen, brush, pen position) and the drawing
// calls it makes on whatever surface it is painting to at the moment. Between paints the calls
// have nowhere to go and draw nothing.
class TCanvas {
public:
    TPen Pen;
    TBrush Brush;

    void MoveTo(int x, int y) { position_ = QPoint(x, y); }
    // Draws from the pen position up to the point, which becomes the pen position.
    void LineTo(int x, int y);
    void Polygon(std::span<const QPoint> points);

    QPoint PenPos() const { return position_; }

    // The surface the calls go to until the next call; nullptr for none.
    void SetSurface(CanvasSurface* surface) { surface_ = surface; }

private:
    CanvasSurface* surface_ = nullptr;
    QPoint position_;
};

// Draws on a painter the caller has begun, pixel by pixel: a one-pixel line covers the pixels
// nearest to it and leaves its end point out; a polygon is filled and then outlined one pixel
// wide through all its corners. Wider lines are drawn by the painter, without antialiasing.
class PainterSurface final : public CanvasSurface {
public:
    explicit PainterSurface(QPainter& painter) : painter_(painter) {}

    void Line(QPoint from, QPoint to, const TPen& pen) override;
    void Polygon(std::span<const QPoint> points, const TPen& pen, const TBrush& brush) override;

private:
    QPainter& painter_;
};

}  // namespace kestrix::platform
