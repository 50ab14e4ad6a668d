// SPDX-License-Identifier: MIT
#include "platform/controls/t_shape.h"

#include <QPaintEvent>
#include <QPainter>

namespace kestrix::platform {

// Fills just the exposed rectangle with one colour, and since that covers every pixel being
// repainted, Qt need not erase the background first.
TShape::TShape(QWidget* parent, TColor colour) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), ColorOf(colour_));
}

}  // namespace kestrix::platform
