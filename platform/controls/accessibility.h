// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace kestrix::platform {

// A window that gives assistive technology its controls in reading order, which need not be the
// order they are stacked in. Controls left out of the list are not presented at all.
class AccessibleReadingOrder {
public:
    virtual QList<QWidget*> ReadingOrder() const = 0;

protected:
    AccessibleReadingOrder();
    ~AccessibleReadingOrder() = default;
    AccessibleReadingOrder(const AccessibleReadingOrder&) = default;
    AccessibleReadingOrder& operator=(const AccessibleReadingOrder&) = default;
};

// Text that a window paints itself, where no control holds it. This stand-in lies over the
// painted text, draws nothing, lets the mouse through and never takes the focus; to assistive
// technology it is a read-only text under its name that announces each change of its text.
class AccessibleText final : public QWidget {
public:
    AccessibleText(QWidget* parent, const QString& name);

    const QString& Text() const { return text_; }
    void SetText(const QString& text);

private:
    QString text_;
};

// Lets assistive technology read the program's own controls: captions and static texts as
// labels, pictures as pictures, AccessibleText as text, and windows in their reading order. The
// controls concerned call it themselves; calling it again does nothing.
void UseAccessibleInterfaces();

}  // namespace kestrix::platform
