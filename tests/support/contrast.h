// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>

namespace kestrix::testing {

// Relative luminance of a colour as the web's accessibility guidelines define it.
inline double Luminance(const QColor& colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// From 1 (no contrast) to 21 (black on white).
inline double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour in the area that stands out most from the background: the core of the text drawn
// there, since the glyphs' smoothed edges lie between it and the background.
inline QColor InkIn(const QImage& image, const QRect& area, const QColor& background) {
    QColor ink = background;
    double best = 1.0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double ratio = ContrastRatio(pixel, background);
            if (ratio > best) {
                best = ratio;
                ink = pixel;
            }
        }
    }
    return ink;
}

// A dark desktop theme for as long as it lives: light text on dark faces in every role, as a
// dark desktop gives the program's application palette.
class DarkDesktop {
public:
    DarkDesktop() : saved_(QApplication::palette()) { QApplication::setPalette(Palette()); }
    ~DarkDesktop() { QApplication::setPalette(saved_); }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

    // The dark palette itself, unlike the program's light design in every role a control could
    // read, for a test that gives it to one window alone.
    static QPalette Palette() {
        QPalette dark;
        const QColor face(53, 53, 53);
        const QColor text(238, 238, 238);
        dark.setColor(QPalette::Window, face);
        dark.setColor(QPalette::Button, face);
        dark.setColor(QPalette::Base, QColor(36, 36, 36));
        dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
        dark.setColor(QPalette::Light, QColor(80, 80, 80));
        dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
        dark.setColor(QPalette::Mid, QColor(44, 44, 44));
        dark.setColor(QPalette::Dark, QColor(30, 30, 30));
        dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText,
              QPalette::ToolTipText}) {
            dark.setColor(role, text);
        }
        return dark;
    }

private:
    QPalette saved_;
};

}  // namespace kestrix::testing
