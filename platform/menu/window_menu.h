// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QShortcut;
class QWidget;

namespace kestrix::platform {

// A menu's handle: a number that names a living menu, or 0. A handle whose menu is gone names
// nothing, so an entry can never reach a destroyed sub-menu.
using HMENU = std::uintptr_t;

// Flags of InsertMenuA, and the type and state values of MENUITEMINFO, which share their values.
inline constexpr std::uint32_t MF_STRING = 0x0;
inline constexpr std::uint32_t MF_GRAYED = 0x1;
inline constexpr std::uint32_t MF_DISABLED = 0x2;
inline constexpr std::uint32_t MF_CHECKED = 0x8;
inline constexpr std::uint32_t MF_POPUP = 0x10;
inline constexpr std::uint32_t MF_MENUBARBREAK = 0x20;
inline constexpr std::uint32_t MF_MENUBREAK = 0x40;
inline constexpr std::uint32_t MF_RADIOCHECK = 0x200;
inline constexpr std::uint32_t MF_BYPOSITION = 0x400;
inline constexpr std::uint32_t MF_SEPARATOR = 0x800;
inline constexpr std::uint32_t MF_DEFAULT = 0x1000;

inline constexpr std::uint32_t MIIM_STATE = 0x1;
inline constexpr std::uint32_t MIIM_ID = 0x2;
inline constexpr std::uint32_t MIIM_SUBMENU = 0x4;
inline constexpr std::uint32_t MIIM_CHECKMARKS = 0x8;
inline constexpr std::uint32_t MIIM_TYPE = 0x10;
inline constexpr std::uint32_t MIIM_DATA = 0x20;

// The size the record declares for itself; shorter records are refused.
inline constexpr std::uint32_t MenuItemInfoSize = 48;

// The window system's own commands: above every identifier a menu item is given.
inline constexpr std::uint32_t SC_SIZE = 0xF000;
inline constexpr std::uint32_t SC_MOVE = 0xF010;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;
inline constexpr std::uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uint32_t SC_CLOSE = 0xF060;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;

// One entry as inserted: type bits (separator, radio, breaks), state bits (checked, disabled,
// default), identifier, sub-menu and text.
struct MenuEntry {
    std::uint32_t Type = MF_STRING;
    std::uint32_t State = 0;
    std::uint32_t Id = 0;
    HMENU SubMenu = 0;
    QString Text;

    bool IsSeparator() const { return (Type & MF_SEPARATOR) != 0; }
    bool IsEnabled() const { return (State & (MF_GRAYED | MF_DISABLED)) == 0; }
};

// A menu of entries, known by its handle while it lives.
class Menu {
public:
    Menu();
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    HMENU Handle() const { return handle_; }
    const std::vector<MenuEntry>& Entries() const { return entries_; }
    // Inserts before the entry at the position; a position past the end (-1 among them) appends.
    void Insert(std::uint32_t position, MenuEntry entry);
    void Clear() { entries_.clear(); }
    MenuEntry& At(std::size_t index) { return entries_.at(index); }

    static Menu* FromHandle(HMENU handle);

private:
    HMENU handle_;
    std::vector<MenuEntry> entries_;
};

struct MENUITEMINFO {
    std::uint32_t cbSize = 0;
    std::uint32_t fMask = 0;
    std::uint32_t fType = 0;
    std::uint32_t fState = 0;
    std::uint32_t wID = 0;
    HMENU hSubMenu = 0;
    std::uintptr_t hbmpChecked = 0;
    std::uintptr_t hbmpUnchecked = 0;
    std::uintptr_t dwItemData = 0;
    QString dwTypeData;
};

// Inserts an entry described by the record; only the fields that fMask names are used. By
// position only: the window menu is never addressed by command. False when the menu does not
// exist, the record is too short, or insertion by command is asked for.
bool InsertMenuItemA(HMENU menu, std::uint32_t position, bool byPosition, const MENUITEMINFO& info);
// The older call: flags hold type and state together; with MF_POPUP, idNewItem is a sub-menu's
// handle, else the entry's identifier.
bool InsertMenuA(HMENU menu, std::uint32_t position, std::uint32_t flags, std::uintptr_t idNewItem,
                 const QString& text);

// Fills a Qt menu with a menu's entries, sub-menus included; a menu that holds itself, directly
// or further down, is shown once. Choosing an entry calls `chosen` with its identifier, as long as
// `context` lives.
void FillQtMenu(QMenu& target, const Menu& source, QObject& context,
                std::function<void(std::uint32_t id)> chosen);

// The window system's version: the major number in the low byte. A setting of this layer, so
// that both insertion calls can be exercised.
std::uint32_t GetVersion();
void SetWindowSystemMajorVersion(std::uint8_t major);

// A window's own menu of window-system entries, which a program may extend. Lives as long as its
// window, opens with Alt+Space at the window's top-left corner, and turns a chosen entry into a
// system command that goes through the application's queue. An unhandled system command that
// reaches the window gets the window system's usual action.
class WindowMenu final : public QObject {
    Q_OBJECT

public:
    explicit WindowMenu(QWidget& window);

    Menu& SystemMenu() { return menu_; }
    // Puts back the window system's entries alone.
    void Revert();
    // Brings the window system's entries up to the window's state: each is enabled only where it
    // applies.
    void UpdateSystemEntries();
    // The menu as it would open now; choosing an entry posts its system command.
    std::unique_ptr<QMenu> BuildMenu();
    // Opens the menu at the window's top-left corner and returns once it has closed.
    void Show();

    // The window system's action for one of its commands; false when it does not apply.
    bool DefaultAction(std::uint32_t command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Applies(std::uint32_t command) const;
    QWidget& window_;
    Menu menu_;
};

// The window menu of a window, made on first request. bRevert puts the window system's entries
// back and returns 0, as the window system does.
HMENU GetSystemMenu(QWidget& window, bool bRevert);
// The one call a window needs to have a window menu.
WindowMenu& AttachWindowMenu(QWidget& window);

}  // namespace kestrix::platform
