// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/menu/application_hook.h"
#include "platform/menu/menu_item.h"

#include <QObject>

namespace kestrix::ui {

// The error of a component whose owner is not a form.
class EInvalidCast : public std::runtime_error {
public:
    EInvalidCast() : std::runtime_error("Invalid class typecast") {}
};

// Copies a popup menu's items into the window menu of the form that owns it, and runs an item's
// click when its copy there is chosen. It works for any popup menu and any form; the popup menu
// must outlive it. A QObject so that the application's hook can hold it weakly: a hook that is
// still running when the component goes finds it gone and does nothing more.
class TPindleSystemMenu final : public QObject {
public:
    // The owner is the form whose window menu receives the items.
    explicit TPindleSystemMenu(QObject* owner);
    // Puts back the message hook that was installed when this one was, whatever is installed now.
    ~TPindleSystemMenu() override;

    platform::TPopupMenu* PopupMenu() const { return popupMenu_; }
    // A new value merges the items once more; the entries already merged stay.
    void SetPopupMenu(platform::TPopupMenu* value);
    // -1 appends every item; otherwise the window-menu position of the popup's first item.
    int Position() const { return position_; }
    void SetPosition(int value);

    // Once the form is complete: keeps the application's message hook and installs its own.
    void Loaded();

    // The message hook: passes every message to the hook it replaced, then runs the popup item
    // that a system command names.
    void AppMessage(platform::TMsg& msg, bool& handled);

    QObject* Owner() const { return owner_; }
    const platform::TMessageEvent& SavedOnMessage() const { return savedOnMessage_; }

private:
    void RebuildSystemMenu();
    void InsertSystemMenuItem(platform::TMenuItem& item, platform::HMENU menu,
                              std::uint32_t position);
    bool DoSysCommand(const platform::TMsg& msg);

    QObject* owner_;
    platform::TPopupMenu* popupMenu_ = nullptr;
    int position_;
    platform::TMessageEvent savedOnMessage_;
    bool hooked_ = false;
};

}  // namespace kestrix::ui
