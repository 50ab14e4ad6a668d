// SPDX-License-Identifier: MIT
#include "platform/controls/t_image.h"

#include <QPainter>

#include "platform/controls/accessibility.h"

namespace kestrix::platform {

TImage::TImage(QWidget* parent, std::function<QImage()> source, bool center)
    : QWidget(parent), source_(std::move(source)), center_(center) {
    UseAccessibleInterfaces();
    setFocusPolicy(Qt::NoFocus);
}

const QImage& TImage::Picture() {
    if (!loaded_) {
        loaded_ = true;
        if (source_) {
            picture_ = source_();
        }
    }
    return picture_;
}

QPoint TImage::PictureOrigin() {
    if (!center_) {
        return {0, 0};
    }
    const QSize picture = Picture().size();
    return {(width() - picture.width()) / 2, (height() - picture.height()) / 2};
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    if (Picture().isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(PictureOrigin(), picture_);
}

}  // namespace kestrix::platform
