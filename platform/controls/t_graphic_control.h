// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "platform/controls/t_canvas.h"

namespace kestrix::platform {

// A control without a window of its own: it paints onto its parent inside its bounds, paints no
// background (what lies beneath shows through) and never takes the keyboard focus. Its canvas
// keeps pen and brush from one paint to the next.
class TGraphicControl : public QWidget {
public:
    explicit TGraphicControl(QWidget* parent);

    TCanvas Canvas;

    // Marks the control for repainting; Paint runs later, from the event loop.
    virtual void Invalidate();
    // Paints the control onto another surface, with the control's top-left corner at its origin.
    void PaintTo(CanvasSurface& surface);

protected:
    // Draws the control through Canvas.
    virtual void Paint() = 0;

    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrix::platform
