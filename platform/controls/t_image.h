// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

namespace kestrix::platform {

// A picture drawn unscaled, at the control's top-left corner or centred in it (halves of the
// spare room truncated), clipped to the control. The picture is fetched from its source the first
// time it is needed, so a window's pictures cost nothing until the window is first painted.
class TImage final : public QWidget {
public:
    TImage(QWidget* parent, std::function<QImage()> source, bool center);

    bool Center() const { return center_; }
    const QImage& Picture();
    bool PictureLoaded() const { return loaded_; }
    // Where the picture's top-left corner lies in the control.
    QPoint PictureOrigin();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QImage()> source_;
    QImage picture_;
    bool loaded_ = false;
    bool center_;
};

}  // namespace kestrix::platform
