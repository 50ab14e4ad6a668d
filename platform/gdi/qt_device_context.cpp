// SPDX-License-Identifier: MIT
#include "platform/gdi/qt_device_context.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "desktop/latin1.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/text_layout.h"

namespace kestrix::platform::gdi {

namespace {

QColor ToQColor(ColorRef colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

int RoundHalfToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// A Qt font with its metrics, measured once.
class QtFace final : public FontFace {
public:
    explicit QtFace(const QFont& font) : font_(font), metrics_(font) {}
    int GlyphAdvance(unsigned char c) const override {
        return metrics_.horizontalAdvance(QChar(c));
    }
    int LineHeight() const override { return metrics_.height(); }
    int Ascent() const override { return metrics_.ascent(); }
    const QFont& Font() const { return font_; }
    const QFontMetrics& Metrics() const { return metrics_; }

private:
    QFont font_;
    QFontMetrics metrics_;
};

int CellHeightAt(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

// A positive height asks for the whole cell, ascent and descent, and the face decides how much of
// it the characters take. The cell grows with the pixel size but not in proportion (each part is
// rounded), so a size scaled from a large one can miss by a pixel: start there and step to the
// largest size whose cell is no higher than asked, which is the cell asked for wherever the face
// has one of that height.
int PixelSizeForCell(const QFont& font, int cellHeight) {
    constexpr int Reference = 1000;
    const double cellPerPixel = CellHeightAt(font, Reference) / static_cast<double>(Reference);
    int size = std::max(1, RoundHalfToEven(cellHeight / std::max(cellPerPixel, 0.01)));
    // Rounding moves a cell by a pixel or two at most; the bound only keeps a strange face from
    // holding the search up.
    constexpr int Steps = 64;
    for (int step = 0; step < Steps && size > 1 && CellHeightAt(font, size) > cellHeight; ++step) {
        --size;
    }
    for (int step = 0; step < Steps && CellHeightAt(font, size + 1) <= cellHeight; ++step) {
        ++size;
    }
    return size;
}

// The window system's own font, current on a new context.
QFont WindowSystemFont() {
    QFont font;
    font.setPixelSize(QtDeviceContext::DefaultCharacterHeight);
    font.setKerning(false);
    return font;
}

// The font's own underline and strike-out are drawn across whole runs rather than glyph by glyph.
QFont GlyphFont(QFont font) {
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace

QtDeviceContext::QtDeviceContext(QPainter& painter)
    : DeviceContext(std::make_unique<QtFace>(WindowSystemFont())), painter_(painter) {}

QtDeviceContext::QtDeviceContext(QImage& image)
    : DeviceContext(std::make_unique<QtFace>(WindowSystemFont())),
      ownPainter_(std::make_unique<QPainter>(&image)),
      painter_(*ownPainter_) {}

QtDeviceContext::~QtDeviceContext() = default;

std::unique_ptr<const FontFace> QtDeviceContext::FaceFor(const FontRequest& request) {
    return std::make_unique<QtFace>(FontFor(request));
}

std::unique_ptr<const FontFace> QtDeviceContext::MakeFace(const FontRequest& request) {
    return FaceFor(request);
}

QFont QtDeviceContext::QtFont(FontHandle font) const {
    return static_cast<const QtFace&>(FaceOf(font == FontHandle::None ? CurrentFont() : font))
        .Font();
}

Rect QtDeviceContext::Surface() const {
    const QRect window = painter_.window();
    return {window.left(), window.top(), window.right() + 1, window.bottom() + 1};
}

// Glyphs are drawn one by one at the layout's whole-pixel positions, so that every character
// fills exactly the cell that the layout and the opaque background gave it.
void QtDeviceContext::Paint(const TextPaint& paint) {
    if (paint.Runs.empty()) {
        return;
    }
    // Every face on this context is one of ours.
    const auto& face = static_cast<const QtFace&>(paint.Face);
    QPainter& painter = painter_;
    painter.save();
    if (paint.Clip) {
        const Rect clip = ClampRect(*paint.Clip);
        painter.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()),
                            painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (paint.Font.Escapement != 0) {
        const QPointF pivot(paint.PivotX, paint.PivotY);
        painter.translate(pivot);
        painter.rotate(-paint.Font.Escapement / 10.0);
        painter.translate(-pivot);
    }
    painter.setFont(GlyphFont(face.Font()));
    const QFontMetrics& qtMetrics = face.Metrics();
    const CharMetrics& metrics = paint.Metrics;
    const int lineHeight = metrics.LineHeight();
    const int lineWidth = std::max(1, qtMetrics.lineWidth());
    const QColor text = ToQColor(paint.Text);
    for (const TextRun& run : paint.Runs) {
        if (paint.Mode == BackgroundMode::Opaque) {
            painter.fillRect(QRect(run.X, run.Y, run.Width, lineHeight),
                             ToQColor(paint.Background));
        }
        const int baseline = run.Y + metrics.Ascent();
        painter.setPen(text);
        std::vector<int> cellLeft;
        cellLeft.reserve(run.Chars.size() + 1);
        int x = run.X;
        for (const char c : run.Chars) {
            cellLeft.push_back(x);
            if (c != ' ') {
                painter.drawText(QPoint(x, baseline),
                                 QString(QChar(static_cast<unsigned char>(c))));
            }
            x += metrics.Advance(static_cast<unsigned char>(c));
        }
        cellLeft.push_back(x);
        auto line = [&](int left, int right, int y) {
            painter.fillRect(QRect(left, y, right - left, lineWidth), text);
        };
        const int underlineY = baseline + qtMetrics.underlinePos();
        if (paint.Font.Underline) {
            line(run.X, x, underlineY);
        } else {
            for (const std::size_t mark : run.Mnemonics) {
                line(cellLeft[mark], cellLeft[mark + 1], underlineY);
            }
        }
        if (paint.Font.StrikeOut) {
            line(run.X, x, baseline - qtMetrics.strikeOutPos());
        }
    }
    painter.restore();
}
QFont QtDeviceContext::FontFor(const FontRequest& request) {
    QFont font;
    const QString requested = desktop::FromLatin1(request.Face);
    QStringList families;
    if (request.Face.empty() || !QFontDatabase::hasFamily(requested)) {
        for (const std::string_view standIn : StandInsFor(request.Face)) {
            families.append(desktop::FromLatin1(standIn));
        }
    }
    if (!request.Face.empty()) {
        families.append(requested);
    }
    font.setFamilies(families);
    font.setWeight(
        static_cast<QFont::Weight>(request.Weight <= 0 ? 400 : std::min(request.Weight, 1000)));
    font.setItalic(request.Italic);
    font.setUnderline(request.Underline);
    font.setStrikeOut(request.StrikeOut);
    font.setStyleStrategy(request.Quality == DEFAULT_QUALITY ? QFont::PreferDefault
                                                             : QFont::PreferAntialias);
    font.setKerning(false);
    // Beyond this a font is no use on any screen, and the glyph cache would suffer.
    constexpr int LargestPixelSize = 4096;
    const int height = std::clamp(request.Height, -LargestPixelSize, LargestPixelSize);
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height == 0) {
        font.setPixelSize(DefaultCharacterHeight);
    } else {
        font.setPixelSize(PixelSizeForCell(font, height));
    }
    if (request.Width != 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0) {
            const double wanted = std::abs(static_cast<double>(request.Width));
            font.setStretch(
                std::clamp(RoundHalfToEven(std::min(100.0 * wanted / natural, 4000.0)), 1, 4000));
        }
    }
    return font;
}

}  // namespace kestrix::platform::gdi
