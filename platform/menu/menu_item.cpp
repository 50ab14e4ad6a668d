// SPDX-License-Identifier: MIT
#include "platform/menu/menu_item.h"

#include <QKeySequence>
#include <QMenu>
#include <set>

namespace kestrix::platform {

namespace {

// Keeps menu items as an owned tree and copies the visible ones into Menu entries on request. The
// set of numbers here is shared by all items: each takes one when constructed and gives it back
// when destroyed. Handle fills a Menu from the sub-items, TPopupMenu passes that Menu to
// FillQtMenu, and a chosen entry comes back as its number, which Find turns into an item for Click
// to run. A built menu does not follow later property changes; Handle has to be called again to
// pick them up.
std::set<std::uint16_t>& CommandsInUse() {
    static std::set<std::uint16_t> inUse;
    return inUse;
}

// The set iterates in ascending order, so the first number that differs from the count marks the
// lowest gap: with 0, 1 and 3 in use the loop stops at 3 and returns 2.
std::uint16_t TakeLowestFreeCommand() {
    auto& inUse = CommandsInUse();
    std::uint16_t id = 0;
    for (std::uint16_t used : inUse) {
        if (used != id) {
            break;
        }
        ++id;
    }
    inUse.insert(id);
    return id;
}

}  // namespace

QString EntryText(const TMenuItem& item) {
    if (item.Count() == 0 && item.ShortCut != 0) {
        return item.Caption + QLatin1Char('\t') + ShortCutToText(item.ShortCut);
    }
    return item.Caption;
}

std::uint32_t SeparatorFlag(const TMenuItem& item) {
    return item.IsSeparator() ? MF_SEPARATOR : MF_STRING;
}

std::uint32_t RadioFlag(const TMenuItem& item) {
    return item.RadioItem ? MF_RADIOCHECK : 0;
}

std::uint32_t BreakFlag(const TMenuItem& item) {
    switch (item.Break) {
        case TMenuBreak::mbBreak:
            return MF_MENUBREAK;
        case TMenuBreak::mbBarBreak:
            return MF_MENUBARBREAK;
        case TMenuBreak::mbNone:
            break;
    }
    return MF_STRING;
}

std::uint32_t CheckedFlag(const TMenuItem& item) {
    return item.Checked ? MF_CHECKED : 0;
}

std::uint32_t EnabledFlag(const TMenuItem& item) {
    return item.Enabled ? 0 : MF_GRAYED | MF_DISABLED;
}

std::uint32_t DefaultFlag(const TMenuItem& item) {
    return item.Default ? MF_DEFAULT : 0;
}

// Taking the number here also creates the shared set before the item is complete, so the set
// outlives even items with static storage.
TMenuItem::TMenuItem(QString caption, std::function<void()> onClick)
    : Caption(std::move(caption)), OnClick(std::move(onClick)), command_(TakeLowestFreeCommand()) {}

TMenuItem::~TMenuItem() {
    // Children first, so that their identifiers are free before ours is.
    items_.clear();
    CommandsInUse().erase(command_);
}

// The item must not be null. The returned pointer stays valid as the list grows, since only the
// owning pointers move, and lasts until this item is destroyed.
TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
    item->parent_ = this;
    items_.push_back(std::move(item));
    return items_.back().get();
}

TMenuItem* TMenuItem::Add(QString caption, std::function<void()> onClick) {
    return Add(std::make_unique<TMenuItem>(std::move(caption), std::move(onClick)));
}

HMENU TMenuItem::Handle() {
    if (!handleMenu_) {
        handleMenu_ = std::make_unique<Menu>();
    }
    // Clearing the entries rather than replacing the Menu is what keeps the handle the same
    // between calls.
    handleMenu_->Clear();
    for (const auto& child : items_) {
        if (!child->Visible) {
            continue;
        }
        MenuEntry entry;
        entry.Type = SeparatorFlag(*child) | RadioFlag(*child) | BreakFlag(*child);
        entry.State = CheckedFlag(*child) | EnabledFlag(*child) | DefaultFlag(*child);
        entry.Id = child->Command();
        // Count includes hidden sub-items, so an item whose sub-items are all hidden still opens a
        // sub-menu, an empty one.
        if (child->Count() > 0) {
            entry.SubMenu = child->Handle();
        }
        if (!child->IsSeparator()) {
            entry.Text = EntryText(*child);
        }
        handleMenu_->Insert(static_cast<std::uint32_t>(-1), std::move(entry));
    }
    return handleMenu_->Handle();
}

TMenuItem* TMenuItem::Find(std::uint16_t command) const {
    for (const auto& child : items_) {
        if (child->Command() == command) {
            return child.get();
        }
        if (TMenuItem* found = child->Find(command)) {
            return found;
        }
    }
    return nullptr;
}

void TMenuItem::Click() {
    if (Enabled && OnClick) {
        OnClick();
    }
}

QString ShortCutToText(int shortCut) {
    const auto combination = QKeyCombination::fromCombined(shortCut);
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QString text;
    if (modifiers & Qt::ShiftModifier) {
        text += QStringLiteral("Shift+");
    }
    if (modifiers & Qt::ControlModifier) {
        text += QStringLiteral("Ctrl+");
    }
    if (modifiers & Qt::AltModifier) {
        text += QStringLiteral("Alt+");
    }
    // The key goes in without its modifiers, which would otherwise appear twice: Ctrl, Shift and S
    // together give "Shift+Ctrl+S".
    return text + QKeySequence(combination.key()).toString(QKeySequence::PortableText);
}

// The returned menu calls back into this object, so this object must outlive it.
std::unique_ptr<QMenu> TPopupMenu::BuildMenu(QWidget* parent) {
    auto menu = std::make_unique<QMenu>(parent);
    // The items go in through the same entries the window menu gets from them.
    FillQtMenu(*menu, *Menu::FromHandle(Items.Handle()), *menu, [this](std::uint32_t id) {
        // Looking the item up by number at the time of choice avoids holding a pointer to an item
        // that may have been destroyed since the menu was built.
        if (TMenuItem* item = Items.Find(static_cast<std::uint16_t>(id))) {
            item->Click();
        }
    });
    return menu;
}

void TPopupMenu::Popup(QWidget* window, const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu = BuildMenu(window);
    menu->exec(globalPos);
}

}  // namespace kestrix::platform
