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

#include "platform/gdi/font_faces.h"
#include "platform/gdi/text_layout.h"
#include "platform/text/latin1.h"

namespace kestrix::platform::gdi {

namespace {

QColor ToQColor(ColorRef colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

int RoundHalfToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Glyphs are drawn one by one at the layout's whole-pixel positions, so that every character
// fills exactly the cell that the layout and the opaque background gave it.
class QtCharMetrics final : public CharMetrics {
public:
    QtCharMetrics(const QFont& font, int extra) : metrics_(font), extra_(extra) {}
    int Advance(unsigned char c) const override {
        return CellAdvance(metrics_.horizontalAdvance(QChar(c)), extra_);
    }
    int LineHeight() const override { return metrics_.height(); }
    int Ascent() const override { return metrics_.ascent(); }
    const QFontMetrics& Qt() const { return metrics_; }

private:
    QFontMetrics metrics_;
    int extra_;
};

// The font's own underline and strike-out are drawn across whole runs rather than glyph by glyph.
QFont GlyphFont(QFont font) {
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

struct DrawParameters {
    std::optional<Rect> Clip;
    QPointF Pivot;
    int Escapement = 0;
    bool Opaque = false;
    QColor Background;
    QColor Text;
};

void DrawRuns(QPainter& painter, const std::vector<TextRun>& runs, const QFont& font,
              const QtCharMetrics& metrics, const DrawParameters& parameters) {
    if (runs.empty()) {
        return;
    }
    painter.save();
    if (parameters.Clip) {
        const Rect clip = ClampRect(*parameters.Clip);
        painter.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()),
                            painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (parameters.Escapement != 0) {
        painter.translate(parameters.Pivot);
        painter.rotate(-parameters.Escapement / 10.0);
        painter.translate(-parameters.Pivot);
    }
    painter.setFont(GlyphFont(font));
    const QFontMetrics& qtMetrics = metrics.Qt();
    const int lineHeight = metrics.LineHeight();
    const int lineWidth = std::max(1, qtMetrics.lineWidth());
    for (const TextRun& run : runs) {
        if (parameters.Opaque) {
            painter.fillRect(QRect(run.X, run.Y, run.Width, lineHeight), parameters.Background);
        }
        const int baseline = run.Y + metrics.Ascent();
        painter.setPen(parameters.Text);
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
            painter.fillRect(QRect(left, y, right - left, lineWidth), parameters.Text);
        };
        const int underlineY = baseline + qtMetrics.underlinePos();
        if (font.underline()) {
            line(run.X, x, underlineY);
        } else {
            for (const std::size_t mark : run.Mnemonics) {
                line(cellLeft[mark], cellLeft[mark + 1], underlineY);
            }
        }
        if (font.strikeOut()) {
            line(run.X, x, baseline - qtMetrics.strikeOutPos());
        }
    }
    painter.restore();
}

}  // namespace

QtDeviceContext::QtDeviceContext(QPainter& painter) : painter_(painter) {
    stockFont_ = CreateFont(FontRequest{});
    current_ = stockFont_;
}

QtDeviceContext::QtDeviceContext(QImage& image)
    : ownPainter_(std::make_unique<QPainter>(&image)), painter_(*ownPainter_) {
    stockFont_ = CreateFont(FontRequest{});
    current_ = stockFont_;
}

QtDeviceContext::~QtDeviceContext() {
    NotifyRelease();
}

QFont QtDeviceContext::FontFor(const FontRequest& request) {
    QFont font;
    if (!request.Face.empty()) {
        const QString requested = FromLatin1(request.Face);
        QStringList families{requested};
        const std::string_view standIn = StandInFor(request.Face);
        if (standIn != request.Face && !QFontDatabase::hasFamily(requested)) {
            families.prepend(FromLatin1(standIn));
        }
        font.setFamilies(families);
    }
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
        // A positive height is the whole cell, ascent and descent; the face decides how much of
        // it the characters take, so measure it at a large size and scale.
        constexpr int Reference = 1000;
        font.setPixelSize(Reference);
        const double cellPerPixel = QFontMetricsF(font).height() / Reference;
        font.setPixelSize(std::max(1, RoundHalfToEven(height / cellPerPixel)));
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

FontHandle QtDeviceContext::CreateFont(const FontRequest& request) {
    const auto handle = static_cast<FontHandle>(++lastHandle_);
    fonts_.emplace(handle, Font{FontFor(request), request.Escapement});
    return handle;
}

FontHandle QtDeviceContext::SelectFont(FontHandle font) {
    if (!fonts_.contains(font)) {
        return FontHandle::None;
    }
    return std::exchange(current_, font);
}

bool QtDeviceContext::DeleteFont(FontHandle font) {
    if (font == stockFont_ || fonts_.erase(font) == 0) {
        return false;
    }
    if (font == current_) {
        current_ = stockFont_;
    }
    return true;
}

QFont QtDeviceContext::QtFont(FontHandle font) const {
    return fonts_.at(font == FontHandle::None ? current_ : font).Qt;
}

Rect QtDeviceContext::Surface() const {
    const QRect window = painter_.window();
    return {window.left(), window.top(), window.right() + 1, window.bottom() + 1};
}

void QtDeviceContext::ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                                 std::string_view text) {
    const Font& font = Current();
    const QtCharMetrics metrics(font.Qt, extra_);
    const bool clipped = (options & ETO_CLIPPED) != 0;
    Rect visible = Unbounded;
    if (font.Escapement == 0) {
        const Rect surface = Surface();
        visible = clipped ? Rect{std::max(surface.Left, clip.Left), std::max(surface.Top, clip.Top),
                                 std::min(surface.Right, clip.Right),
                                 std::min(surface.Bottom, clip.Bottom)}
                          : surface;
    }
    const auto runs = LayOutPointText(UpToNul(text), x, y, align_, metrics, visible);
    DrawRuns(painter_, runs, font.Qt, metrics,
             {clipped ? std::optional<Rect>(clip) : std::nullopt, QPointF(x, y), font.Escapement,
              mode_ == BackgroundMode::Opaque, ToQColor(background_), ToQColor(textColour_)});
}

int QtDeviceContext::DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                              std::string* modified) {
    const Font& font = Current();
    const QtCharMetrics metrics(font.Qt, extra_);
    const Rect visible = font.Escapement == 0 ? Surface() : Unbounded;
    TextLayout layout = LayOutText(UpToNul(text), rect, format, metrics, visible);
    if ((format & DT_CALCRECT) != 0) {
        rect = layout.Bounds;
    } else {
        const bool clipped = (format & DT_NOCLIP) == 0;
        DrawRuns(painter_, layout.Runs, font.Qt, metrics,
                 {clipped ? std::optional<Rect>(rect) : std::nullopt, QPointF(rect.Left, rect.Top),
                  font.Escapement, mode_ == BackgroundMode::Opaque, ToQColor(background_),
                  ToQColor(textColour_)});
    }
    if (modified != nullptr && (format & DT_MODIFYSTRING) != 0 && layout.Shortened) {
        *modified = std::move(layout.ShortenedText);
    }
    return layout.Height;
}

}  // namespace kestrix::platform::gdi
