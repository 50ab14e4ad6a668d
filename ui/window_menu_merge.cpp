// SPDX-License-Identifier: MIT
#include "ui/window_menu_merge.h"

#include <QPointer>
#include <QWidget>

#include "platform/menu/window_menu.h"

namespace kestrix::ui {

namespace {

// The newer insertion call takes every field of its record.
constexpr std::uint32_t FullMask = platform::MIIM_STATE | platform::MIIM_ID |
                                   platform::MIIM_SUBMENU | platform::MIIM_CHECKMARKS |
                                   platform::MIIM_TYPE | platform::MIIM_DATA;

// The first window-system version whose menus take the record with radio and default items.
constexpr std::uint32_t FirstItemInfoVersion = 4;

}  // namespace

TPindleSystemMenu::TPindleSystemMenu(QObject* owner) : owner_(owner), position_(-1) {}

TPindleSystemMenu::~TPindleSystemMenu() {
    // Whatever hook is installed now gives way to the saved one: a later hook that chained to ours
    // would otherwise call into a component that is gone. A component that never hooked itself in
    // has nothing to give back and leaves the application's hook alone.
    if (hooked_) {
        platform::Application().OnMessage = savedOnMessage_;
    }
}

void TPindleSystemMenu::SetPopupMenu(platform::TPopupMenu* value) {
    if (value == popupMenu_) {
        return;
    }
    popupMenu_ = value;
    RebuildSystemMenu();
}

void TPindleSystemMenu::SetPosition(int value) {
    if (value == position_) {
        return;
    }
    position_ = value;
    RebuildSystemMenu();
}

void TPindleSystemMenu::Loaded() {
    platform::TApplication& application = platform::Application();
    savedOnMessage_ = application.OnMessage;
    hooked_ = true;
    application.OnMessage = [self = QPointer<TPindleSystemMenu>(this)](platform::TMsg& msg,
                                                                       bool& handled) {
        if (self) {
            self->AppMessage(msg, handled);
        }
    };
}

void TPindleSystemMenu::RebuildSystemMenu() {
    // Without an owner there is no window whose menu could take the items.
    if (owner_ == nullptr) {
        return;
    }
    auto* form = qobject_cast<QWidget*>(owner_);
    if (form == nullptr || !form->isWindow()) {
        throw EInvalidCast();
    }
    // The window menu is never reverted: what an earlier merge inserted stays where it is.
    const platform::HMENU systemMenu = platform::GetSystemMenu(*form, false);
    if (popupMenu_ == nullptr) {
        return;
    }
    platform::TMenuItem& root = popupMenu_->Items;
    const int count = root.Count();
    for (int i = 0; i < count; ++i) {
        // Positions count as the window system counts them, unsigned: -1 and everything past the
        // end append. An item left out still uses up its index.
        const std::uint32_t position =
            position_ == -1 ? static_cast<std::uint32_t>(-1)
                            : static_cast<std::uint32_t>(position_) + static_cast<std::uint32_t>(i);
        InsertSystemMenuItem(*root.Items(i), systemMenu, position);
    }
}

void TPindleSystemMenu::InsertSystemMenuItem(platform::TMenuItem& item, platform::HMENU menu,
                                             std::uint32_t position) {
    if (!item.Visible) {
        return;
    }
    QString text = item.Caption;
    const bool hasSubItems = item.Count() > 0;
    const bool topOfMainMenu = item.Parent() != nullptr && item.Parent()->RootOfMainMenu;
    if (!hasSubItems && item.ShortCut != 0 && !topOfMainMenu) {
        text += QLatin1Char('\t') + platform::ShortCutToText(item.ShortCut);
    }
    if ((platform::GetVersion() & 0xFF) >= FirstItemInfoVersion) {
        platform::MENUITEMINFO info;
        info.cbSize = platform::MenuItemInfoSize;
        info.fMask = FullMask;
        info.fType =
            platform::SeparatorFlag(item) | platform::RadioFlag(item) | platform::BreakFlag(item);
        info.fState =
            platform::CheckedFlag(item) | platform::EnabledFlag(item) | platform::DefaultFlag(item);
        info.wID = item.Command();
        info.hSubMenu = hasSubItems ? item.Handle() : 0;
        info.dwTypeData = text;
        platform::InsertMenuItemA(menu, position, true, info);
        return;
    }
    const std::uint32_t flags = platform::SeparatorFlag(item) | platform::BreakFlag(item) |
                                platform::CheckedFlag(item) | platform::EnabledFlag(item) |
                                platform::MF_BYPOSITION;
    if (hasSubItems) {
        platform::InsertMenuA(menu, position, flags | platform::MF_POPUP, item.Handle(), text);
    } else {
        platform::InsertMenuA(menu, position, flags, item.Command(), text);
    }
}

void TPindleSystemMenu::AppMessage(platform::TMsg& msg, bool& handled) {
    if (savedOnMessage_) {
        // A copy, for a hook that replaces itself while it runs; and the earlier hook may end
        // this component (a handler that closes its window), after which nothing here is left.
        const QPointer<TPindleSystemMenu> self(this);
        const platform::TMessageEvent saved = savedOnMessage_;
        saved(msg, handled);
        if (!self) {
            return;
        }
    }
    if (!handled && msg.message == platform::WM_SYSCOMMAND) {
        handled = DoSysCommand(msg);
    }
}

bool TPindleSystemMenu::DoSysCommand(const platform::TMsg& msg) {
    if (popupMenu_ == nullptr) {
        return false;
    }
    platform::TMenuItem* item =
        popupMenu_->Items.Find(static_cast<std::uint16_t>(msg.wParam & 0xFFFF));
    if (item == nullptr) {
        return false;
    }
    item->Click();
    return true;
}

}  // namespace kestrix::ui
