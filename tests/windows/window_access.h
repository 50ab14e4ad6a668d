// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QTest>
#include <QWidget>

#include "tests/windows/window_helpers.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace kestrix::windows::fixture {

// What tests read of the About window's controls: where they are, what they show, which has the
// focus. Pressing them goes through keys and clicks.
class AboutAccess {
public:
    explicit AboutAccess(const TForm2& about)
        : Image1(*about.Image1),
          Image2(*about.Image2),
          OKButton1(*about.OKButton1),
          Memo1(*about.Memo1),
          Button1(*about.Button1),
          StaticTexts{about.StaticText1, about.StaticText2, about.StaticText3, about.StaticText4,
                      about.StaticText5} {}

    platform::TImage& Image1;
    platform::TImage& Image2;
    const platform::TButton& OKButton1;
    const platform::TMemo& Memo1;
    const platform::TButton& Button1;
    // StaticText1 to StaticText5.
    const std::array<const platform::TStaticText*, 5> StaticTexts;
};

// The same for the help window.
class HelpAccess {
public:
    explicit HelpAccess(const TForm3& help)
        : Image1(*help.Image1), Button1(*help.Button1), Button2(*help.Button2), help_(help) {}

    platform::TImage& Image1;
    const platform::TButton& Button1;
    const platform::TButton& Button2;
    const platform::TLabel* Label(int number) const { return help_.Label(number); }
    TLine* Line(int number) const { return help_.Line(number); }

private:
    const TForm3& help_;
};

// A left click in the middle of `control`, delivered to whatever the window shows there.
inline void ClickOn(QWidget& window, const QWidget& control) {
    const QPoint centre = control.geometry().center();
    QWidget* target = window.childAt(centre);
    QTest::mouseClick(target != nullptr ? target : &window, Qt::LeftButton, {},
                      target != nullptr ? target->mapFrom(&window, centre) : centre);
}

// Presses Tab until `control` has the focus, as a person would; false if it never comes.
inline bool TabTo(QWidget& window, const QWidget& control) {
    for (int presses = 0; presses < 8 && window.focusWidget() != &control; ++presses) {
        QTest::keyClick(window.focusWidget() != nullptr ? window.focusWidget() : &window,
                        Qt::Key_Tab);
    }
    return window.focusWidget() == &control;
}

}  // namespace kestrix::windows::fixture
