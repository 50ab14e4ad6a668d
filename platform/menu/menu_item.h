// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/menu/window_menu.h"

class QMenu;
class QPoint;
class QWidget;

namespace kestrix::platform {

enum class TMenuBreak : std::uint8_t { mbNone, mbBreak, mbBarBreak };

// One entry of a menu, with the properties a window menu needs to copy it. Every item gets a
// command identifier of its own when it is made: the lowest number from 0 up that no living item
// holds, so identifiers stay small and never collide with the window system's own commands.
class TMenuItem {
public:
    explicit TMenuItem(QString caption = {}, std::function<void()> onClick = {});
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    QString Caption;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
    bool Default = false;
    bool RadioItem = false;
    TMenuBreak Break = TMenuBreak::mbNone;
    int ShortCut = 0;  // a Qt key combination (key | modifiers); 0 for none
    std::function<void()> OnClick;

    std::uint16_t Command() const { return command_; }
    TMenuItem* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    TMenuItem* Add(std::unique_ptr<TMenuItem> item);
    TMenuItem* Add(QString caption, std::function<void()> onClick = {});

    // The handle of a menu built from the sub-items as they are now (visible ones only), rebuilt
    // on every request. The handle stays the same for the item's life.
    HMENU Handle();

    // The item below this one, at any depth, that holds the command; null for none.
    TMenuItem* Find(std::uint16_t command) const;

    // Runs the item's handler; a disabled item does nothing.
    void Click();

    bool IsSeparator() const { return Caption == QStringLiteral("-"); }

    // Set on the root item of a main (menu-bar) menu: its top-level items show no shortcut text
    // when copied elsewhere.
    bool RootOfMainMenu = false;

private:
    std::uint16_t command_;
    TMenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    std::unique_ptr<Menu> handleMenu_;
};

// The window system's flag for each property of an item; a menu built from items takes its type
// and state from these.
std::uint32_t SeparatorFlag(const TMenuItem& item);
std::uint32_t RadioFlag(const TMenuItem& item);
std::uint32_t BreakFlag(const TMenuItem& item);
std::uint32_t CheckedFlag(const TMenuItem& item);
std::uint32_t EnabledFlag(const TMenuItem& item);
std::uint32_t DefaultFlag(const TMenuItem& item);

// An item's entry text: its caption, and for an item without sub-items that has a shortcut a TAB
// and the shortcut's text.
QString EntryText(const TMenuItem& item);

// The display text of a shortcut: "Shift+", "Ctrl+", "Alt+" as they apply, then the key's name.
QString ShortCutToText(int shortCut);

// A context menu: a root item whose sub-items are the entries.
class TPopupMenu {
public:
    TMenuItem Items;

    // Builds a fresh menu from the items as they are now (visible ones only) and shows it at a
    // global position, returning once the user has chosen or dismissed. The chosen item's Click
    // runs after the menu has closed.
    void Popup(QWidget* window, const QPoint& globalPos);

    // The menu Popup shows, for callers and tests that want to look at it or run it themselves.
    std::unique_ptr<QMenu> BuildMenu(QWidget* parent);
};

}  // namespace kestrix::platform
