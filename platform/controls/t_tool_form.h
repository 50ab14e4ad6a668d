// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QPushButton;

namespace kestrix::platform {

// A secondary window of the program: a narrow title bar with only a close box, a fixed client
// area, always above ordinary windows. It is shown and hidden, never closed for good: the close
// box hides it, and neither hiding nor closing it ends the program. The first showing centres it
// on the screen; later ones keep the place it had when it was last hidden.
//
// Enter presses the button that has the focus and otherwise the default button; Esc does
// nothing.
class TToolForm : public QWidget {
public:
    TToolForm(const QString& caption, QSize clientSize);
    ~TToolForm() override;

    // Makes the window visible, restored if it was minimised, and brings it to the front.
    void ShowInFront();
    // Whether another of these windows was brought to the front after this one and still shows.
    bool AnotherInFront() const;

    QPushButton* DefaultButton() const { return defaultButton_; }
    void SetDefaultButton(QPushButton* button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The window brought to the front last, while it is shown; null otherwise.
    static TToolForm* front_;

    QPushButton* defaultButton_ = nullptr;
    bool placed_ = false;
};

}  // namespace kestrix::platform
