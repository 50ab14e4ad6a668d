// SPDX-License-Identifier: MIT
#include "platform/gdi/qt_device_context.h"

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include "platform/gdi/font_faces.h"

namespace kestrix::platform::gdi {
namespace {

// A height of 0 leaves the size to FontFor, a positive one asks for a cell height and a negative
// one for a character height. A weight of 400 is regular, 700 bold.
FontRequest Face(std::string face, int height = 0, int weight = 400) {
    FontRequest request;
    request.Face = std::move(face);
    request.Height = height;
    request.Weight = weight;
    return request;
}

TEST(QtDeviceContext, TheDisplayFontFitsTheDisplay) {
    const QFont font = QtDeviceContext::FontFor(Face("Courier New", 0, 1000));
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), "Liberation Mono");
    EXPECT_TRUE(info.bold());
    // The request gave the height as 0, so the default size must have been used.
    EXPECT_EQ(info.pixelSize(), QtDeviceContext::DefaultCharacterHeight);
    const QFontMetrics metrics(font);
    const int cell = metrics.horizontalAdvance(QChar('0'));
    EXPECT_EQ(cell, metrics.horizontalAdvance(QChar('.'))) << "monospaced";
    // 25 characters have to fit into 276 pixels, so one may be at most 11 wide: 25 * 11 is 275,
    // while 12 would need 300.
    EXPECT_LE(25 * cell, 282 - 6) << "a full entry fits on one line of the design width";
    EXPECT_LE(16 + metrics.height(), 39) << "the strip stays inside the frame";
    // This is the tighter of the two limits on the height: it allows a line of 21 pixels, the one
    // above 23.
    EXPECT_LE(15 + metrics.height(), 36) << "a rolled-up window still shows the whole line";
}

TEST(QtDeviceContext, FacesWithoutAFontOnTheSystemGetTheirStandIns) {
    // The cases cover names in another letter case, a face that is installed and so stays itself,
    // and an empty name, which gets a monospaced face.
    const std::vector<std::pair<std::string, QString>> cases = {
        {"Courier New", "Liberation Mono"}, {"courier new", "Liberation Mono"},
        {"Arial", "Liberation Sans"},       {"MS Sans Serif", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},         {"Lucida Console", "DejaVu Sans Mono"},
        {"DejaVu Serif", "DejaVu Serif"},   {"", "DejaVu Sans Mono"},
    };
    for (const auto& [asked, expected] : cases) {
        EXPECT_EQ(QFontInfo(QtDeviceContext::FontFor(Face(asked))).family(), expected) << asked;
    }
    // This font does not go through FontFor. It gets its face from RegisterFaceStandIns, which the
    // test program's main calls before any test runs.
    EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans")
        << "plain Qt fonts asked for by name get the same faces";
}

