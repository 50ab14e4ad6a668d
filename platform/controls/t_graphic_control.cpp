// SPDX-License-Identifier: MIT
#include "platform/controls/t_graphic_control.h"

#include <QPainter>

namespace kestrix::platform {

// A paint event wraps the widget's painter in a surface for PaintTo, which lends it to Canvas
// while the subclass's Paint runs.
TGraphicControl::TGraphicControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TGraphicControl::Invalidate() {
    update();
}

void TGraphicControl::PaintTo(CanvasSurface& surface) {
    Canvas.SetSurface(&surface);
    Paint();
    // paintEvent's surface is a local, so a pointer kept here would dangle.
    Canvas.SetSurface(nullptr);
}

void TGraphicControl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PainterSurface surface(painter);
    PaintTo(surface);
}

}  // namespace kestrix::platform
