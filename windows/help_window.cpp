// SPDX-License-Identifier: MIT
#include "windows/help_window.h"

#include <algorithm>
#include <utility>

#include <QPalette>

#include "platform/controls/control_font.h"
#include "platform/gdi/qt_device_context.h"
#include "platform/menu/window_menu.h"
#include "resources/window_resources.h"
#include "windows/about_window.h"

namespace kestrix::windows {

namespace {
// Builds the help window from the layout tables and handles its two buttons. The constructor
// places the picture first, then walks CreationOrder, looking up each label or line by number and
// keeping a pointer to it in labels_ or lines_ at number minus one. Label, Line and ReadingOrder
// read those arrays later, so they rely on the constructor having filled them.
constexpr QSize ClientSize(632, 446);
const QColor HelpBackground(245, 254, 197);

// Later controls lie over earlier ones: the top rows of the line to "Exit" run under its
// caption and are hidden by it.
enum class Kind { Label, Line };
struct Created {
    Kind What;
    int Number;
};
// Each row of HelpLabels and HelpLines appears here once. A row left out would never be created,
// and one listed twice would give two controls, with only the later one kept in the array.
constexpr std::array<Created, 23> CreationOrder{{
    {Kind::Line, 1},  {Kind::Label, 1},  {Kind::Line, 2},   {Kind::Label, 2}, {Kind::Line, 3},
    {Kind::Label, 3}, {Kind::Label, 4},  {Kind::Line, 5},   {Kind::Label, 5}, {Kind::Line, 6},
    {Kind::Label, 6}, {Kind::Label, 7},  {Kind::Label, 8},  {Kind::Label, 9}, {Kind::Label, 10},
    {Kind::Line, 11}, {Kind::Line, 12},  {Kind::Line, 13},  {Kind::Line, 4},  {Kind::Line, 14},
    {Kind::Line, 15}, {Kind::Label, 11}, {Kind::Label, 12},
}};

// The number must be present in the table, because the search result is dereferenced without a
// test for the end.
template <typename Table>
const auto& Row(const Table& table, int number) {
    return *std::ranges::find_if(table, [number](const auto& row) { return row.Number == number; });
}

platform::TButton* MakeButton(QWidget* parent, const HelpButton& row) {
    auto* button = new platform::TButton(parent, std::string(row.Caption),
                                         platform::ControlFont("MS Sans Serif", 11, false));
    button->setGeometry(row.Bounds);
    return button;
}
}  // namespace

TForm3::TForm3(TForm2& about)
    : platform::TToolForm(QStringLiteral("Kestrix Help"), ClientSize), about_(about) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, HelpBackground);
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(
        platform::gdi::QtDeviceContext::FontFor(platform::ControlFont("MS Sans Serif", 11, false)));

    Image1 = new platform::TImage(this, resources::HelpPicture, true);
    Image1->setGeometry(160, 172, 313, 233);
    Image1->setAccessibleName(QStringLiteral("Picture of the calculator"));

    for (const Created& next : CreationOrder) {
        if (next.What == Kind::Line) {
            const HelpLine& row = Row(HelpLines, next.Number);
            auto* line = new TLine(this);
            line->setGeometry(row.Bounds);
            line->SetDirection(row.Direction);
            lines_.at(static_cast<std::size_t>(row.Number - 1)) = line;
        } else {
            const HelpLabel& row = Row(HelpLabels, next.Number);
            auto* label = new platform::TLabel(
                this, std::string(row.Text),
                platform::ControlFont(std::string(row.Face), row.CharacterHeight, row.Bold,
                                      row.AnsiCharSet ? platform::gdi::ANSI_CHARSET
                                                      : platform::gdi::DEFAULT_CHARSET));
            label->setGeometry(row.Bounds);
            // The introduction keeps its box and wraps in it; the captions fit their text.
            if (row.Number == 12) {
                label->SetWordWrap(true);
            } else {
                label->FitToText(row.Anchor);
            }
            labels_.at(static_cast<std::size_t>(row.Number - 1)) = label;
        }
    }

    Button1 = MakeButton(this, HelpButtons[0]);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    Button2 = MakeButton(this, HelpButtons[1]);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    setTabOrder(Button1, Button2);
    SetDefaultButton(Button1);
    Button1->setFocus();
    platform::AttachWindowMenu(*this);
}

// Numbers outside 1 to 12 throw std::out_of_range; 0 wraps to a huge index and is caught too.
platform::TLabel* TForm3::Label(int number) const {
    return labels_.at(static_cast<std::size_t>(number - 1));
}

TLine* TForm3::Line(int number) const {
    if (number < 1 || number > static_cast<int>(lines_.size())) {
        return nullptr;
    }
    // Slots for 7 to 10 are never filled, so those numbers give nullptr as well.
    return lines_.at(static_cast<std::size_t>(number - 1));
}

QList<QWidget*> TForm3::ReadingOrder() const {
    QList<QWidget*> order{Image1, Button1, Button2};
    order.append(QList<QWidget*>(labels_.begin(), labels_.end()));
    // Sorts by top edge, then by left edge on a tie: "Close Help" (y 12), the introduction (20),
    // "About" (40), "Data Display" (42).
    std::ranges::stable_sort(
        order, {}, [](const QWidget* control) { return std::pair{control->y(), control->x()}; });
    return order;
}

void TForm3::Button1Click() {
    hide();
}

void TForm3::Button2Click() {
    hide();
    about_.ShowInFront();
}

}  // namespace kestrix::windows
