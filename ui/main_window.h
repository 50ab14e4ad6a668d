// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <QString>
#include <QWidget>

#include "core/calculator.h"
#include "core/command_outcome.h"
#include "core/keypad_command.h"
#include "core/text_clipboard.h"
#include "desktop/sound/sound_player.h"
#include "platform/controls/accessibility.h"
#include "platform/controls/t_bevel.h"
#include "platform/controls/t_shape.h"
#include "platform/controls/t_speed_button.h"
#include "platform/gdi/device_context.h"
#include "platform/menu/menu_item.h"
#include "ui/keypad_roll.h"
#include "ui/main_window_layout.h"
#include "ui/shortcut_keys.h"
#include "ui/sound_cues.h"
#include "ui/window_menu_merge.h"
#include "ui/window_roll_host.h"

namespace kestrix::ui {

namespace fixture {
class FormAccess;
}

// The calculator's main window: the display strip, the keypad and the context menu. Every
// click, key and menu item becomes a command of the core, and the window carries out what the
// command asks for, in order.
class TForm1 final : public QWidget, public platform::AccessibleReadingOrder {
    Q_OBJECT

public:
    TForm1(desktop::SoundPlayer& player, core::TextClipboard& clipboard);
    ~TForm1() override;

    // Start-up: sounds on, memory "0", no roll running, all clear, the start cue.
    void FormCreate();
    // The main window's end: the exit sound, to its end, when sounds are on.
    void FormDestroy();
    // Draws the display on the window's drawing context, at the window's present size.
    void FormPaint(platform::gdi::DeviceContext& dc);

    void Beeper(std::uint32_t cue) { Sounds.Beeper(cue); }
    void Clear1Click();

    // Runs a command in the core and carries out its outcome.
    void RunCommand(core::KeypadInput input);
    void RunCommand(core::KeypadCommand command) { RunCommand(core::KeypadInput{command, 0}); }

    // The keypad button with the given number, 1 to 30.
    platform::TSpeedButton* SpeedButton(int number) const {
        return SpeedButtons.at(static_cast<std::size_t>(number));
    }

Q_SIGNALS:
    // The Help and About commands: the program shows its help or About window.
    void HelpRequested();
    void AboutRequested();
    // A command failed: the program shows the error box (ShowErrorBox) and returns when it is
    // closed. A message of more than 256 characters comes with its middle left out.
    void ErrorReported(const QString& text, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Tests read and set what no command reaches through this one door.
    friend class fixture::FormAccess;

    // F1's key code, the one key that is handled on its way down.
    static constexpr std::uint16_t VK_F1 = 112;

    void FormKeyDown(std::uint16_t key);
    // One wheel notch each; the keypad roll answers them.
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    // The roll button, Esc and the ToggleKeypad request.
    void SpeedButton21Click();

    void Copy1Click() { RunCommand(core::KeypadCommand::Copy); }
    void Paste1Click() { RunCommand(core::KeypadCommand::Paste); }
    void Help1Click() { RunCommand(core::KeypadCommand::ShowHelp); }
    void About1Click() { RunCommand(core::KeypadCommand::ShowAbout); }
    void MakeNoise1Click() { RunCommand(core::KeypadCommand::EnableSound); }
    void BaSilent1Click() { RunCommand(core::KeypadCommand::DisableSound); }

    // A typed character runs the command the core's key map gives it: the keypad's accelerator
    // letters (with or without Alt) and, without Alt, the rest of the character map.
    void TypeCharacter(char key, bool altHeld);
    // The part of the client area the display text may be drawn in, less the keypad panel that
    // covers whatever reaches below the strip.
    QRegion DisplayArea() const;

    // The roll button, the display, the clipboard and memory column, then the keys row by row.
    QList<QWidget*> ReadingOrder() const override;

    void BuildControls();
    // Ctrl+C, Ctrl+V and their kin, besides the letters X and V, and Ctrl+Q.
    void BuildShortcuts();
    void RunShortcut(const ShortcutKey& key);
    void BuildPopupMenu();
    // The requests in order, then the error box when the command failed.
    void CarryOut(const core::CommandOutcome& outcome);
    void CarryOut(core::WindowRequest request);
    void Refresh(core::DisplayRefresh refresh);
    platform::TSpeedButton* MemoryIndicator() const;
    // Tells screen readers which keys type each button, and whether the memory holds a value,
    // which the Store caption's colour shows only to the eye.
    void DescribeKeys();
    void DescribeKey(const SpeedButtonLayout& layout);
    void ShowMemoryHeld(bool held);

    core::Calculator Core;
    SoundCues Sounds;
    // The keypad roll on this window; its busy flag is the window's.
    WindowRollHost RollHost;
    KeypadRoll Roll;

    platform::TShape* Shape1 = nullptr;
    platform::TBevel* Bevel1 = nullptr;
    // The display's text for screen readers, which announce each change of it.
    platform::AccessibleText* DisplayReadout = nullptr;
    // Indexed by the button's number; entry 0 stays empty.
    std::array<platform::TSpeedButton*, 31> SpeedButtons{};

    platform::TPopupMenu PopupMenu1;
    platform::TMenuItem* Copy1 = nullptr;
    platform::TMenuItem* Paste1 = nullptr;
    platform::TMenuItem* N1 = nullptr;
    platform::TMenuItem* Help1 = nullptr;
    platform::TMenuItem* About1 = nullptr;
    platform::TMenuItem* N2 = nullptr;
    platform::TMenuItem* MakeNoise1 = nullptr;
    platform::TMenuItem* BaSilent1 = nullptr;
    platform::TMenuItem* N3 = nullptr;
    // Declared after the popup menu, so that it goes first: it copies PopupMenu1 into the window
    // menu and runs its items from there.
    std::unique_ptr<TPindleSystemMenu> PindleSystemMenu1;

    // The error box's caption: the program's title from its file name.
    QString ErrorCaption;

    // Wheel rotation not yet worth a whole notch, in eighths of a degree.
    WheelNotches wheel_;
    bool placed_ = false;
    bool memoryHeld_ = false;
};

// The error box: modal over `owner`, a stop icon and one OK button; returns when it is closed.
void ShowErrorBox(QWidget& owner, const QString& text, const QString& caption);

// The decimal separator the user's locale writes, when it is one byte; "." otherwise.
char LocaleDecimalSeparator();

}  // namespace kestrix::ui
