// SPDX-License-Identifier: MIT
// The windows' pictures on a desktop where a logical pixel is more than one device pixel. The
// desktop's scale factor is fixed when the application starts, so each scale is a run of its own.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>

#include "core/memory_clipboard.h"
#include "desktop/sound/silent_player.h"
#include "platform/controls/t_image.h"
#include "resources/main_icon.h"
#include "resources/window_resources.h"
#include "ui/main_window.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace kestrix::windows {
namespace {

qreal Scale() {
    return qApp->devicePixelRatio();
}

QImage AboutIcon(int scale) {
    return resources::MainIconImage(64 * scale);
}

// The control of the window that shows the picture.
platform::TImage* Showing(QWidget& window, const QImage& picture) {
    const QImage wanted = picture.convertToFormat(QImage::Format_ARGB32);
    // The controls carry no meta-object of their own, so Qt's cast cannot tell them apart.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        auto* image = dynamic_cast<platform::TImage*>(child);
        if (image != nullptr && image->Picture().convertToFormat(QImage::Format_ARGB32) == wanted) {
            return image;
        }
    }
    return nullptr;
}

// How many of the finer picture's 2 × 2 blocks that hold detail are one colour on the screen:
// what an enlarged ordinary picture would show.
int BlocksDoubled(const QImage& fine, const QImage& shown) {
    const auto uniform = [](const QImage& image, int x, int y) {
        const QRgb first = image.pixel(x, y);
        return image.pixel(x + 1, y) == first && image.pixel(x, y + 1) == first &&
               image.pixel(x + 1, y + 1) == first;
    };
    int doubled = 0;
    for (int y = 0; y + 1 < fine.height() && y + 1 < shown.height(); y += 2) {
        for (int x = 0; x + 1 < fine.width() && x + 1 < shown.width(); x += 2) {
            doubled += !uniform(fine, x, y) && uniform(shown, x, y) ? 1 : 0;
        }
    }
    return doubled;
}

// The largest difference of one colour channel between two images of the same size.
int LargestDifference(const QImage& one, const QImage& other) {
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

struct Picture {
    const char* Name;
    bool InHelp;  // else in the About window
    std::function<QImage(int)> Source;
};

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.Name;
}

class ScaledPictures : public ::testing::TestWithParam<Picture> {
protected:
    TForm2 about;
    TForm3 help{about};
};

// Each picture is drawn from its finer version: pixel for pixel at a scale of 2, smoothly scaled at
// other scales, never the ordinary picture enlarged; the window's face shows where the picture is
// transparent. The control is grabbed alone, without the help window's lines that cross its
// picture.
TEST_P(ScaledPictures, AreDrawnAtTheDevicesResolution) {
    const qreal scale = Scale();
    ASSERT_GT(scale, 1.0) << "run with QT_SCALE_FACTOR set above 1";
    QWidget& window = GetParam().InHelp ? static_cast<QWidget&>(help) : about;
    const QImage ordinary = GetParam().Source(1);
    platform::TImage* control = Showing(window, ordinary);
    ASSERT_NE(control, nullptr);

    const QImage fine = GetParam().Source(2).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(fine.size(), ordinary.size() * 2);
    const QSize size(qRound(ordinary.width() * scale), qRound(ordinary.height() * scale));
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(control->palette().color(control->backgroundRole()));
    QPainter(&expected).drawImage(
        0, 0,
        size == fine.size() ? fine
                            : fine.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    const QImage shown = control->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(QRect(control->PictureOrigin() * scale, size));
    if (size == fine.size()) {
        EXPECT_EQ(shown, expected)
            << BlocksDoubled(fine, shown)
            << " blocks of two by two pixels with detail are shown as one colour";
    } else {
        // Smoothing rounds a little differently for each pixel format.
        EXPECT_LE(LargestDifference(shown, expected), 2)
            << "the finer version is not shown smoothly scaled";
    }
}

INSTANTIATE_TEST_SUITE_P(, ScaledPictures,
                         ::testing::Values(Picture{"HelpPicture", true, resources::HelpPicture},
                                           Picture{"AboutBanner", false, resources::AboutBanner},
                                           Picture{"AboutIcon", false, AboutIcon}),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                             return std::string(info.param.Name);
                         });

// The help picture's finer version shows the main window as it draws itself at twice the
// resolution.
TEST(ScaledHelpPicture, ShowsTheMainWindowAtTwiceTheResolution) {
    if (Scale() != 2) {
        GTEST_SKIP() << "the main window draws itself at twice the resolution at a scale of 2";
    }
    desktop::SilentPlayer sound;
    core::MemoryClipboard clipboard;
    ui::TForm1 form(sound, clipboard);
    form.FormCreate();
    const QImage client = form.grab().toImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(client.size(), form.size() * 2);

    const QImage picture = resources::HelpPicture(2);
    EXPECT_EQ(picture.copy(QRect(QPoint(3, 27) * 2, client.size())), client)
        << "the main window has changed since the help picture was made; rebuild it with the "
           "kestrix_regenerate_help_picture target";
}

// The finer help picture draws its title bar at twice the resolution too: the window icon is the
// icon's own 32-pixel drawing, and the close box's cross has smooth diagonals, not the
// staircase of the picture at its own size drawn twice as large.
TEST(ScaledHelpPicture, DrawsTheTitleBarAtTwiceTheResolution) {
    const QImage picture = resources::HelpPicture(2).convertToFormat(QImage::Format_ARGB32);
    const QImage icon = resources::MainIconImage(32).convertToFormat(QImage::Format_ARGB32);
    const QPoint iconAt = QPoint(5, 7) * 2;
    int differing = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) == 255) {
                differing += picture.pixel(iconAt + QPoint(x, y)) != icon.pixel(x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(differing, 0);

    // Inside the close box, around the cross: its pixels between black and the box's face.
    const QRect cross(QPoint(275, 10) * 2, QPoint(285, 20) * 2);
    const QRgb face = qRgb(239, 239, 239);
    int smoothed = 0;
    for (int y = cross.top(); y <= cross.bottom(); ++y) {
        for (int x = cross.left(); x <= cross.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            smoothed += pixel != face && pixel != qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GE(smoothed, 16);
}

}  // namespace
}  // namespace kestrix::windows
