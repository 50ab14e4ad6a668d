// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "core/memory_clipboard.h"
#include "platform/sound/sound_player.h"
#include "ui/main_window.h"

namespace kestrix::ui::fixture {

// Everything the window does that a person would notice, in one list in the order it
// happened: "RCLICK" for a cue, "sync RPOP" for a sound played to its end, "help", "about",
// and "box <text>" for the error box.
using EventLog = std::vector<std::string>;

class RecordingPlayer final : public platform::SoundPlayer {
public:
    explicit RecordingPlayer(EventLog& log) : log_(log) {}
    void PlayAsync(std::string_view name) override { log_.emplace_back(name); }
    void PlaySync(std::string_view name) override { log_.push_back("sync " + std::string(name)); }

private:
    EventLog& log_;
};

// A started main window whose sounds, clipboard, help, About and error box are recorded.
class WindowFixture {
public:
    WindowFixture() {
        form.ShowErrorBox = [this](const QString& text, const QString& caption) {
            log.push_back("box " + text.toStdString());
            captions.push_back(caption);
        };
        form.OnShowHelp = [this] { log.emplace_back("help"); };
        form.OnShowAbout = [this] { log.emplace_back("about"); };
        form.FormCreate();
        log.clear();
    }

    const std::string& Display() const { return form.Core.State().DisplayText; }

    EventLog log;
    std::vector<QString> captions;
    RecordingPlayer player{log};
    core::MemoryClipboard clipboard;
    TForm1 form{player, clipboard};
};

}  // namespace kestrix::ui::fixture
