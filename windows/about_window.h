// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QRegion>

#include "platform/controls/accessibility.h"
#include "platform/controls/t_button.h"
#include "platform/controls/t_image.h"
#include "platform/controls/t_label.h"
#include "platform/controls/t_memo.h"
#include "platform/controls/t_tool_form.h"

namespace kestrix::windows {

namespace fixture {
class AboutAccess;
}

// The About window: the maker's banner, the program's icon, the title, version, edition,
// copyright and contact lines, and the agreement with its two answers. Accepting hides the
// window; declining ends the program.
class TForm2 final : public platform::TToolForm, public platform::AccessibleReadingOrder {
    Q_OBJECT

public:
    TForm2();

Q_SIGNALS:
    // Declining the agreement: the program ends the way closing the main window does.
    void TerminateRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Tests read the controls' layout through this one door; they press them as people do.
    friend class fixture::AboutAccess;

    // Runs whenever the window system asks the window to repaint its own surface: the agreement
    // takes the keyboard focus, and the window becomes the active one if it is not, unless
    // another of the program's windows was brought to the front since it was.
    void FormPaint();
    // The part of the client area the window paints itself: all of it but the controls that
    // paint themselves (the agreement, the buttons, the lines beside the icon). Its images and
    // bare face belong to it.
    QRegion OwnSurface() const;
    // The banner, then the icon and the lines beside it top to bottom, the agreement, and the
    // answers left to right.
    QList<QWidget*> ReadingOrder() const override;
    // "Yes I Agree. [OK]": hides the window.
    void OKButton1Click();
    // "No. I Don't Agree.": ends the program.
    void Button1Click();

    platform::TImage* Image1;
    platform::TImage* Image2;
    platform::TButton* OKButton1;
    platform::TStaticText* StaticText1;
    platform::TStaticText* StaticText2;
    platform::TStaticText* StaticText3;
    platform::TStaticText* StaticText4;
    platform::TMemo* Memo1;
    platform::TButton* Button1;
    platform::TStaticText* StaticText5;

    bool watchingWindow_ = false;
};

}  // namespace kestrix::windows
