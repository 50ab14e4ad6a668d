// SPDX-License-Identifier: MIT
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/controls/t_image.h"

namespace kestrix::platform {
namespace {

// The ordinary picture is a ramp of greys across eight columns; the finer one the same ramp
// across sixteen, its odd rows a little lighter, so that each of its 2 × 2 blocks holds detail.
QImage Ramp(int scale) {
    QImage image(QSize(8, 4) * scale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = x * 32 / scale + (scale == 2 ? (y % 2) * 8 : 0);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return image;
}

struct Drawn {
    QImage Image;
    std::vector<int> Asked;  // the scales the control asked its source for
};

// The control painted alone into an image of `scale` device pixels per logical pixel.
Drawn DrawAt(qreal scale) {
    Drawn drawn;
    TImage control(
        nullptr,
        [&drawn](int wanted) {
            drawn.Asked.push_back(wanted);
            return Ramp(wanted);
        },
        false);
    control.resize(8, 4);
    QImage target(qRound(8 * scale), qRound(4 * scale), QImage::Format_RGB32);
    target.fill(Qt::red);
    target.setDevicePixelRatio(scale);
    control.render(&target);
    target.setDevicePixelRatio(1);
    drawn.Image = target;
    return drawn;
}

TEST(Image, DrawsTheVersionMadeForTheScaleOrTheFinerOneSmoothlyScaled) {
    const Drawn one = DrawAt(1);
    EXPECT_EQ(one.Image, Ramp(1));
    EXPECT_EQ(one.Asked, std::vector<int>{1}) << "the finer version is never read at a scale of 1";

    EXPECT_EQ(DrawAt(2).Image, Ramp(2)) << "pixel for pixel, no 2 × 2 block of one colour";

    // In between, each column lies between the finer version's columns: the ramp rises evenly,
    // where repeating the nearest pixels would give stripes of one and two columns.
    const QImage between = DrawAt(1.5).Image;
    ASSERT_EQ(between.size(), QSize(12, 6));
    std::set<int> fine;
    for (int x = 0; x < 16; ++x) {
        fine.insert(qRed(Ramp(2).pixel(x, 0)));
    }
    int blended = 0;
    for (int x = 0; x < between.width(); ++x) {
        const int grey = qRed(between.pixel(x, 0));
        if (x > 0) {
            EXPECT_GT(grey, qRed(between.pixel(x - 1, 0))) << "column " << x;
        }
        blended += fine.contains(grey) ? 0 : 1;
    }
    EXPECT_GT(blended, 0) << "the finer version's pixels are blended, not picked";
}

}  // namespace
}  // namespace kestrix::platform