// On a system without DejaVu each face gets its second stand-in, of the same kind as the first.
TEST(QtDeviceContext, WithoutDejaVuTheSecondStandInsKeepEachFacesKind) {
    // A process of its own has the other font configuration from its start, and the fonts of this
    // process stay as they are for the remaining tests.
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", KESTRIX_FONTS_WITHOUT_DEJAVU);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    probe.setProcessEnvironment(environment);
    // The probe prints one line for each argument in this order, so the expected text below must
    // list the names in the same order. The empty name gives a line that begins with the colon.
    probe.start(KESTRIX_FACE_PROBE, {"Verdana", "MS Sans Serif", "Lucida Console", "", "Arial"});
    // Far beyond the moment it takes, even under the sanitizers on a busy machine.
    ASSERT_TRUE(probe.waitForFinished(120'000));
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromLocal8Bit(probe.readAllStandardError());
    EXPECT_EQ(probe.exitCode(), 0) << errors.toStdString();
    // Looked for by its text, since a sanitizer's report need not change the exit code.
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(probe.readAllStandardOutput()).toStdString(),
              "Verdana: Liberation Sans proportional\n"
              "MS Sans Serif: Liberation Sans proportional\n"
              "Lucida Console: Liberation Mono fixed\n"
              ": Liberation Mono fixed\n"
              "Arial: Liberation Sans proportional\n");
}

// A positive height is the whole cell, ascent and descent: the cell is exactly that high, or,
// where no size of the face gives such a cell, the nearest height below it.
TEST(QtDeviceContext, APositiveHeightIsTheCellHeight) {
    for (const std::string face : {"Arial", "Courier New", "Verdana", "Lucida Console"}) {
        // A negative height sets the pixel size directly, so this gives the cell that a face has
        // at any one size.
        auto cellAt = [&](int pixelSize) {
            QFont font = QtDeviceContext::FontFor(Face(face, -pixelSize));
            return QFontMetrics(font).height();
        };
        for (int height = 10; height <= 84; ++height) {
            const int cell = QFontMetrics(QtDeviceContext::FontFor(Face(face, height))).height();
            if (cell == height) {
                continue;
            }
            // A cell that misses the wanted height may only be smaller, so that text never
            // outgrows the room it was given.
            EXPECT_LT(cell, height) << face << " " << height;
            // Tries the sizes from 1 to twice the height to show that none of them gives the
            // wanted cell, so the miss is the face's own and not the search's. For a height of 40
            // that means sizes 1 to 80.
            for (int size = 1; size <= 2 * height; ++size) {
                ASSERT_NE(cellAt(size), height)
                    << face << " " << height << ": pixel size " << size << " gives that cell";
            }
        }
    }
}

TEST(QtDeviceContext, HeightSignsAndWidthFollowTheUsualConvention) {
    const QFontMetrics character(QtDeviceContext::FontFor(Face("Arial", -30)));
    const QFontMetrics cell(QtDeviceContext::FontFor(Face("Arial", 30)));
    EXPECT_EQ(QFontInfo(QtDeviceContext::FontFor(Face("Arial", -30))).pixelSize(), 30);
    EXPECT_EQ(cell.height(), 30) << "a positive height is the whole cell";
    // At -30 the letters alone are sized to 30 pixels and the cell comes out higher; at 30 the
    // ascent and descent must share the 30, so the letters are smaller.
    EXPECT_GT(character.height(), cell.height());

    FontRequest wide = Face("Liberation Mono", -20);
    // The width asks for the advance of a character. The face is monospaced, so any one letter can
    // be measured, and 1 pixel is allowed for rounding.
    wide.Width = 24;
    const QFontMetrics stretched(QtDeviceContext::FontFor(wide));
    EXPECT_NEAR(stretched.horizontalAdvance(QChar('m')), 24, 1);
}

TEST(QtDeviceContext, FontsComeSelectedAndGoByHandle) {
    QImage image(10, 10, QImage::Format_RGB32);
    QtDeviceContext dc(image);
    const FontHandle stock = dc.CurrentFont();
    const FontHandle font = dc.CreateFont(Face("Arial"));
    // Selecting returns the font displaced, which lets a caller put the earlier one back.
    EXPECT_EQ(dc.SelectFont(font), stock);
    // A failed selection returns None and, as the next line checks, leaves the current font alone.
    EXPECT_EQ(dc.SelectFont(static_cast<FontHandle>(999)), FontHandle::None);
    EXPECT_EQ(dc.CurrentFont(), font);
    EXPECT_FALSE(dc.DeleteFont(stock));
    EXPECT_TRUE(dc.DeleteFont(font));
    EXPECT_EQ(dc.CurrentFont(), stock) << "deleting the current font puts the stock one back";
    // The handle died with the first deletion, so a second one must report failure.
    EXPECT_FALSE(dc.DeleteFont(font));
}

TEST(QtDeviceContext, LeavesTheCallersPainterAsItWas) {
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The pen and font differ from a new painter's and from those the context sets below, so a
    // reset to defaults shows up as well as a leftover.
    painter.setPen(QColor(1, 2, 3));
    painter.setFont(QFont("DejaVu Serif", 7));
    {
        // The inner block ends the context's life before the checks, as the painter need only be
        // back in its earlier state once the context is gone.
        QtDeviceContext dc(painter);
        dc.SetTextColor(Rgb(200, 0, 0));
        dc.SelectFont(dc.CreateFont(Face("Arial", -20, 700)));
        Rect rect{0, 0, 50, 20};
        dc.DrawText("abc", rect, DT_SINGLELINE);
        // The clipped output makes the context use a clip, without which the check of hasClipping
        // below would prove little.
        dc.ExtTextOut(60, 0, ETO_CLIPPED, {60, 0, 90, 20}, "xyz");
    }
    EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(painter.font().family(), "DejaVu Serif");
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_TRUE(painter.transform().isIdentity());
}

}  // namespace
}  // namespace kestrix::platform::gdi
