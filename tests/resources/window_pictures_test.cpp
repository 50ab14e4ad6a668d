// SPDX-License-Identifier: MIT
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QImage>

#include "resources/window_resources.h"

namespace kestrix::resources {
namespace {

struct Picture {
    const char* Name;
    std::function<QImage(int)> Source;
};

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.Name;
}

class FinePictures : public ::testing::TestWithParam<Picture> {};

// The icon's sizes are each laid out on their own pixel grid, so only the windows' pictures are
// the same drawing at two resolutions.

// The finer version of each picture is the same drawing at twice the resolution: halved, it gives
// back the ordinary picture but for rounding, and its 2 × 2 blocks are not all of one colour, as
// they would be in the ordinary picture enlarged.
TEST_P(FinePictures, AreTheSameDrawingWithTwiceTheDetail) {
    const QImage ordinary = GetParam().Source(1).convertToFormat(QImage::Format_ARGB32);
    const QImage fine = GetParam().Source(2).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(ordinary.isNull());
    ASSERT_EQ(fine.size(), ordinary.size() * 2);

    long difference = 0;
    int detailed = 0;
    for (int y = 0; y < ordinary.height(); ++y) {
        for (int x = 0; x < ordinary.width(); ++x) {
            const QRgb block[4] = {fine.pixel(2 * x, 2 * y), fine.pixel(2 * x + 1, 2 * y),
                                   fine.pixel(2 * x, 2 * y + 1), fine.pixel(2 * x + 1, 2 * y + 1)};
            detailed += block[0] != block[1] || block[0] != block[2] || block[0] != block[3];
            const QRgb pixel = ordinary.pixel(x, y);
            for (const int shift : {0, 8, 16, 24}) {
                const auto channel = [shift](QRgb value) {
                    return static_cast<int>((value >> shift) & 0xFF);
                };
                const int sum =
                    channel(block[0]) + channel(block[1]) + channel(block[2]) + channel(block[3]);
                difference += std::abs(sum - 4 * channel(pixel));
            }
        }
    }
    const double pixels = ordinary.width() * ordinary.height();
    EXPECT_LT(difference / (16.0 * pixels), 2.0) << "mean difference of a channel, of 255";
    // The help picture is mostly flat faces; an enlarged picture has no detailed block at all.
    EXPECT_GT(detailed / pixels, 0.02) << "share of the 2 × 2 blocks that are not one colour";
}

INSTANTIATE_TEST_SUITE_P(, FinePictures,
                         ::testing::Values(Picture{"HelpPicture", HelpPicture},
                                           Picture{"AboutBanner", AboutBanner}),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace kestrix::resources
