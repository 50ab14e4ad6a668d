// SPDX-License-Identifier: MIT
#include "windows/about_window.h"

#include <initializer_list>

#include <QEvent>
#include <QExposeEvent>
#include <QPalette>
#include <QWindow>

#include "desktop/latin1.h"
#include "platform/controls/control_font.h"
#include "platform/gdi/qt_device_context.h"
#include "platform/menu/window_menu.h"
#include "resources/main_icon.h"
#include "resources/window_resources.h"

namespace kestrix::windows {

namespace {
constexpr QSize ClientSize(470, 442);

// The lines beside the icon, top to bottom as the window shows them; the copyright sign is the
// Western character set's.
constexpr const char* TitleLine = "Ombrel: Kestrix";
constexpr const char* VersionLine = "Version 1.2 (Build 2643)";
constexpr const char* EditionLine = "Freeware Edition";
constexpr const char* CopyrightLine = "Copyright \xA9 2003-2004 Ombrel";
constexpr const char* ContactLine = "kestrix@ombrel.example";
constexpr const char* AgreementTitle = "Kestrix End-User Agreement";

platform::gdi::FontRequest LineFont() {
    return platform::ControlFont("Verdana", 13, false, platform::gdi::ANSI_CHARSET);
}

// Kept with its transparency, so the window's face shows around the calculator's outline.
QImage IconImage(int scale) {
    constexpr int Size = 64;
    return resources::MainIconImage(Size * scale)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
}  // namespace

TForm2::TForm2() : platform::TToolForm(QStringLiteral("About Ombrel"), ClientSize) {
    // The window's face is the desktop's button face. Active and inactive look the same, so
    // losing the activation repaints nothing.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        face.setBrush(QPalette::Inactive, colourRole, face.brush(QPalette::Active, colourRole));
    }
    setPalette(face);
    setFont(
        platform::gdi::QtDeviceContext::FontFor(platform::ControlFont("MS Sans Serif", 11, false)));

    Image1 = new platform::TImage(this, resources::AboutBanner, false);
    Image1->setGeometry(-4, 0, 481, 133);
    Image2 = new platform::TImage(this, IconImage, false);
    Image2->setGeometry(36, 152, 64, 64);
    Image1->setAccessibleName(QStringLiteral("Ombrel banner"));
    Image2->setAccessibleName(QStringLiteral("Kestrix icon"));

    OKButton1 = new platform::TButton(this, "Yes I Agree. [OK]",
                                      platform::ControlFont("MS Sans Serif", 11, true));
    OKButton1->setGeometry(164, 412, 301, 29);
    connect(OKButton1, &QPushButton::clicked, this, &TForm2::OKButton1Click);

    StaticText1 = new platform::TStaticText(this, TitleLine, LineFont(), 1);
    StaticText1->setGeometry(132, 140, 181, 20);
    StaticText2 = new platform::TStaticText(this, VersionLine, LineFont(), 2);
    StaticText2->setGeometry(132, 156, 248, 20);
    StaticText3 = new platform::TStaticText(this, CopyrightLine, LineFont(), 3);
    StaticText3->setGeometry(132, 196, 263, 20);
    StaticText4 = new platform::TStaticText(this, EditionLine, LineFont(), 4);
    StaticText4->setGeometry(132, 172, 258, 20);

    Memo1 = new platform::TMemo(
        this, platform::ControlFont("MS Sans Serif", 12, false, platform::gdi::ANSI_CHARSET));
    Memo1->setGeometry(4, 236, 465, 169);
    Memo1->setToolTip(desktop::FromLatin1(AgreementTitle));
    Memo1->setAccessibleName(desktop::FromLatin1(AgreementTitle));

    Button1 = new platform::TButton(this, "No. I Don't Agree.",
                                    platform::ControlFont("MS Sans Serif", 11, false));
    Button1->setGeometry(8, 412, 153, 29);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    StaticText5 = new platform::TStaticText(this, ContactLine, LineFont(), 7);
    StaticText5->setGeometry(132, 212, 178, 20);

    // Tab order: "Yes I Agree. [OK]" (0), the agreement (5), "No. I Don't Agree." (6); the
    // static texts between them take no focus.
    setTabOrder(OKButton1, Memo1);
    setTabOrder(Memo1, Button1);
    SetDefaultButton(OKButton1);
    OKButton1->setFocus();
    platform::AttachWindowMenu(*this);
}

void TForm2::FormPaint() {
    Memo1->setFocus();
    // A window the program brought to the front after this one keeps the activation: restoring
    // it uncovers parts of this window, and that repaint must not take the window back.
    if (!isActiveWindow() && !AnotherInFront()) {
        activateWindow();
    }
}

QList<QWidget*> TForm2::ReadingOrder() const {
    // Created in another order, which the window's look does not show.
    return {Image1,      Image2,      StaticText1, StaticText2, StaticText4,
            StaticText3, StaticText5, Memo1,       Button1,     OKButton1};
}

void TForm2::OKButton1Click() {
    hide();
}

void TForm2::Button1Click() {
    Q_EMIT TerminateRequested();
}

void TForm2::showEvent(QShowEvent* event) {
    // The agreement is laid out only once somebody opens the window; it would double what this
    // window adds to the program's start-up.
    if (Memo1->document()->isEmpty()) {
        Memo1->setPlainText(resources::AgreementText());
    }
    platform::TToolForm::showEvent(event);
    if (!watchingWindow_ && windowHandle() != nullptr) {
        watchingWindow_ = true;
        windowHandle()->installEventFilter(this);
    }
}

// The window system's requests to repaint reach the window as expose events; the repaints Qt
// makes by itself (a button's focus frame, a scrolled memo) do not count, so the window never
// takes the activation back merely because another window took it. Only the window's own
// surface counts: the agreement, the buttons and the lines beside the icon repaint themselves,
// so a tooltip that leaves the agreement leaves the focus where Tab put it.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible() &&
        windowHandle()->isExposed()) {
        // Paint events cannot tell the window system's exposures from Qt's own repaints, so the
        // exposed part is read from the expose event itself.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
        QT_WARNING_POP
        if (exposed.isEmpty() || exposed.intersects(OwnSurface())) {
            FormPaint();
        }
    }
    return platform::TToolForm::eventFilter(watched, event);
}

QRegion TForm2::OwnSurface() const {
    QRegion surface(rect());
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{OKButton1, StaticText1, StaticText2, StaticText3,
                                               StaticText4, Memo1, Button1, StaticText5}) {
        surface -= control->geometry();
    }
    return surface;
}

}  // namespace kestrix::windows
