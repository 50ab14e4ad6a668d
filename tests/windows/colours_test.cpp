// SPDX-License-Identifier: MIT
#include <string>

#include <gtest/gtest.h>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/controls/system_colors.h"
#include "platform/controls/t_memo.h"
#include "tests/support/contrast.h"
#include "tests/windows/window_access.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace kestrix::windows {
namespace {

using kestrix::testing::ContrastRatio;
using kestrix::testing::InkIn;

// The lowest contrast ratio between a text and its background that these tests accept.
constexpr double Readable = 4.5;

// grab renders the widget without it being on screen, and RGB32 drops the alpha channel, so the
// colours read back are opaque.
QImage Drawn(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The face of a push button, taken beside its caption, against the caption.
double ButtonContrast(const QImage& image, const QWidget& button) {
    // geometry is given in the parent's coordinates, so it fits the window's image only for a
    // button placed directly on the window.
    const QRect box = button.geometry();
    // Four pixels in from the left edge is past the border, and the ink is then sought in the box
    // shrunk by the same four pixels, so the frame is not taken for the caption.
    const QColor face = image.pixelColor(box.left() + 4, box.center().y());
    return ContrastRatio(InkIn(image, box.adjusted(4, 4, -4, -4), face), face);
}

TEST(SecondaryWindowColours, UnderADarkDesktopEveryTextStaysReadable) {
    // Declared first, so the windows are both built and destroyed while the dark desktop is in
    // force.
    const kestrix::testing::DarkDesktop dark;
    TForm2 about;
    TForm3 help{about};
    const fixture::AboutAccess aboutControls{about};
    const fixture::HelpAccess helpControls{help};

    const QImage helpImage = Drawn(help);
    const QColor yellow(245, 254, 197);
    for (const HelpLabel& row : HelpLabels) {
        SCOPED_TRACE("Label" + std::to_string(row.Number));
        // The corner pixel proves that the label really has this background before the contrast is
        // measured against it.
        EXPECT_EQ(helpImage.pixelColor(row.Bounds.bottomRight()), yellow);
        EXPECT_GE(ContrastRatio(InkIn(helpImage, row.Bounds, yellow), yellow), Readable);
    }
    EXPECT_GE(ButtonContrast(helpImage, helpControls.Button1), Readable);
    EXPECT_GE(ButtonContrast(helpImage, helpControls.Button2), Readable);

    const QImage aboutImage = Drawn(about);
    const QColor face = platform::ColorOf(platform::SystemColor::clBtnFace);
    for (const platform::TStaticText* line : aboutControls.StaticTexts) {
        SCOPED_TRACE(line->Caption());
        EXPECT_GE(ContrastRatio(InkIn(aboutImage, line->geometry(), face), face), Readable);
    }
    EXPECT_GE(ButtonContrast(aboutImage, aboutControls.OKButton1), Readable);
    EXPECT_GE(ButtonContrast(aboutImage, aboutControls.Button1), Readable);
}

// A dark desktop gives the toolkit's tooltips its own dark colours too; the agreement's tooltip
// keeps the program's light ones, like everything else the program shows.
TEST(SecondaryWindowColours, UnderADarkDesktopTheAgreementsTooltipIsLight) {
    const kestrix::testing::DarkDesktop dark;
    // The tooltip palette is shared by the whole application, so it is kept here and put back at
    // the end for later tests.
    const QPalette desktopTips = QToolTip::palette();
    QPalette darkTips = kestrix::testing::DarkDesktop::Palette();
    darkTips.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    QToolTip::setPalette(darkTips);
    TForm2 about;
    const fixture::AboutAccess controls{about};
    // The accessor gives the memo as const, but it belongs to the non-const form above, so casting
    // that away is allowed.
    auto& memo = const_cast<platform::TMemo&>(controls.Memo1);

    const QPoint at = memo.rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, memo.mapToGlobal(at));
    // Sending the event straight to the viewport, where a scrolling widget gets its mouse input,
    // avoids waiting for a real hover.
    QApplication::sendEvent(memo.viewport(), &hover);
    QWidget* tip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Qt has no public class for its tooltip window, so it is found by class name; hidden ones
        // left from earlier are passed over.
        if (window->inherits("QTipLabel") && window->isVisible()) {
            tip = window;
        }
    }
    ASSERT_NE(tip, nullptr) << "no tooltip shown";
    const QImage image = Drawn(*tip);
    const QColor face = image.pixelColor(2, image.height() / 2);
    EXPECT_GE(kestrix::testing::Luminance(face), 0.8) << face.name().toStdString();
    EXPECT_GE(ContrastRatio(InkIn(image, image.rect().adjusted(2, 2, -2, -2), face), face),
              Readable);
    QToolTip::hideText();
    QToolTip::setPalette(desktopTips);
}

}  // namespace
}  // namespace kestrix::windows
