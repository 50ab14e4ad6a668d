// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include <QColor>

#include "platform/controls/t_graphic_control.h"

namespace kestrix::windows {

enum class TLineDirection : std::uint8_t {
    drLeftRight,
    drUpDown,
    drTopLeftBottomRight,
    drTopRightBottomLeft,
};

// One property as a window's stored layout holds it.
struct TLineProperty {
    std::string_view Name;
    std::variant<TLineDirection, QColor, int, bool> Value;

    friend bool operator==(const TLineProperty&, const TLineProperty&) = default;
};

// A straight line across the control's rectangle (horizontal, vertical or along a diagonal) with
// an optional filled arrowhead at either end. The line's colour and width are the canvas pen's,
// the arrowheads' colour is the canvas brush's. While either arrowhead is on the line is one
// pixel wide, so a head's outline and the line agree.
class TLine : public platform::TGraphicControl {
public:
    // 65 × 4 pixels, left to right, black, one pixel wide, no heads, arrow factor 3.
    explicit TLine(QWidget* owner);

    TLineDirection Direction() const { return direction_; }
    QColor LineColor() const { return Canvas.Pen.Color; }
    QColor ArrowColor() const { return Canvas.Brush.Color; }
    int LineWidth() const { return Canvas.Pen.Width; }
    bool Arrow1() const { return arrow1_; }
    bool Arrow2() const { return arrow2_; }
    int ArrowFactor() const { return arrowFactor_; }

    // Each writer asks for a repaint only when the value changes something.
    void SetDirection(TLineDirection value);
    void SetLineColor(const QColor& value);
    void SetArrowColor(const QColor& value);
    void SetLineWidth(int value);
    void SetArrow1(bool value);
    void SetArrow2(bool value);
    void SetArrowFactor(int value);

    // The properties a layout stores, in their stored order; those equal to their default
    // (direction left to right, no heads, factor 3) are left out, colours and width never are.
    std::vector<TLineProperty> StoredProperties() const;
    // Applies stored properties in the order given, each through its writer.
    void LoadProperties(const std::vector<TLineProperty>& properties);

protected:
    void Paint() override;

private:
    void SetArrow(bool& flag, bool value);
    void Head(QPoint tip, QPoint base1, QPoint base2);
    void DiagonalHead(bool right, bool bottom);

    TLineDirection direction_ = TLineDirection::drLeftRight;
    bool arrow1_ = false;
    bool arrow2_ = false;
    int arrowFactor_ = 3;
};

}  // namespace kestrix::windows
