// SPDX-License-Identifier: MIT
#include "windows/arrow_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace kestrix::windows {

namespace {
// Draws a straight line across a control, level, upright or along a diagonal, with an optional
// triangular head at either end. The setters record a changed value and call Invalidate, and Paint
// works out the geometry afresh from the control's size, the direction and the arrow factor. Both
// colours and the line width live in the canvas's pen and brush, so painting needs no copying
// step. StoredProperties and LoadProperties carry the state out and back under the names below;
// loading goes through the setters, so their rules hold there too.
constexpr std::string_view DirectionProperty = "Direction";
constexpr std::string_view LineColorProperty = "LineColor";
constexpr std::string_view ArrowColorProperty = "ArrowColor";
constexpr std::string_view LineWidthProperty = "LineWidth";
constexpr std::string_view Arrow1Property = "Arrow1";
constexpr std::string_view Arrow2Property = "Arrow2";
constexpr std::string_view ArrowFactorProperty = "ArrowFactor";

constexpr int DefaultArrowFactor = 3;

// Sums and differences of coordinates with an arrow factor of any size stay on the int range
// instead of wrapping round.
int Saturated(std::int64_t value) {
    // The sum must arrive in 64 bits, already computed without wrapping: 1 + 2147483647 comes in
    // as 2147483648 and leaves as 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// To the nearest whole pixel, halves to the even neighbour (the default rounding mode), kept on
// the int range.
int Rounded(double value) {
    const double rounded = std::nearbyint(value);
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Written as a negated comparison so that NaN, which fails every ordering test, also takes
    // this branch and never reaches the cast, where it would be undefined behaviour.
    if (!(rounded >= low)) {
        return std::numeric_limits<int>::min();
    }
    return rounded > high ? std::numeric_limits<int>::max() : static_cast<int>(rounded);
}
}  // namespace

TLine::TLine(QWidget* owner) : platform::TGraphicControl(owner) {
    resize(65, 4);
    Canvas.Brush.Color = Qt::black;
    arrowFactor_ = DefaultArrowFactor;
}

void TLine::SetDirection(TLineDirection value) {
    if (value != direction_) {
        direction_ = value;
        Invalidate();
    }
}

void TLine::SetLineColor(const QColor& value) {
    if (value != Canvas.Pen.Color) {
        Canvas.Pen.Color = value;
        Invalidate();
    }
}

void TLine::SetArrowColor(const QColor& value) {
    if (value != Canvas.Brush.Color) {
        Canvas.Brush.Color = value;
        Invalidate();
    }
}

void TLine::SetLineWidth(int value) {
    if (value == Canvas.Pen.Width) {
        return;
    }
    // While either head is on, the pen stays at 1 whatever is asked for: a request for 5 is not
    // remembered for later.
    Canvas.Pen.Width = (arrow1_ || arrow2_) ? 1 : value;
    Invalidate();
}

// Shared by both ends; flag refers to the member being switched. Turning a head on forces the
// width to 1, and turning it off does not bring the earlier width back.
void TLine::SetArrow(bool& flag, bool value) {
    if (value == flag) {
        return;
    }
    flag = value;
    if (value) {
        SetLineWidth(1);
    }
    // Needed even after SetLineWidth, which returns early without a repaint when the pen is
    // already 1 wide.
    Invalidate();
}

void TLine::SetArrow1(bool value) {
    SetArrow(arrow1_, value);
}

void TLine::SetArrow2(bool value) {
    SetArrow(arrow2_, value);
}

void TLine::SetArrowFactor(int value) {
    if (value != arrowFactor_) {
        arrowFactor_ = value;
        Invalidate();
    }
}

// Direction, heads and factor are listed only when they differ from left-to-right, off and 3; the
// colours and the width are listed always. A list loaded into a line that was already changed
// therefore leaves the omitted properties as they are.
std::vector<TLineProperty> TLine::StoredProperties() const {
    std::vector<TLineProperty> stored;
    if (direction_ != TLineDirection::drLeftRight) {
        stored.push_back({DirectionProperty, direction_});
    }
    stored.push_back({LineColorProperty, LineColor()});
    stored.push_back({ArrowColorProperty, ArrowColor()});
    stored.push_back({LineWidthProperty, LineWidth()});
    if (arrow1_) {
        stored.push_back({Arrow1Property, true});
    }
    if (arrow2_) {
        stored.push_back({Arrow2Property, true});
    }
    if (arrowFactor_ != DefaultArrowFactor) {
        stored.push_back({ArrowFactorProperty, arrowFactor_});
    }
    return stored;
}

// Entries are applied in list order. One with an unknown name, or with a value of another type
// than its name calls for, is skipped without an error.
void TLine::LoadProperties(const std::vector<TLineProperty>& properties) {
    for (const TLineProperty& property : properties) {
        const auto& value = property.Value;
        if (property.Name == DirectionProperty && std::holds_alternative<TLineDirection>(value)) {
            SetDirection(std::get<TLineDirection>(value));
        } else if (property.Name == LineColorProperty && std::holds_alternative<QColor>(value)) {
            SetLineColor(std::get<QColor>(value));
        } else if (property.Name == ArrowColorProperty && std::holds_alternative<QColor>(value)) {
            SetArrowColor(std::get<QColor>(value));
        } else if (property.Name == LineWidthProperty && std::holds_alternative<int>(value)) {
            SetLineWidth(std::get<int>(value));
        } else if (property.Name == Arrow1Property && std::holds_alternative<bool>(value)) {
            SetArrow1(std::get<bool>(value));
        } else if (property.Name == Arrow2Property && std::holds_alternative<bool>(value)) {
            SetArrow2(std::get<bool>(value));
        } else if (property.Name == ArrowFactorProperty && std::holds_alternative<int>(value)) {
            SetArrowFactor(std::get<int>(value));
        }
    }
}

void TLine::Head(QPoint tip, QPoint base1, QPoint base2) {
    const std::array<QPoint, 3> points{tip, base1, base2};
    Canvas.Polygon(points);
}

// The head of a diagonal, worked out with its tip at the origin and then turned to the corner it
// belongs to. The base's centre is rounded before the half-base is added, and base corners that
// would cross the edges meeting at the tip are pulled back onto them.
void TLine::DiagonalHead(bool right, bool bottom) {
    const double w = width();
    const double h = height();
    const double k = arrowFactor_;
    const double theta = std::atan(h / w);
    // The base's centre lies k + 1 along the diagonal from the tip. For a square control with
    // factor 3 that is 4 * 0.707 = 2.83 on each axis, rounded to 3.
    const int bx = Rounded((k + 1) * std::cos(theta));
    const int by = Rounded((k + 1) * std::sin(theta));
    // The half-base is k long and at right angles to the diagonal, hence the angle pi / 2 - theta;
    // one corner adds it in x and subtracts it in y, the other does the reverse.
    const double sx = k * std::cos(std::numbers::pi / 2 - theta);
    const double sy = k * std::sin(std::numbers::pi / 2 - theta);
    // On a 65 by 4 control with factor 3, the centre is (4, 0) and the half-base about (0.18,
    // 2.99): the first corner's y of -2.99 becomes 0, giving (4, 0) and (4, 3).
    std::array<QPoint, 3> head{
        QPoint(0, 0),
        QPoint(std::max(0, Rounded(bx + sx)), std::max(0, Rounded(by - sy))),
        QPoint(std::max(0, Rounded(bx - sx)), std::max(0, Rounded(by + sy))),
    };
    // Mirroring comes after the clamp, so one limit at 0 serves all four corners. In a 65 by 65
    // control, (5, 1) turned to the bottom right becomes (59, 63).
    for (QPoint& point : head) {
        if (right) {
            point.setX(Saturated(std::int64_t{width()} - 1 - point.x()));
        }
        if (bottom) {
            point.setY(Saturated(std::int64_t{height()} - 1 - point.y()));
        }
    }
    Canvas.Polygon(head);
}

void TLine::Paint() {
    // Widened to 64 bits before any arithmetic, so that offsets by the factor cannot overflow
    // before Saturated sees them.
    const std::int64_t w = width();
    const std::int64_t h = height();
    const std::int64_t k = arrowFactor_;
    const auto at = [](std::int64_t x, std::int64_t y) {
        return QPoint(Saturated(x), Saturated(y));
    };
    switch (direction_) {
        case TLineDirection::drLeftRight: {
            // Centres the pen's thickness: height 4 and width 1 give (4 - 1) / 2 = 1.
            const std::int64_t y0 = (h - Canvas.Pen.Width) / 2;
            Canvas.MoveTo(0, Saturated(y0));
            Canvas.LineTo(Saturated(w), Saturated(y0));
            if (arrow1_) {
                Head(at(0, y0), at(k, y0 - k), at(k, y0 + k));
            }
            if (arrow2_) {
                // The tip sits on the last pixel column, w - 1, and the base k columns further in:
                // width 65 and factor 3 give 64 and 61.
                Head(at(w - 1, y0), at(w - 1 - k, y0 - k), at(w - 1 - k, y0 + k));
            }
            break;
        }
        case TLineDirection::drUpDown: {
            const std::int64_t x0 = (w - Canvas.Pen.Width) / 2;
            Canvas.MoveTo(Saturated(x0), 0);
            Canvas.LineTo(Saturated(x0), Saturated(h));
            if (arrow1_) {
                Head(at(x0, 0), at(x0 - k, k), at(x0 + k, k));
            }
            if (arrow2_) {
                Head(at(x0, h - 1), at(x0 - k, h - 1 - k), at(x0 + k, h - 1 - k));
            }
            break;
        }
        case TLineDirection::drTopLeftBottomRight:
            Canvas.MoveTo(0, 0);
            Canvas.LineTo(Saturated(w), Saturated(h));
            // DiagonalHead divides the height by the width, so a control of no width gets its line
            // but no heads.
            if (w > 0 && arrow1_) {
                DiagonalHead(false, false);
            }
            if (w > 0 && arrow2_) {
                DiagonalHead(true, true);
            }
            break;
        case TLineDirection::drTopRightBottomLeft:
            Canvas.MoveTo(Saturated(w), 0);
            Canvas.LineTo(0, Saturated(h));
            if (w > 0 && arrow1_) {
                // Here the first head belongs to the top right corner and the second to the bottom
                // left, following the direction in which the line is drawn.
                DiagonalHead(true, false);
            }
            if (w > 0 && arrow2_) {
                DiagonalHead(false, true);
            }
            break;
    }
}

}  // namespace kestrix::windows
