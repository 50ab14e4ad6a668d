// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QFont>

#include "platform/gdi/device_context.h"

class QImage;
class QPainter;

namespace kestrix::platform::gdi {

// A device context that draws with QPainter, on a widget during its paintEvent or on an image.
//
// Sizes are in the painter's logical pixels. A font asked for with height 0 gets characters
// DefaultCharacterHeight pixels high: the calculator's display asks for heavy "Courier New" that
// way, and at 18 pixels its stand-in has 11-pixel cells and 20-pixel lines, so a line drawn from
// y = 15 ends at 35, inside the display frame (whose bottom edge is at y = 39) and inside the
// rolled-up window's text area (bottom 36), and 24 cells (264 pixels) and even the 25 of a full
// entry (275) fit the 276 pixels between x = 6 and x = 282 of the design width.
class QtDeviceContext final : public DeviceContext {
public:
    static constexpr int DefaultCharacterHeight = 18;

    // Draws through a painter that the caller has begun; the painter's own state (pen, font,
    // clipping, transform) is as before after every call.
    explicit QtDeviceContext(QPainter& painter);
    // Draws on an image, through a painter of its own for the context's lifetime.
    explicit QtDeviceContext(QImage& image);
    ~QtDeviceContext() override;

    // The Qt font behind a handle (the current font for None); for the windows that lay out
    // their own text with the same fonts, and for tests.
    QFont QtFont(FontHandle font = FontHandle::None) const;

    // The Qt font for a request, faces replaced by their stand-ins where the system lacks them.
    static QFont FontFor(const FontRequest& request);
    // The face a request gets on the screen, for whatever lays text out with the screen's
    // metrics without drawing it.
    static std::unique_ptr<const FontFace> FaceFor(const FontRequest& request);

protected:
    std::unique_ptr<const FontFace> MakeFace(const FontRequest& request) override;
    Rect Surface() const override;
    void Paint(const TextPaint& paint) override;

private:
    std::unique_ptr<QPainter> ownPainter_;
    QPainter& painter_;
};

}  // namespace kestrix::platform::gdi
