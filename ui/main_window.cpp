// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include "core/command_for_key.h"
#include "core/error_report.h"
#include "desktop/latin1.h"
#include "platform/controls/screen_placement.h"
#include "platform/gdi/qt_device_context.h"
#include "render/display_painting.h"
#include "resources/main_icon.h"
#include "ui/key_description.h"
#include "ui/shortcut_keys.h"

namespace kestrix::ui {

namespace {

using platform::SystemColor;

QString ProgramTitleOfThisExecutable() {
    const QByteArray path = QFile::encodeName(QCoreApplication::applicationFilePath());
    return QString::fromLocal8Bit(core::ProgramTitle(path.toStdString()));
}

// A message names the text that failed to convert, and a paste can make that text megabytes
// long: laying out such a box would hold the program for many seconds. A long message keeps its
// beginning and its end, which says what went wrong, with an ellipsis between.
QString ErrorBoxText(const std::string& report) {
    constexpr std::size_t Longest = 256;
    constexpr std::size_t Kept = (Longest - 1) / 2;
    if (report.size() <= Longest) {
        return desktop::FromLatin1(report);
    }
    const std::string_view text(report);
    return desktop::FromLatin1(text.substr(0, Kept)) + QChar(0x2026) +
           desktop::FromLatin1(text.substr(text.size() - Kept));
}

// The character a key press types, as the calculator's single-byte text has it; 0 for none.
char TypedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return '\r';
        case Qt::Key_Escape:
            return '\x1b';
        default:
            break;
    }
    const QString text = event.text();
    return text.size() == 1 ? desktop::Latin1Of(text[0]).value_or(0) : 0;
}

}  // namespace

void ShowErrorBox(QWidget& owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, &owner);
    // The message may quote pasted text, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    // A window of its own, which would otherwise take the desktop's colours over the light
    // calculator.
    box.setPalette(platform::DesignPalette());
    box.exec();
}

char LocaleDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    const char separator = point.size() == 1 ? desktop::Latin1Of(point[0]).value_or(0) : 0;
    return separator != 0 ? separator : '.';
}

