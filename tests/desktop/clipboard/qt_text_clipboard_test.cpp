// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "desktop/clipboard/qt_text_clipboard.h"
#include "desktop/clipboard/x11_selection_reader.h"
#include "desktop/latin1.h"

namespace kestrix::desktop {
namespace {

// Checks how text crosses between the desktop's Unicode clipboard and the single-byte Latin-1 text
// that QtTextClipboard takes and returns. The conversion is tested alone first, from a table of
// cases and over the byte values 1 to 255. The fixture's tests then write on one side of the
// clipboard and read on the other. The desktop clipboard is one object for the whole application,
// so each test sets or clears it before reading.
struct Conversion {
    const char* Name;
    QString Unicode;
    std::string Bytes;
};

TEST(SingleByteText, UnicodeBecomesLatin1WithAQuestionMarkForAnythingBeyond) {
    const Conversion cases[] = {
        {"plain", QStringLiteral(" 42 "), " 42 "},
        {"latin-1 letters", QString::fromUtf8("d\u00e9j\u00e0 \u00b5\u00ff"),
         "d\xe9j\xe0 \xb5\xff"},
        {"beyond latin-1", QString::fromUtf8("1\u20ac5\u2212"), "1?5?"},
        {"a surrogate pair is one character",
         QString::fromUtf8("7\U0001F600"
                           "8"),
         "7?8"},
        {"a lone surrogate", QString(QChar(0xD800)) + QStringLiteral("9"), "?9"},
        {"ends at the first NUL", QStringLiteral("12") + QChar(0) + QStringLiteral("34"), "12"},
        {"line breaks stay", QStringLiteral("1\r\n2\t3"), "1\r\n2\t3"},
        {"empty", QString(), ""},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ToSingleByteText(c.Unicode), c.Bytes);
    }
}

TEST(SingleByteText, EveryByteGoesOutAsItsLatin1Character) {
    std::string all;
    // Starts at 1 because a NUL would end the text in ToSingleByteText; that leaves 255
    // characters, with character c at index c - 1.
    for (int c = 1; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
    }
    const QString unicode = FromLatin1(all);
    ASSERT_EQ(unicode.size(), 255);
    for (int c = 1; c < 256; ++c) {
        EXPECT_EQ(unicode[c - 1].unicode(), c);
    }
    EXPECT_EQ(ToSingleByteText(unicode), all);
}

class DesktopClipboard : public ::testing::Test {
protected:
    // The clipboard belongs to the application object, which must exist before these tests run.
    QClipboard& Desktop() { return *QGuiApplication::clipboard(); }
    QtTextClipboard clipboard_;
};

using Status = core::ClipboardText::Status;

TEST_F(DesktopClipboard, CopiesAndPastesThroughTheDesktop) {
    ASSERT_TRUE(clipboard_.SetText("-12.5e3 \xb5"));
    EXPECT_EQ(Desktop().text(), QString::fromUtf8("-12.5e3 \u00b5"));

    Desktop().setText(QString::fromUtf8("3\u00d74 \u2248 12"));
    const core::ClipboardText got = clipboard_.GetText();
    EXPECT_EQ(got.Result, Status::Text);
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, \xd7
    // would swallow the 4.
    EXPECT_EQ(got.Text,
              "3\xd7"
              "4 ? 12");
}

// One request tells an empty clipboard, and one with no text, from one with an empty text.
TEST_F(DesktopClipboard, TellsNoTextFromAnEmptyText) {
    Desktop().clear();
    EXPECT_EQ(clipboard_.GetText().Result, Status::NoText);

    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    // The clipboard takes ownership of the data, so the test must not delete it.
    Desktop().setMimeData(image);
    EXPECT_EQ(clipboard_.GetText().Result, Status::NoText);

    ASSERT_TRUE(clipboard_.SetText(""));
    const core::ClipboardText got = clipboard_.GetText();
    EXPECT_EQ(got.Result, Status::Text);
    EXPECT_EQ(got.Text, "");
}

// A text as long as a paste may be comes whole; one character more and the paste fails, as
// one that cannot be had, rather than filling the memory with what no display can show.
TEST_F(DesktopClipboard, ATextUpToTheLimitComesThroughWholeAndALongerOneFails) {
    QString large(static_cast<qsizetype>(MaxPasteBytes), QChar(u'9'));
    // The euro sign takes three bytes in UTF-8 but comes out as one '?', so a limit counted in
    // UTF-8 bytes would refuse this text.
    large.back() = QChar(0x20AC);
    Desktop().setText(large);
    const core::ClipboardText got = clipboard_.GetText();
    ASSERT_EQ(got.Result, Status::Text);
    ASSERT_EQ(got.Text.size(), MaxPasteBytes);
    EXPECT_EQ(got.Text.back(), '?');

    Desktop().setText(large + QChar(u'9'));
    EXPECT_EQ(clipboard_.GetText().Result, Status::CannotOpen);
}

}  // namespace
}  // namespace kestrix::desktop
