// SPDX-License-Identifier: MIT
#include "resources/main_icon.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace kestrix::resources {
namespace {

std::uint32_t Number(const QByteArray& bytes, qsizetype at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    }
    return value;
}

QByteArray IconFile() {
    QFile file(QStringLiteral(":/icons/MAINICON.ico"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The icon file's directory: size and bits per pixel of each image, each image lying inside the
// file and its bitmap header agreeing with its entry.
TEST(MainIcon, FileHoldsEachSizeInBothDepths) {
    const QByteArray file = IconFile();
    ASSERT_GE(file.size(), 6);
    EXPECT_EQ(Number(file, 0, 2), 0U);
    EXPECT_EQ(Number(file, 2, 2), 1U) << "icon, not cursor";
    const std::uint32_t count = Number(file, 4, 2);
    std::set<std::pair<std::uint32_t, std::uint32_t>> images;
    for (std::uint32_t i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * static_cast<qsizetype>(i);
        const std::uint32_t size = Number(file, entry, 1);
        const std::uint32_t bits = Number(file, entry + 6, 2);
        const std::uint32_t length = Number(file, entry + 8, 4);
        const std::uint32_t offset = Number(file, entry + 12, 4);
        ASSERT_LE(std::uint64_t{offset} + length, static_cast<std::uint64_t>(file.size()));
        EXPECT_EQ(Number(file, offset + 4, 4), size) << "bitmap width";
        EXPECT_EQ(Number(file, offset + 8, 4), 2 * size) << "bitmap height, with the mask";
        EXPECT_EQ(Number(file, offset + 14, 2), bits) << "bitmap depth";
        images.insert({size, bits});
    }
    const std::set<std::pair<std::uint32_t, std::uint32_t>> wanted = {
        {16, 8}, {16, 24}, {32, 8}, {32, 24}, {48, 8}, {48, 24}, {64, 8}, {64, 24}};
    EXPECT_EQ(images, wanted);
}

// Read back by Qt's own icon reader, the 256-colour image of each size shows exactly what the
// 24-bit one and the desktop PNG show, and has the grey case and the green display.
TEST(MainIcon, EveryImageShowsTheSamePicture) {
    QImageReader reader(QStringLiteral(":/icons/MAINICON.ico"));
    std::map<int, std::vector<QImage>> bySize;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        bySize[image.width()].push_back(image);
    }
    ASSERT_EQ(bySize.size(), 4U);
    for (auto& [size, images] : bySize) {
        SCOPED_TRACE(size);
        images.push_back(QImage(QStringLiteral(":/icons/MAINICON-%1.png").arg(size))
                             .convertToFormat(QImage::Format_ARGB32));
        ASSERT_EQ(images.size(), 3U);
        // Qt's reader leaves the 24-bit images opaque, so those are held to the colours only.
        EXPECT_EQ(images[0].convertToFormat(QImage::Format_RGB32),
                  images[1].convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(images[0], images[2]);
        int green = 0;
        int grey = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = images[0].pixel(x, y);
                green += qAlpha(pixel) == 255 && qGreen(pixel) > qRed(pixel) + 60 ? 1 : 0;
                grey += qAlpha(pixel) == 255 && std::abs(qRed(pixel) - qBlue(pixel)) < 12 &&
                                qRed(pixel) > 140
                            ? 1
                            : 0;
            }
        }
        EXPECT_GT(green, size * size / 30) << "display";
        EXPECT_GT(grey, size * size / 5) << "case";
        EXPECT_EQ(qAlpha(images[0].pixel(0, size / 2)), 0) << "the sides stay clear";
    }
}

TEST(MainIcon, OffersEverySize) {
    const QIcon icon = MainIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::ranges::sort(sizes, {}, &QSize::width);
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
}

}  // namespace
}  // namespace kestrix::resources