TForm1::TForm1(desktop::SoundPlayer& player, core::TextClipboard& clipboard)
    : Core(clipboard, LocaleDecimalSeparator()),
      Sounds(player),
      RollHost(*this, [this](std::uint32_t cue) { Beeper(cue); }),
      Roll(RollHost),
      ErrorCaption(ProgramTitleOfThisExecutable()) {
    setWindowTitle(QStringLiteral("Kestrix"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(DesignClientWidth, DesignClientHeight);
    // The design's own light colours, whatever the desktop's theme: the captions' fixed blues and
    // reds are made for a light face.
    setPalette(platform::DesignPalette());
    setWindowIcon(resources::MainIcon());
    // The window's own font, which none of its controls uses.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    // The window paints its whole client area itself, face colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // No control takes the focus, so every key comes here.
    setFocusPolicy(Qt::StrongFocus);
    BuildControls();
    BuildPopupMenu();
    BuildShortcuts();
    // As a form loads it: created, its position set (the window menu now exists, nothing is in it
    // yet), the popup menu resolved (its items go in at the top), then loaded (the hook goes in).
    PindleSystemMenu1 = std::make_unique<TPindleSystemMenu>(this);
    PindleSystemMenu1->SetPosition(0);
    PindleSystemMenu1->SetPopupMenu(&PopupMenu1);
    PindleSystemMenu1->Loaded();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
    Shape1 = new platform::TShape(this, SystemColor::clBtnShadow);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(Shape1Geometry);
    Bevel1 = new platform::TBevel(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(Bevel1Geometry);
    DisplayReadout = new platform::AccessibleText(this, QStringLiteral("Display"));
    DisplayReadout->setObjectName(QStringLiteral("DisplayReadout"));
    DisplayReadout->setGeometry(Bevel1Geometry);
    for (const SpeedButtonLayout& layout : SpeedButtonTable()) {
        auto* button = new platform::TSpeedButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(layout.Number));
        button->setAccessibleName(desktop::FromLatin1(layout.AccessibleName));
        button->setGeometry(layout.Geometry);
        button->SetCaption(std::string(layout.Caption));
        button->SetFont({"Arial", layout.FontHeight, layout.Bold, layout.FontColor});
        if (layout.Command) {
            const core::KeypadInput input = *layout.Command;
            connect(button, &QAbstractButton::clicked, this, [this, input] { RunCommand(input); });
        } else {
            connect(button, &QAbstractButton::clicked, this, [this] { SpeedButton21Click(); });
        }
        SpeedButtons.at(static_cast<std::size_t>(layout.Number)) = button;
    }
    DescribeKeys();
}

void TForm1::BuildShortcuts() {
    for (const ShortcutKey& key : ShortcutKeys) {
        // The toolkit matches a shortcut by the key's Latin letter in any of the layout's groups
        // too; under a layout with no Latin letters at all, the key press comes to
        // keyPressEvent, which goes by the key's place.
        auto* shortcut = new QShortcut(QKeySequence(key.Keys), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, found = &key] { RunShortcut(*found); });
    }
}

void TForm1::RunShortcut(const ShortcutKey& key) {
    if (key.Command) {
        RunCommand(*key.Command);
    } else {
        // As the close box and Alt+F4: the window's close event ends the program.
        close();
    }
}

void TForm1::DescribeKeys() {
    for (const SpeedButtonLayout& layout : SpeedButtonTable()) {
        DescribeKey(layout);
    }
}

void TForm1::DescribeKey(const SpeedButtonLayout& layout) {
    // The roll button does what Esc does.
    const core::KeypadInput input =
        layout.Command.value_or(core::KeypadInput{core::KeypadCommand::ToggleKeypad, 0});
    QString description = KeyDescription(KeysFor(input, Core.DecimalSeparator()));
    if (input.Command == core::KeypadCommand::MemoryStore) {
        description.prepend(memoryHeld_ ? QStringLiteral("The memory holds a value. ")
                                        : QStringLiteral("The memory is empty. "));
    }
    platform::TSpeedButton* button = SpeedButton(layout.Number);
    // Every new description is announced, so an unchanged one is not set again.
    if (button->accessibleDescription() != description) {
        button->setAccessibleDescription(description);
    }
}

void TForm1::ShowMemoryHeld(bool held) {
    memoryHeld_ = held;
    MemoryIndicator()->SetFontColor(held ? platform::TColor(MemoryIndicatorGreen)
                                         : platform::TColor(SystemColor::clBtnText));
    const int store = ButtonNumberOf(core::KeypadCommand::MemoryStore);
    DescribeKey(*std::ranges::find(SpeedButtonTable(), store, &SpeedButtonLayout::Number));
}

void TForm1::BuildPopupMenu() {
    platform::TMenuItem& items = PopupMenu1.Items;
    Copy1 = items.Add(QStringLiteral("Copy"), [this] { Copy1Click(); });
    Paste1 = items.Add(QStringLiteral("Paste"), [this] { Paste1Click(); });
    N1 = items.Add(QStringLiteral("-"));
    Help1 = items.Add(QStringLiteral("Help"), [this] { Help1Click(); });
    About1 = items.Add(QStringLiteral("About"), [this] { About1Click(); });
    N2 = items.Add(QStringLiteral("-"));
    MakeNoise1 = items.Add(QStringLiteral("MakeNoise"), [this] { MakeNoise1Click(); });
    BaSilent1 = items.Add(QStringLiteral("Be Silent"), [this] { BaSilent1Click(); });
    N3 = items.Add(QStringLiteral("-"));
}

void TForm1::FormCreate() {
    Sounds.SoundOn = true;
    Roll.RollBusy = false;
    // Memory "0", all clear, then the start cue, which plays on while the window comes up.
    CarryOut(Core.Start());
}

void TForm1::FormDestroy() {
    Sounds.PlayExitSound();
}

void TForm1::FormPaint(platform::gdi::DeviceContext& dc) {
    render::PaintDisplay(dc, Core.State().DisplayText, width(), height());
}

void TForm1::FormKeyDown(std::uint16_t key) {
    if (key == VK_F1) {
        RunCommand(core::KeypadCommand::ShowHelp);
    }
}

void TForm1::FormMouseWheelDown() {
    bool handled = false;
    Roll.FormMouseWheelDown(handled);
}

void TForm1::FormMouseWheelUp() {
    bool handled = false;
    Roll.FormMouseWheelUp(handled);
}

void TForm1::SpeedButton21Click() {
    Roll.SpeedButton21Click();
}

void TForm1::Clear1Click() {
    CarryOut(Core.Clear1Click());
}

void TForm1::TypeCharacter(char key, bool altHeld) {
    if (const auto input = core::CommandForKey(key, altHeld, Core.DecimalSeparator())) {
        RunCommand(*input);
    }
}

void TForm1::RunCommand(core::KeypadInput input) {
    CarryOut(Core.Run(input));
}

void TForm1::CarryOut(const core::CommandOutcome& outcome) {
    for (const core::Request& request : outcome) {
        if (const auto* cue = std::get_if<core::Cue>(&request)) {
            Sounds.Beeper(*cue);
        } else if (const auto* refresh = std::get_if<core::DisplayRefresh>(&request)) {
            Refresh(*refresh);
        } else {
            CarryOut(std::get<core::WindowRequest>(request));
        }
    }
    // Before any error box, so that a screen reader tells what the failed command left.
    DisplayReadout->SetText(desktop::FromLatin1(Core.State().DisplayText));
    if (outcome.Error) {
        Q_EMIT ErrorReported(ErrorBoxText(core::ErrorReportText(outcome.Error->Message)),
                             ErrorCaption);
    }
}

void TForm1::CarryOut(core::WindowRequest request) {
    switch (request) {
        case core::WindowRequest::MemoryIndicatorOn:
            ShowMemoryHeld(true);
            break;
        case core::WindowRequest::MemoryIndicatorOff:
            ShowMemoryHeld(false);
            break;
        case core::WindowRequest::ShowHelp:
            Q_EMIT HelpRequested();
            break;
        case core::WindowRequest::ShowAbout:
            Q_EMIT AboutRequested();
            break;
        case core::WindowRequest::ToggleKeypad:
            SpeedButton21Click();
            break;
        case core::WindowRequest::SoundOn:
            Sounds.MakeNoise1Click();
            break;
        case core::WindowRequest::SoundOff:
            Sounds.BaSilent1Click();
            break;
    }
}

platform::TSpeedButton* TForm1::MemoryIndicator() const {
    // The Store key's caption lights up while the memory holds a stored value.
    return SpeedButton(ButtonNumberOf(core::KeypadCommand::MemoryStore));
}

QRegion TForm1::DisplayArea() const {
    // The text's rectangle and, one pixel further right and down, its white strip.
    const QRect text(QPoint(5, 15), QPoint(width() - 10, height() - 10));
    QRegion area(text);
    if (!Shape1->isHidden()) {
        area -= Shape1->geometry();
    }
    return area & rect();
}

QList<QWidget*> TForm1::ReadingOrder() const {
    QList<QWidget*> order{DisplayReadout};
    for (const SpeedButtonLayout& layout : SpeedButtonTable()) {
        order.append(SpeedButton(layout.Number));
    }
    std::ranges::stable_sort(
        order, {}, [](const QWidget* control) { return ReadingPlace(control->geometry()); });
    return order;
}

void TForm1::Refresh(core::DisplayRefresh refresh) {
    switch (refresh) {
        case core::DisplayRefresh::None:
            break;
        case core::DisplayRefresh::Immediate:
            // Drawn at once and from a clean background, with the frame and the keypad over it,
            // so no part of an earlier, longer or multi-line text can stay behind.
            repaint(DisplayArea());
            break;
        case core::DisplayRefresh::Deferred:
            update();
            break;
    }
}

void TForm1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), platform::ColorOf(SystemColor::clBtnFace));
    platform::gdi::QtDeviceContext dc(painter);
    FormPaint(dc);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (const ShortcutKey* shortcut = ShortcutByPlace(*event)) {
        RunShortcut(*shortcut);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        FormKeyDown(VK_F1);
    }
    // The keypad's decimal key means the point, whether the layout gives it "." or "," and
    // whatever separator the locale writes.
    if (event->modifiers().testFlag(Qt::KeypadModifier) &&
        (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
        RunCommand(core::KeypadCommand::Point);
        event->accept();
        return;
    }
    const char key = TypedCharacter(*event);
    if (key != 0) {
        TypeCharacter(key, event->modifiers().testFlag(Qt::AltModifier));
    }
    event->accept();
}

void TForm1::wheelEvent(QWheelEvent* event) {
    // One event per notch, one after another: a fast turn of two notches rolls twice.
    const WheelNotches::Notches notches = wheel_.Add(event->angleDelta().y());
    for (int i = 0; i < notches.Up; ++i) {
        FormMouseWheelUp();
    }
    for (int i = 0; i < notches.Down; ++i) {
        FormMouseWheelDown();
    }
    event->accept();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1.Popup(this, event->globalPos());
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, whatever other window is still open.
    event->accept();
    QCoreApplication::quit();
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        Core.SetDecimalSeparator(LocaleDecimalSeparator());
        DescribeKeys();
    }
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        platform::CentreFrameOnScreen(*this);
    }
    QWidget::showEvent(event);
}

}  // namespace kestrix::ui
