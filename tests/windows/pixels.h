// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QImage>
#include <QRect>
#include <QWidget>

namespace kestrix::windows::testing {

// A widget painted alone onto a transparent image: what it draws and nothing beneath it.
inline QImage PaintedAlone(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// A part of an image as text, one line per row: '#' where something was drawn, '.' where the
// image is still transparent. Pixels outside the image are left out.
inline std::string Art(const QImage& image, QRect area) {
    std::string art;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            art += qAlpha(image.pixel(x, y)) != 0 ? '#' : '.';
        }
        art += '\n';
    }
    return art;
}

}  // namespace kestrix::windows::testing
