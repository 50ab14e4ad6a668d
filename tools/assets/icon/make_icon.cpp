// SPDX-License-Identifier: MIT
// Draws the program's icon, a small grey calculator with a green display above its keys, at
// 16, 32, 48 and 64 pixels, and writes it as one Windows icon file (each size in 256 colours and
// in 24-bit colour) and as PNG files for the desktop, into the folder given as the only argument.
// Each size is laid out on its own whole-pixel grid, so every edge is sharp.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kestrix::assets {
namespace {

// Every colour the icon uses; the 256-colour images carry exactly these first in their palette.
enum class Ink { Outline, Body, Light, Shade, Screen, ScreenDark, Key, KeyLight, Accent };
constexpr std::array<QRgb, 9> Inks = {
    qRgb(48, 48, 52),    qRgb(168, 170, 176), qRgb(222, 224, 228),
    qRgb(110, 112, 118), qRgb(132, 210, 100), qRgb(52, 104, 40),
    qRgb(70, 72, 80),    qRgb(134, 136, 146), qRgb(220, 100, 56),
};

// The layout of one size, chosen by hand so that each size lands on whole pixels.
struct Layout {
    int Size;
    int MarginX;
    int MarginY;
    int Inset;  // between the case and the display and keys
    int ScreenHeight;
    int Columns;
    int Rows;
    int Gap;     // between keys
    bool Bevel;  // room for a lit and a shaded edge
};

constexpr std::array<Layout, 4> Layouts = {{
    {16, 3, 0, 1, 3, 3, 4, 1, false},
    {32, 6, 1, 2, 7, 4, 5, 1, true},
    {48, 9, 2, 3, 10, 4, 5, 2, true},
    {64, 12, 2, 4, 13, 4, 5, 2, true},
}};

void Fill(QPainter& painter, const QRect& rect, Ink ink) {
    painter.fillRect(rect, QColor(Inks[static_cast<std::size_t>(ink)]));
}

QImage Draw(const Layout& layout) {
    QImage image(layout.Size, layout.Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QRect body(layout.MarginX, layout.MarginY, layout.Size - 2 * layout.MarginX,
                     layout.Size - 2 * layout.MarginY);
    Fill(painter, body, Ink::Outline);
    QRect inner = body.adjusted(1, 1, -1, -1);
    if (layout.Bevel) {
        Fill(painter, inner, Ink::Shade);
        Fill(painter, inner.adjusted(0, 0, -1, -1), Ink::Light);
        inner.adjust(1, 1, -1, -1);
    }
    Fill(painter, inner, Ink::Body);

    const QRect screen(inner.left() + layout.Inset, inner.top() + layout.Inset,
                       inner.width() - 2 * layout.Inset, layout.ScreenHeight);
    if (layout.Size >= 32) {
        Fill(painter, screen, Ink::ScreenDark);
        const QRect glass = screen.adjusted(1, 1, -1, -1);
        Fill(painter, glass, Ink::Screen);
        // Digits standing at the right of the display, as many as fit up to three.
        const int unit = layout.Size / 16;
        const int digitWidth = unit + 1;
        const int spacing = std::max(1, unit / 2);
        const int digits = std::clamp((glass.width() - 2) / (digitWidth + spacing), 1, 3);
        for (int i = 0; i < digits; ++i) {
            const QRect digit(glass.right() - unit - (i + 1) * digitWidth - i * spacing + 1,
                              glass.top() + unit, digitWidth, glass.height() - 2 * unit);
            Fill(painter, digit, Ink::ScreenDark);
            if (unit > 2) {
                Fill(painter, digit.adjusted(1, 1, -1, -1), Ink::Screen);
            }
        }
    } else {
        Fill(painter, screen, Ink::Screen);
    }

    const QRect keys(screen.left(), screen.bottom() + 1 + layout.Inset, screen.width(),
                     inner.bottom() - layout.Inset - screen.bottom() - layout.Inset);
    const int keyWidth = (keys.width() - (layout.Columns - 1) * layout.Gap) / layout.Columns;
    const int keyHeight = (keys.height() - (layout.Rows - 1) * layout.Gap) / layout.Rows;
    const int left =
        keys.left() +
        (keys.width() - layout.Columns * keyWidth - (layout.Columns - 1) * layout.Gap) / 2;
    const int top =
        keys.top() + (keys.height() - layout.Rows * keyHeight - (layout.Rows - 1) * layout.Gap) / 2;
    for (int row = 0; row < layout.Rows; ++row) {
        for (int column = 0; column < layout.Columns; ++column) {
            const QRect key(left + column * (keyWidth + layout.Gap),
                            top + row * (keyHeight + layout.Gap), keyWidth, keyHeight);
            const bool equals = row == layout.Rows - 1 && column == layout.Columns - 1;
            Fill(painter, key, equals ? Ink::Accent : Ink::Key);
            if (layout.Size >= 48 && !equals) {
                Fill(painter, QRect(key.left(), key.top(), key.width(), 1), Ink::KeyLight);
            }
        }
    }
    return image;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutDword(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

int PaletteIndex(QRgb colour) {
    for (std::size_t i = 0; i < Inks.size(); ++i) {
        if (Inks[i] == (colour | 0xFF000000U)) {
            return static_cast<int>(i);
        }
    }
    std::fprintf(stderr, "colour %08x is not one of the icon's inks\n", colour);
    std::exit(1);
}

// One icon image as a device-independent bitmap: header (twice the height, for the colour
// rows and the transparency mask), palette when indexed, colour rows and mask rows, both
// bottom-up and padded to four bytes.
std::vector<std::uint8_t> Bitmap(const QImage& image, int bitsPerPixel) {
    const int size = image.width();
    const int colourStride = (size * bitsPerPixel / 8 + 3) / 4 * 4;
    const int maskStride = ((size + 7) / 8 + 3) / 4 * 4;
    std::vector<std::uint8_t> out;
    PutDword(out, 40);
    PutDword(out, static_cast<std::uint32_t>(size));
    PutDword(out, static_cast<std::uint32_t>(2 * size));
    PutWord(out, 1);
    PutWord(out, static_cast<std::uint32_t>(bitsPerPixel));
    PutDword(out, 0);
    PutDword(out, static_cast<std::uint32_t>((colourStride + maskStride) * size));
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, bitsPerPixel == 8 ? 256 : 0);
    PutDword(out, 0);
    if (bitsPerPixel == 8) {
        for (std::size_t i = 0; i < 256; ++i) {
            const QRgb colour = i < Inks.size() ? Inks[i] : qRgb(0, 0, 0);
            out.insert(out.end(), {static_cast<std::uint8_t>(qBlue(colour)),
                                   static_cast<std::uint8_t>(qGreen(colour)),
                                   static_cast<std::uint8_t>(qRed(colour)), 0});
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool clear = qAlpha(pixel) == 0;
            if (bitsPerPixel == 8) {
                row.push_back(clear ? 0 : static_cast<std::uint8_t>(PaletteIndex(pixel)));
            } else {
                row.insert(row.end(), {static_cast<std::uint8_t>(clear ? 0 : qBlue(pixel)),
                                       static_cast<std::uint8_t>(clear ? 0 : qGreen(pixel)),
                                       static_cast<std::uint8_t>(clear ? 0 : qRed(pixel))});
            }
        }
        row.resize(static_cast<std::size_t>(colourStride), 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The icon file: directory, then the images in the directory's order.
std::vector<std::uint8_t> IconFile(const std::vector<QImage>& images) {
    std::vector<std::vector<std::uint8_t>> bitmaps;
    std::vector<std::uint8_t> out;
    PutWord(out, 0);
    PutWord(out, 1);
    PutWord(out, static_cast<std::uint32_t>(2 * images.size()));
    for (const QImage& image : images) {
        for (const int bits : {8, 24}) {
            bitmaps.push_back(Bitmap(image, bits));
        }
    }
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(bitmaps.size());
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const int size = images[i / 2].width();
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(0);  // 256 colours or more are written as 0
        out.push_back(0);
        PutWord(out, 1);
        PutWord(out, i % 2 == 0 ? 8 : 24);
        PutDword(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        PutDword(out, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const std::vector<std::uint8_t>& bitmap : bitmaps) {
        out.insert(out.end(), bitmap.begin(), bitmap.end());
    }
    return out;
}

int Run(const QString& folder) {
    std::vector<QImage> images;
    for (const Layout& layout : Layouts) {
        images.push_back(Draw(layout));
        if (!images.back().save(
                QStringLiteral("%1/MAINICON-%2.png").arg(folder).arg(layout.Size))) {
            std::fprintf(stderr, "cannot write the %d-pixel PNG\n", layout.Size);
            return 1;
        }
    }
    const std::vector<std::uint8_t> icon = IconFile(images);
    QFile file(folder + QStringLiteral("/MAINICON.ico"));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(icon.data()), static_cast<qint64>(icon.size())) !=
            static_cast<qint64>(icon.size())) {
        std::fprintf(stderr, "cannot write MAINICON.ico\n");
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kestrix::assets

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    return kestrix::assets::Run(QString::fromLocal8Bit(argv[1]));
}
