// SPDX-License-Identifier: MIT
#include "platform/controls/t_image.h"

#include <QPainter>

#include "platform/controls/accessibility.h"

namespace kestrix::platform {

namespace {
constexpr int FineScale = 2;

// Device pixels per logical pixel where the painter draws: the screen's ratio, and any scaling of
// a widget rendered into an image of its own. A turned or skewed painter has no one scale; the
// screen's ratio stands for it.
qreal DeviceScale(const QPainter& painter, qreal screenRatio) {
    const QTransform& transform = painter.deviceTransform();
    if (transform.type() <= QTransform::TxScale && transform.m11() > 0 &&
        qFuzzyCompare(transform.m11(), transform.m22())) {
        return transform.m11();
    }
    return screenRatio;
}
}  // namespace

TImage::TImage(QWidget* parent, Source source, bool center)
    : QWidget(parent), source_(std::move(source)), center_(center) {
    UseAccessibleInterfaces();
    setFocusPolicy(Qt::NoFocus);
}

const QImage& TImage::Picture() {
    if (!loaded_) {
        loaded_ = true;
        if (source_) {
            picture_ = source_(1);
            picture_.setDevicePixelRatio(1);
        }
    }
    return picture_;
}

const QImage& TImage::FinePicture() {
    if (!fineLoaded_) {
        fineLoaded_ = true;
        if (source_) {
            fine_ = source_(FineScale);
            fine_.setDevicePixelRatio(FineScale);
        }
        // A finer version of another shape than the picture's would change the layout.
        if (fine_.size() != Picture().size() * FineScale) {
            fine_ = QImage();
        }
    }
    return fine_;
}

QPoint TImage::PictureOrigin() {
    if (!center_) {
        return {0, 0};
    }
    const QSize picture = Picture().size();
    return {(width() - picture.width()) / 2, (height() - picture.height()) / 2};
}

QImage TImage::PictureAt(qreal scale) {
    const QImage& ordinary = Picture();
    if (ordinary.isNull() || scale <= 0 || qFuzzyCompare(scale, 1.0)) {
        return ordinary;
    }
    const QSize size(qRound(ordinary.width() * scale), qRound(ordinary.height() * scale));
    const QImage& best = scale > 1 && !FinePicture().isNull() ? FinePicture() : ordinary;
    if (best.size() == size) {
        return best;
    }
    if (scaled_.isNull() || !qFuzzyCompare(scaled_.devicePixelRatio(), scale)) {
        // Qt's smoothing averages every pixel a scaled pixel covers only in its 32-bit formats;
        // from the others it blends the nearest pixels, which leaves uneven strokes when
        // shrinking.
        const QImage::Format wide =
            best.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        scaled_ = best.convertToFormat(wide).scaled(size, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(scale);
    }
    return scaled_;
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    if (Picture().isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(PictureOrigin(), PictureAt(DeviceScale(painter, devicePixelRatioF())));
}

}  // namespace kestrix::platform
