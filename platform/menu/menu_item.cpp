#include "platform/menu/menu_item.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <set>

namespace kestrix::platform {

namespace {

std::set<std::uint16_t>& CommandsInUse() {
    static std::set<std::uint16_t> inUse;
    return inUse;
}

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

QString EntryText(const TMenuItem& item) {
    if (item.Count() == 0 && item.ShortCut != 0) {
        return item.Caption + QLatin1Char('\t') + ShortCutToText(item.ShortCut);
    }
    return item.Caption;
}

}  // namespace

TMenuItem::TMenuItem(QString caption, std::function<void()> onClick)
    : Caption(std::move(caption)), OnClick(std::move(onClick)), command_(TakeLowestFreeCommand()) {}

TMenuItem::~TMenuItem() {
    // Children first, so that their identifiers are free before ours is.
    items_.clear();
    CommandsInUse().erase(command_);
}

TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
    item->parent_ = this;
    items_.push_back(std::move(item));
    return items_.back().get();
}

TMenuItem* TMenuItem::Add(QString caption, std::function<void()> onClick) {
    return Add(std::make_unique<TMenuItem>(std::move(caption), std::move(onClick)));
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
    return text + QKeySequence(combination.key()).toString(QKeySequence::PortableText);
}

void FillMenu(QMenu& menu, const TMenuItem& parent) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible) {
            continue;
        }
        if (item->IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(item->Caption);
            sub->setEnabled(item->Enabled);
            FillMenu(*sub, *item);
            continue;
        }
        QAction* action = menu.addAction(EntryText(*item));
        action->setEnabled(item->Enabled);
        action->setCheckable(item->Checked || item->RadioItem);
        action->setChecked(item->Checked);
        if (item->Default) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        action->setData(static_cast<int>(item->Command()));
        QObject::connect(action, &QAction::triggered, action, [item] { item->Click(); });
    }
}

std::unique_ptr<QMenu> TPopupMenu::BuildMenu(QWidget* parent) const {
    auto menu = std::make_unique<QMenu>(parent);
    FillMenu(*menu, Items);
    return menu;
}

void TPopupMenu::Popup(QWidget* window, const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu = BuildMenu(window);
    menu->exec(globalPos);
}

}  // namespace kestrix::platform
