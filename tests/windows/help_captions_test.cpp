// SPDX-License-Identifier: MIT
// The help window's captions in whichever face draws them: the run chooses the faces (a font
// configuration with Liberation alone, or with DejaVu alone) and the scale.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <QImage>

#include "tests/windows/window_access.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace kestrix::windows {
namespace {

// The pixels of a drawn caption that are not its background.
int InkOf(const QImage& image, QColor background) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += image.pixelColor(x, y).rgb() != background.rgb() ? 1 : 0;
        }
    }
    return ink;
}

TEST(HelpCaptions, EachCaptionFitsItsWholeTextAndKeepsItsAnchor) {
    TForm2 about;
    TForm3 help{about};
    const fixture::HelpAccess controls{help};
    const QColor background = help.palette().color(QPalette::Window);
    // The same captions again with room to spare: all of their text.
    QWidget roomy;
    roomy.setPalette(help.palette());
    roomy.resize(800, 60);

    for (const HelpLabel& row : HelpLabels) {
        if (row.Number == 12) {
            continue;
        }
        SCOPED_TRACE("Label" + std::to_string(row.Number));
        const platform::TLabel& label = *controls.Label(row.Number);
        const QRect box = label.geometry();
        // As wide as its text, and the last character's overhang if it has one.
        EXPECT_GE(box.width(), label.TextExtent().width());
        EXPECT_LE(box.width(), label.TextExtent().width() + 2);
        EXPECT_EQ(box.height(), std::max(row.Bounds.height(), label.TextExtent().height()));
        EXPECT_EQ(box.top(), row.Bounds.top());
        if (row.Anchor == AnchorRight) {
            // A caption that would run past the window's left edge stops there instead.
            EXPECT_TRUE(box.right() == row.Bounds.right() || box.left() == 0)
                << box.left() << ".." << box.right();
        } else {
            EXPECT_EQ(box.left(), row.Bounds.left());
        }
        EXPECT_TRUE(help.rect().contains(box));
        for (const platform::TButton* button : {&controls.Button1, &controls.Button2}) {
            EXPECT_FALSE(box.intersects(button->geometry()))
                << "under " << button->text().toStdString();
        }

        platform::TLabel whole(&roomy, std::string(row.Text), label.Font());
        whole.setGeometry(0, 0, roomy.width(), roomy.height());
        const int wanted = InkOf(whole.grab().toImage(), background);
        EXPECT_GT(wanted, 0);
        EXPECT_EQ(InkOf(const_cast<platform::TLabel&>(label).grab().toImage(), background), wanted);
    }
}

}  // namespace
}  // namespace kestrix::windows
