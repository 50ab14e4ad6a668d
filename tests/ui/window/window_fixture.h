// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "core/memory_clipboard.h"
#include "tests/support/sound_players.h"
#include "ui/main_window.h"

namespace kestrix::ui::fixture {

// Everything the window does that a person would notice, in one list in the order it
// happened: "RCLICK" for a cue, "sync RPOP" for a sound played to its end, "help", "about",
// and "box <text>" for the error box.
using EventLog = std::vector<std::string>;

// What tests read of the window's insides, and the two settings that no command reaches: the
// roll's busy flag and the decimal separator.
class FormAccess {
public:
    struct PopupItems {
        platform::TMenuItem* Copy1;
        platform::TMenuItem* Paste1;
        platform::TMenuItem* N1;
        platform::TMenuItem* Help1;
        platform::TMenuItem* About1;
        platform::TMenuItem* N2;
        platform::TMenuItem* MakeNoise1;
        platform::TMenuItem* BaSilent1;
        platform::TMenuItem* N3;
    };

    static const core::CalculatorState& State(const TForm1& form) { return form.Core.State(); }
    static bool SoundOn(const TForm1& form) { return form.Sounds.SoundOn; }
    static bool& RollBusy(TForm1& form) { return form.Roll.RollBusy; }
    static void SetDecimalSeparator(TForm1& form, char separator) {
        form.Core.SetDecimalSeparator(separator);
    }
    static const platform::TShape& Shape1(const TForm1& form) { return *form.Shape1; }
    static const platform::TBevel& Bevel1(const TForm1& form) { return *form.Bevel1; }
    static platform::TPopupMenu& PopupMenu1(TForm1& form) { return form.PopupMenu1; }
    static PopupItems Items(const TForm1& form) {
        return {form.Copy1, form.Paste1,     form.N1,        form.Help1, form.About1,
                form.N2,    form.MakeNoise1, form.BaSilent1, form.N3};
    }
};

// A started main window whose sounds, clipboard, help, About and error box are recorded.
class WindowFixture {
public:
    WindowFixture() {
        QObject::connect(&form, &TForm1::ErrorReported, &form,
                         [this](const QString& text, const QString& caption) {
                             log.push_back("box " + text.toStdString());
                             captions.push_back(caption);
                         });
        QObject::connect(&form, &TForm1::HelpRequested, &form,
                         [this] { log.emplace_back("help"); });
        QObject::connect(&form, &TForm1::AboutRequested, &form,
                         [this] { log.emplace_back("about"); });
        form.FormCreate();
        log.clear();
    }

    const std::string& Display() const { return FormAccess::State(form).DisplayText; }
    bool SoundOn() const { return FormAccess::SoundOn(form); }
    FormAccess::PopupItems Items() const { return FormAccess::Items(form); }

    EventLog log;
    std::vector<QString> captions;
    kestrix::testing::RecordingPlayer player{
        [this](std::string event) { log.push_back(std::move(event)); }};
    core::MemoryClipboard clipboard;
    TForm1 form{player, clipboard};
};

}  // namespace kestrix::ui::fixture
