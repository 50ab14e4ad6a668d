// SPDX-License-Identifier: MIT
#include "platform/controls/accessibility.h"

#include <algorithm>
#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/controls/t_image.h"
#include "platform/controls/t_label.h"

namespace kestrix::platform {

namespace {

int Length(const QString& text) {
    return static_cast<int>(text.size());
}

// How assistive technology sees the program's own plain widgets. What a widget is, is looked up
// each time it is asked, not when the interface is made: the toolkit may make it while the
// widget is still being built, before the widget knows its own kind.
class ProgramControlAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ProgramControlAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        const QWidget* control = widget();
        if (Readout() != nullptr) {
            return QAccessible::EditableText;
        }
        if (dynamic_cast<const TLabel*>(control) != nullptr) {
            return QAccessible::StaticText;
        }
        if (dynamic_cast<const TImage*>(control) != nullptr) {
            return QAccessible::Graphic;
        }
        if (control->isWindow()) {
            return QAccessible::Window;
        }
        return QAccessibleWidget::role();
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Readout() != nullptr) {
            state.readOnly = true;
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value && Readout() != nullptr) {
            return Readout()->Text();
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override {
        if (const AccessibleReadingOrder* order = Order()) {
            return static_cast<int>(order->ReadingOrder().size());
        }
        return QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override {
        if (const AccessibleReadingOrder* order = Order()) {
            const QList<QWidget*> children = order->ReadingOrder();
            if (index < 0 || index >= children.size()) {
                return nullptr;
            }
            return QAccessible::queryAccessibleInterface(children[index]);
        }
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const AccessibleReadingOrder* order = Order()) {
            if (child == nullptr || !child->object()->isWidgetType()) {
                return -1;
            }
            return static_cast<int>(
                order->ReadingOrder().indexOf(static_cast<QWidget*>(child->object())));
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && Readout() != nullptr) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The text of an AccessibleText: read only, nothing selected, the caret at its start.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}

    QString text(int startOffset, int endOffset) const override {
        const QString content = Content();
        const int length = Length(content);
        const int end = endOffset < 0 ? length : std::clamp(endOffset, 0, length);
        const int start = std::clamp(startOffset, 0, end);
        return content.mid(start, end - start);
    }
    int characterCount() const override { return Length(Content()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const AccessibleText* Readout() const { return dynamic_cast<const AccessibleText*>(widget()); }
    QString Content() const { return Readout() != nullptr ? Readout()->Text() : QString(); }
    const AccessibleReadingOrder* Order() const {
        return dynamic_cast<const AccessibleReadingOrder*>(widget());
    }
};

// The toolkit asks for an interface once for each class an object's type descends from, most
// derived first. The program's controls carry no type information of their own for it, so they
// are all asked for as plain widgets; every other plain widget is served as the toolkit would.
QAccessibleInterface* ProgramControlFactory(const QString& key, QObject* object) {
    if (key != QLatin1String("QWidget") || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    return new ProgramControlAccessible(static_cast<QWidget*>(object));
}

}  // namespace

AccessibleReadingOrder::AccessibleReadingOrder() {
    UseAccessibleInterfaces();
}

AccessibleText::AccessibleText(QWidget* parent, const QString& name) : QWidget(parent) {
    UseAccessibleInterfaces();
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AccessibleText::SetText(const QString& text) {
    if (text == text_) {
        return;
    }
    const QString previous = std::exchange(text_, text);
    // The event shares both texts rather than copying them, and goes nowhere unless assistive
    // technology listens.
    QAccessibleTextUpdateEvent event(this, 0, previous, text_);
    QAccessible::updateAccessibility(&event);
}

void UseAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(ProgramControlFactory);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace kestrix::platform
