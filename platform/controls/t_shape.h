// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "platform/controls/system_colors.h"

namespace kestrix::platform {

// A filled rectangle, outline and fill in one colour. It takes no mouse input of its own, so
// clicks and the wheel reach the window beneath.
class TShape final : public QWidget {
public:
    explicit TShape(QWidget* parent, TColor colour);

    TColor Colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor colour_;
};

}  // namespace kestrix::platform
