// SPDX-License-Identifier: MIT
// Draws the program's icon, a small grey calculator with a green display above its keys, at
// 16, 32, 48, 64, 128 and 256 pixels, and writes it into the folder given as the only argument:
// one Windows icon file with the sizes up to 64 (each in 256 colours and in 24-bit colour), a PNG
// file of every size for the desktop, and the 64-pixel drawing as a scalable SVG file. Each size
// is laid out on its own whole-pixel grid, so every edge is sharp.

#include <QByteArray>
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
#include <cstdlib>
#include <utility>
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

constexpr std::array<Layout, 6> Layouts = {{
    {16, 3, 0, 1, 3, 3, 4, 1, false},
    {32, 6, 1, 2, 7, 4, 5, 1, true},
    {48, 9, 2, 3, 10, 4, 5, 2, true},
    {64, 12, 2, 4, 13, 4, 5, 2, true},
    {128, 24, 4, 8, 26, 4, 5, 4, true},
    {256, 48, 8, 16, 52, 4, 5, 8, true},
}};

// The icon file holds the sizes the program's window uses; the larger ones are for the desktop.
constexpr int LargestInIconFile = 64;
constexpr int ScalableSize = 64;

// The rectangles of one drawing, in the order they were filled, for the SVG file.
struct Filled {
    QRect Rect;
    Ink Colour;
};

class Canvas {
public:
    explicit Canvas(QImage& image) : painter_(&image) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }

    void Fill(const QRect& rect, Ink ink) {
        painter_.fillRect(rect, QColor(Inks[static_cast<std::size_t>(ink)]));
        shapes_.push_back({rect, ink});
    }

    // Ends the painting, so the image can be used, and hands over what was drawn.
    std::vector<Filled> Finish() {
        painter_.end();
        return std::move(shapes_);
    }

private:
    QPainter painter_;
    std::vector<Filled> shapes_;
};

struct Drawing {
    QImage Image;
    std::vector<Filled> Shapes;
};

Drawing Draw(const Layout& layout) {
    QImage image(layout.Size, layout.Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    Canvas canvas(image);
    const auto fill = [&canvas](const QRect& rect, Ink ink) { canvas.Fill(rect, ink); };

    const QRect body(layout.MarginX, layout.MarginY, layout.Size - 2 * layout.MarginX,
                     layout.Size - 2 * layout.MarginY);
    fill(body, Ink::Outline);
    QRect inner = body.adjusted(1, 1, -1, -1);
    if (layout.Bevel) {
        fill(inner, Ink::Shade);
        fill(inner.adjusted(0, 0, -1, -1), Ink::Light);
        inner.adjust(1, 1, -1, -1);
    }
    fill(inner, Ink::Body);

    const QRect screen(inner.left() + layout.Inset, inner.top() + layout.Inset,
                       inner.width() - 2 * layout.Inset, layout.ScreenHeight);
    if (layout.Size >= 32) {
        fill(screen, Ink::ScreenDark);
        const QRect glass = screen.adjusted(1, 1, -1, -1);
        fill(glass, Ink::Screen);
        // Digits standing at the right of the display, as many as fit up to three.
        const int unit = layout.Size / 16;
        const int digitWidth = unit + 1;
        const int spacing = std::max(1, unit / 2);
        const int digits = std::clamp((glass.width() - 2) / (digitWidth + spacing), 1, 3);
        for (int i = 0; i < digits; ++i) {
            const QRect digit(glass.right() - unit - (i + 1) * digitWidth - i * spacing + 1,
                              glass.top() + unit, digitWidth, glass.height() - 2 * unit);
            fill(digit, Ink::ScreenDark);
            if (unit > 2) {
                fill(digit.adjusted(1, 1, -1, -1), Ink::Screen);
            }
        }
    } else {
        fill(screen, Ink::Screen);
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
            fill(key, equals ? Ink::Accent : Ink::Key);
            if (layout.Size >= 48 && !equals) {
                fill(QRect(key.left(), key.top(), key.width(), 1), Ink::KeyLight);
            }
        }
    }
    std::vector<Filled> shapes = canvas.Finish();
    return {std::move(image), std::move(shapes)};
}

// The same rectangles as SVG, on the drawing's pixel grid, so it scales without blurring edges.
QByteArray Svg(const Drawing& drawing) {
    const int size = drawing.Image.width();
    QByteArray out = QStringLiteral(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                         "viewBox=\"0 0 %1 %1\" shape-rendering=\"crispEdges\">\n")
                         .arg(size)
                         .toUtf8();
    for (const Filled& shape : drawing.Shapes) {
        out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(shape.Rect.x())
                   .arg(shape.Rect.y())
                   .arg(shape.Rect.width())
                   .arg(shape.Rect.height())
                   .arg(QColor(Inks[static_cast<std::size_t>(shape.Colour)]).name())
                   .toUtf8();
    }
    out += "</svg>\n";
    return out;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
    std::vector<QImage> iconImages;
    for (const Layout& layout : Layouts) {
        const Drawing drawing = Draw(layout);
        if (!drawing.Image.save(
                QStringLiteral("%1/MAINICON-%2.png").arg(folder).arg(layout.Size))) {
            std::fprintf(stderr, "cannot write the %d-pixel PNG\n", layout.Size);
            return 1;
        }
        if (layout.Size <= LargestInIconFile) {
            iconImages.push_back(drawing.Image);
        }
        if (layout.Size == ScalableSize &&
            !WriteFile(folder + QStringLiteral("/MAINICON.svg"), Svg(drawing))) {
            std::fprintf(stderr, "cannot write MAINICON.svg\n");
            return 1;
        }
    }
    const std::vector<std::uint8_t> icon = IconFile(iconImages);
    if (!WriteFile(folder + QStringLiteral("/MAINICON.ico"),
                   QByteArray(reinterpret_cast<const char*>(icon.data()),
                              static_cast<qsizetype>(icon.size())))) {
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
