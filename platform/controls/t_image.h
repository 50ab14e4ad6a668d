// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

namespace kestrix::platform {

// A picture drawn at its own size in logical pixels, at the control's top-left corner or centred
// in it (halves of the spare room truncated), clipped to the control. The picture is fetched from
// its source the first time it is needed, so a window's pictures cost nothing until the window is
// first painted.
//
// The picture is drawn at the resolution of the device: one device pixel per pixel of the
// ordinary version where a logical pixel is one device pixel, the version with twice the detail
// pixel for pixel where it is two, and that finer version smoothly scaled in between (or the
// ordinary one, where there is no finer version). Enlarging the ordinary picture would repeat its
// pixels in blocks while the text around it is sharp.
class TImage final : public QWidget {
public:
    // The picture for a number of device pixels per logical pixel: 1 for the ordinary version, 2
    // for one of twice its width and height (a null image where there is none).
    using Source = std::function<QImage(int scale)>;

    TImage(QWidget* parent, Source source, bool center);

    bool Center() const { return center_; }
    // The ordinary version: its size is the picture's size in logical pixels.
    const QImage& Picture();
    bool PictureLoaded() const { return loaded_; }
    // Where the picture's top-left corner lies in the control.
    QPoint PictureOrigin();
    // What is drawn where a logical pixel is `scale` device pixels wide: an image of the picture's
    // size times the scale, rounded, that says the scale as its device pixel ratio.
    QImage PictureAt(qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& FinePicture();

    Source source_;
    QImage picture_;
    bool loaded_ = false;
    QImage fine_;
    bool fineLoaded_ = false;
    // The last picture made for a scale other than 1 or 2, kept while the scale stays.
    QImage scaled_;
    bool center_;
};

}  // namespace kestrix::platform
