// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace kestrix::platform {

// A lowered box frame, one pixel wide: shadow along the top and left edges, highlight along the
// right and bottom ones. Its inside stays transparent, so what the window paints there shows.
class TBevel final : public QWidget {
public:
    explicit TBevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrix::platform
