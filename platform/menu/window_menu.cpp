// SPDX-License-Identifier: MIT
#include "platform/menu/window_menu.h"

#include <algorithm>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidget>
#include <QWindow>
#include <QtMath>
#include <unordered_map>
#include <unordered_set>

#include "desktop/latin1.h"
#include "platform/controls/system_colors.h"
#include "platform/menu/application_hook.h"

namespace kestrix::platform {

namespace {

// Keeps menus as plain lists of entries named by numeric handles, draws them as Qt menus, and
// gives a widget a window menu built on them. The insertion calls find their target through the
// registry here, which Menu's constructor and destructor keep in step with the living menus.
// Choosing a window-menu entry posts a system command to the window; it passes the application's
// hook first, and if left unhandled reaches WindowMenu::eventFilter, which runs DefaultAction. The
// registry, the handle counter and the version are shared by the whole process without locking.
std::unordered_map<HMENU, Menu*>& LiveMenus() {
    static std::unordered_map<HMENU, Menu*> menus;
    return menus;
}

// Handles are never reused, so a stale one cannot name a newer menu.
HMENU NextHandle() {
    // Counting up from here leaves 0 free to mean no menu.
    static HMENU next = 0x10000;
    return next++;
}

// The two masks share no bit, so InsertMenuA can split one flags word with them: 0x608 gives type
// 0x200 (radio) and state 0x8 (checked), while MF_BYPOSITION, being in neither mask, drops out.
constexpr std::uint32_t TypeBits = MF_SEPARATOR | MF_RADIOCHECK | MF_MENUBREAK | MF_MENUBARBREAK;
constexpr std::uint32_t StateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT;

std::uint8_t& MajorVersion() {
    static std::uint8_t major = 6;
    return major;
}

// A null Text marks the separator row; Revert tests Text, not Command.
struct SystemEntry {
    std::uint32_t Command;
    const char* Text;
};

// The window system's entries, in its order; a separator stands before Close.
constexpr SystemEntry SystemEntries[] = {
    {SC_RESTORE, "&Restore"},     {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
    {SC_MINIMIZE, "Mi&nimize"},   {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
    {SC_CLOSE, "&Close\tAlt+F4"},
};

// SC_SIZE is the lowest of the system commands. A program's own entry must stay below 0xF000, or
// UpdateSystemEntries would treat it as a system entry and grey it when Applies does not know its
// number.
bool IsSystemCommand(std::uint32_t id) {
    return id >= SC_SIZE;
}

// The set holds the handles on the path from the top menu down to this one, not every menu seen so
// far. A sub-menu used by two entries is therefore filled both times, while one that leads back to
// a menu on the path stops the recursion.
void FillQtMenu(QMenu& target, const Menu& source, QObject& context,
                const std::function<void(std::uint32_t)>& chosen, std::unordered_set<HMENU>& open) {
    // Every separator the menu holds is drawn, the last one and neighbours included: the menu
    // shows exactly its entries.
    target.setSeparatorsCollapsible(false);
    // A menu is a window of its own and takes nothing from the window it opens over: it gets the
    // design's light colours itself, whatever the desktop's theme.
    target.setPalette(DesignPalette());
    open.insert(source.Handle());
    for (const MenuEntry& entry : source.Entries()) {
        if (entry.IsSeparator()) {
            target.addSeparator();
            continue;
        }
        // An entry with a sub-menu only opens it: its identifier is never reported, and its check
        // and default bits are not drawn.
        if (entry.SubMenu != 0) {
            Menu* sub = Menu::FromHandle(entry.SubMenu);
            QMenu* subMenu = target.addMenu(entry.Text);
            subMenu->setEnabled(entry.IsEnabled());
            // A dead handle or a menu already on the path leaves the sub-menu empty. If A holds B
            // and B holds A, the A inside B appears without entries.
            if (sub != nullptr && !open.contains(sub->Handle())) {
                FillQtMenu(*subMenu, *sub, context, chosen, open);
            }
            continue;
        }
        QAction* action = target.addAction(entry.Text);
        action->setEnabled(entry.IsEnabled());
        // Qt shows a check only on a checkable action, so an unchecked radio entry is made
        // checkable too. A click toggles the action alone; the source entry's State stays as it
        // was.
        action->setCheckable((entry.State & MF_CHECKED) != 0 || (entry.Type & MF_RADIOCHECK) != 0);
        action->setChecked((entry.State & MF_CHECKED) != 0);
        if ((entry.State & MF_DEFAULT) != 0) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        // Copied because the handler can run after the source menu has been cleared or refilled,
        // when the entry reference would no longer be valid.
        const std::uint32_t id = entry.Id;
        action->setData(id);
        QObject::connect(action, &QAction::triggered, &context, [chosen, id] { chosen(id); });
    }
    // Leaving the path here lets a later sibling show the same menu again.
    open.erase(source.Handle());
    // A separator at the very end would lie on the menu's lower border and read as a second
    // border. It keeps from the border the room the eye sees above the first entry's text.
    if (!source.Entries().empty() && source.Entries().back().IsSeparator()) {
        QStyleOptionMenuItem entry;
        entry.initFrom(&target);
        entry.menuItemType = QStyleOptionMenuItem::Normal;
        entry.text = QStringLiteral("M");
        const QFontMetrics& metrics = entry.fontMetrics;
        const int entryHeight =
            target.style()
                ->sizeFromContents(QStyle::CT_MenuItem, &entry, QSize(0, metrics.height()), &target)
                .height();
        // The style's padding above the text line, plus the gap between the top of that line and
        // the top of a capital letter. With an entry height of 24, line height 16, ascent 13 and
        // capital height 9.2, that is 4 + 13 - 10 = 7 pixels.
        const int aboveText =
            (entryHeight - metrics.height()) / 2 + metrics.ascent() - qCeil(metrics.capHeight());
        target.setContentsMargins(0, 0, 0, std::max(0, aboveText));
    }
}

}  // namespace

void FillQtMenu(QMenu& target, const Menu& source, QObject& context,
                std::function<void(std::uint32_t id)> chosen) {
    std::unordered_set<HMENU> open;
    FillQtMenu(target, source, context, chosen, open);
}

// The registry keeps this object's address, which is why a Menu cannot be copied and must remove
// itself when destroyed.
Menu::Menu() : handle_(NextHandle()) {
    LiveMenus().emplace(handle_, this);
}

Menu::~Menu() {
    LiveMenus().erase(handle_);
}

// With three entries, position 1 inserts between the first and the second, and position 3 appends.
// References obtained from At or Entries may not survive the call.
void Menu::Insert(std::uint32_t position, MenuEntry entry) {
    if (position >= entries_.size()) {
        entries_.push_back(std::move(entry));
    } else {
        entries_.insert(entries_.begin() + position, std::move(entry));
    }
}

// The registry does not own the menu, so the pointer is good only while that menu lives; keep the
// handle and look it up again instead.
Menu* Menu::FromHandle(HMENU handle) {
    const auto found = LiveMenus().find(handle);
    return found == LiveMenus().end() ? nullptr : found->second;
}

bool InsertMenuItemA(HMENU menu, std::uint32_t position, bool byPosition,
                     const MENUITEMINFO& info) {
    Menu* target = Menu::FromHandle(menu);
    if (target == nullptr || !byPosition || info.cbSize < MenuItemInfoSize) {
        return false;
    }
    // Fields that the mask leaves out keep the entry's defaults: an enabled text entry with
    // identifier 0, no sub-menu and no text. The text comes with MIIM_TYPE, not with a bit of its
    // own.
    MenuEntry entry;
    if ((info.fMask & MIIM_TYPE) != 0) {
        entry.Type = info.fType & TypeBits;
        if (!entry.IsSeparator()) {
            entry.Text = info.dwTypeData;
        }
    }
    if ((info.fMask & MIIM_STATE) != 0) {
        entry.State = info.fState & StateBits;
    }
    if ((info.fMask & MIIM_ID) != 0) {
        // Identifiers are 16 bits wide, so 0x1F060 is stored as 0xF060.
        entry.Id = info.wID & 0xFFFF;
    }
    if ((info.fMask & MIIM_SUBMENU) != 0) {
        entry.SubMenu = info.hSubMenu;
    }
    target->Insert(position, std::move(entry));
    return true;
}

bool InsertMenuA(HMENU menu, std::uint32_t position, std::uint32_t flags, std::uintptr_t idNewItem,
                 const QString& text) {
    Menu* target = Menu::FromHandle(menu);
    if (target == nullptr || (flags & MF_BYPOSITION) == 0) {
        return false;
    }
    MenuEntry entry;
    entry.Type = flags & TypeBits;
    entry.State = flags & StateBits;
    if ((flags & MF_POPUP) != 0) {
        // A handle is kept at full width: cut to 16 bits like an identifier, the first one,
        // 0x10000, would become 0.
        entry.SubMenu = idNewItem;
    } else {
        entry.Id = static_cast<std::uint32_t>(idNewItem & 0xFFFF);
    }
    if (!entry.IsSeparator()) {
        entry.Text = text;
    }
    target->Insert(position, std::move(entry));
    return true;
}

std::uint32_t GetVersion() {
    return MajorVersion();
}

void SetWindowSystemMajorVersion(std::uint8_t major) {
    MajorVersion() = major;
}

// The window becomes the parent and deletes this object, so it has to be created with new, as
// AttachWindowMenu does.
WindowMenu::WindowMenu(QWidget& window) : QObject(&window), window_(window) {
    Application();  // the hook watches the queue from now on
    Revert();
    window.installEventFilter(this);
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &WindowMenu::Show);
}

// Drops whatever the program added. The Menu object itself stays, so a handle fetched earlier
// still names the window menu.
void WindowMenu::Revert() {
    menu_.Clear();
    for (const SystemEntry& system : SystemEntries) {
        MenuEntry entry;
        if (system.Text == nullptr) {
            entry.Type = MF_SEPARATOR;
        } else {
            entry.Id = system.Command;
            entry.Text = desktop::FromLatin1(system.Text);
        }
        menu_.Insert(static_cast<std::uint32_t>(-1), std::move(entry));
    }
    // Fresh entries start out enabled; this greys those that do not fit the window's current
    // state.
    UpdateSystemEntries();
}

// Expects the low four bits already cleared, since it compares exact values. A window of fixed
// size in its normal state, with all its buttons, gets Move, Minimize and Close, but not Restore,
// Size or Maximize.
bool WindowMenu::Applies(std::uint32_t command) const {
    const bool minimized = window_.isMinimized();
    const bool maximized = window_.isMaximized();
    const Qt::WindowFlags flags = window_.windowFlags();
    // Without customised hints the window system gives every window all its buttons.
    const auto hasButton = [flags](Qt::WindowType hint) {
        return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(hint);
    };
    const bool resizable = window_.minimumSize() != window_.maximumSize();
    switch (command) {
        case SC_RESTORE:
            return minimized || maximized;
        case SC_MOVE:
            return !maximized;
        case SC_SIZE:
            return resizable && !maximized && !minimized;
        case SC_MINIMIZE:
            return !minimized && hasButton(Qt::WindowMinimizeButtonHint);
        case SC_MAXIMIZE:
            return resizable && !maximized && hasButton(Qt::WindowMaximizeButtonHint);
        case SC_CLOSE:
            return hasButton(Qt::WindowCloseButtonHint);
        default:
            return false;
    }
}

void WindowMenu::UpdateSystemEntries() {
    for (std::size_t i = 0; i < menu_.Entries().size(); ++i) {
        MenuEntry& entry = menu_.At(i);
        if (entry.IsSeparator() || entry.SubMenu != 0 || !IsSystemCommand(entry.Id)) {
            continue;
        }
        // Cleared first so that an entry greyed in an earlier state comes back once it applies
        // again. Check and default bits are kept, and the program's own entries are passed over
        // above.
        entry.State &= ~(MF_GRAYED | MF_DISABLED);
        if (!Applies(entry.Id)) {
            entry.State |= MF_GRAYED;
        }
    }
}

std::unique_ptr<QMenu> WindowMenu::BuildMenu() {
    UpdateSystemEntries();
    auto menu = std::make_unique<QMenu>(&window_);
    // The command is queued rather than carried out inside the menu's own signal. The window, not
    // this object, is the context and the captured reference, so the connection ends with the
    // window.
    FillQtMenu(*menu, menu_, window_,
               [&window = window_](std::uint32_t id) { PostSysCommand(window, id); });
    return menu;
}

void WindowMenu::Show() {
    std::unique_ptr<QMenu> menu = BuildMenu();
    menu->exec(window_.mapToGlobal(QPoint(0, 0)));
}

bool WindowMenu::DefaultAction(std::uint32_t command) {
    // The low four bits of a system command are the window system's own business.
    command &= 0xFFF0;
    if (!Applies(command)) {
        return false;
    }
    // Null until the widget has a native window, in which case move and resize report false.
    QWindow* handle = window_.windowHandle();
    switch (command) {
        case SC_RESTORE:
            window_.showNormal();
            return true;
        case SC_MOVE:
            return handle != nullptr && handle->startSystemMove();
        case SC_SIZE:
            return handle != nullptr && handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
        case SC_MINIMIZE:
            window_.showMinimized();
            return true;
        case SC_MAXIMIZE:
            window_.showMaximized();
            return true;
        case SC_CLOSE:
            window_.close();
            return true;
        default:
            return false;
    }
}

// Application-wide filters run before those on the receiver, so a command the hook marks as
// handled does not get here. The event ends here even when DefaultAction declines it.
bool WindowMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == SysCommandEvent::EventType()) {
        DefaultAction(static_cast<SysCommandEvent*>(event)->Command());
        return true;
    }
    return false;
}

// Both paths attach a window menu if there is none yet.
HMENU GetSystemMenu(QWidget& window, bool bRevert) {
    WindowMenu& windowMenu = AttachWindowMenu(window);
    if (bRevert) {
        windowMenu.Revert();
        return 0;
    }
    return windowMenu.SystemMenu().Handle();
}

WindowMenu& AttachWindowMenu(QWidget& window) {
    // Only direct children count: a dialog parented to this window has a window menu of its own
    // further down, which must not be taken for this one.
    if (auto* existing = window.findChild<WindowMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    return *new WindowMenu(window);
}

}  // namespace kestrix::platform
