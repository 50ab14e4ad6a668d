// SPDX-License-Identifier: MIT
#include "platform/controls/t_bevel.h"

#include <QPainter>

#include "platform/controls/system_colors.h"

namespace kestrix::platform {

TBevel::TBevel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    const QColor shadow = ColorOf(SystemColor::clBtnShadow);
    const QColor highlight = ColorOf(SystemColor::clBtnHighlight);
    // The shadow owns the top-left corner and the highlight the other three.
    painter.fillRect(0, 0, right, 1, shadow);
    painter.fillRect(0, 0, 1, bottom + 1, shadow);
    painter.fillRect(right, 0, 1, bottom + 1, highlight);
    painter.fillRect(1, bottom, right, 1, highlight);
}

}  // namespace kestrix::platform
