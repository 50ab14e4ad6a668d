// SPDX-License-Identifier: MIT
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/memory_clipboard.h"
#include "core/text_clipboard.h"
#include "desktop/sound/silent_player.h"
#include "resources/window_resources.h"
#include "ui/main_window.h"

namespace kestrix::windows {
namespace {

// The help window explains the main window on its picture, so the picture must show the main
// window as it is built now.
TEST(HelpPicture, ShowsTheMainWindowAsItStarts) {
    desktop::SilentPlayer sound;
    core::MemoryClipboard clipboard;
    ui::TForm1 form(sound, clipboard);
    form.FormCreate();
    const QImage client = form.grab().toImage().convertToFormat(QImage::Format_RGB888);

    const QImage picture = resources::HelpPicture();
    ASSERT_EQ(picture.size(), QSize(297, 224));
    EXPECT_EQ(picture.copy(QRect(QPoint(3, 27), client.size())), client)
        << "the main window has changed since the help picture was made; rebuild it with the "
           "kestrix_regenerate_help_picture target";
}

}  // namespace
}  // namespace kestrix::windows
