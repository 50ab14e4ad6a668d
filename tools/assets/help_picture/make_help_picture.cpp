// SPDX-License-Identifier: MIT
// Makes the help window's picture: the calculator's main window just after start-up, drawn by
// the window itself, inside a frame and title bar of our own drawing (icon, title, minimise,
// maximise and close boxes). The help window's connector lines end on the window icon, the
// minimise box and the close box, so those sit where the lines reach: the icon around column 12,
// the minimise box around column 236 and the close box around column 280, all about 12 to 16
// rows from the top. It is made twice into the folder given: at its size, and at twice its width
// and height for screens with two device pixels per logical pixel, where the main window draws
// itself with twice the detail and the frame is laid out in the same logical pixels.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "core/memory_clipboard.h"
#include "core/text_clipboard.h"
#include "desktop/sound/silent_player.h"
#include "platform/controls/system_colors.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/qt_device_context.h"
#include "resources/main_icon.h"
#include "ui/main_window.h"

namespace {

constexpr int PictureWidth = 297;
constexpr int PictureHeight = 224;
constexpr int Border = 3;
constexpr int TitleHeight = 24;
constexpr QPoint ClientOrigin(Border, Border + TitleHeight);

// A line one logical pixel wide along a row or a column, both ends included. It is filled as a
// rectangle: a stroked line is centred on the points, so at twice the resolution it would straddle
// two logical pixels.
void Line(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
    painter.fillRect(QRect(from, to).normalized(), colour);
}

// A raised box: light along the top and left, dark along the bottom and right.
void RaisedBox(QPainter& painter, QRect box, const QColor& face) {
    painter.fillRect(box, face);
    const QColor light(255, 255, 255);
    const QColor dark(64, 64, 64);
    const QColor shade(128, 128, 128);
    Line(painter, box.topLeft(), box.topRight() - QPoint(1, 0), light);
    Line(painter, box.topLeft(), box.bottomLeft() - QPoint(0, 1), light);
    Line(painter, box.bottomLeft(), box.bottomRight(), dark);
    Line(painter, box.topRight(), box.bottomRight(), dark);
    Line(painter, box.bottomLeft() + QPoint(1, -1), box.bottomRight() - QPoint(1, 1), shade);
    Line(painter, box.topRight() + QPoint(-1, 1), box.bottomRight() - QPoint(1, 1), shade);
}

void Frame(QPainter& painter, const QColor& face) {
    painter.fillRect(0, 0, PictureWidth, PictureHeight, face);
    constexpr int Right = PictureWidth - 1;
    constexpr int Bottom = PictureHeight - 1;
    const QColor light(255, 255, 255);
    Line(painter, {1, 1}, {Right - 2, 1}, light);
    Line(painter, {1, 1}, {1, Bottom - 2}, light);
    const QColor dark(64, 64, 64);
    Line(painter, {0, Bottom}, {Right, Bottom}, dark);
    Line(painter, {Right, 0}, {Right, Bottom}, dark);
    const QColor shade(128, 128, 128);
    Line(painter, {1, Bottom - 1}, {Right - 1, Bottom - 1}, shade);
    Line(painter, {Right - 1, 1}, {Right - 1, Bottom - 1}, shade);
}

void TitleBar(QPainter& painter, const QColor& face) {
    const QRect bar(Border, Border, PictureWidth - 2 * Border, TitleHeight - 1);
    QLinearGradient active(bar.topLeft(), bar.topRight());
    active.setColorAt(0.0, QColor(16, 52, 120));
    active.setColorAt(1.0, QColor(88, 148, 210));
    painter.fillRect(bar, active);

    // The icon's own drawing for the painter's resolution.
    painter.drawPixmap(QPoint(5, 7), kestrix::resources::MainIcon().pixmap(
                                         QSize(16, 16), painter.device()->devicePixelRatio()));

    QFont title = kestrix::platform::gdi::QtDeviceContext::FontFor(
        {.Height = -12, .Weight = 700, .Face = "MS Sans Serif"});
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(26, Border, 150, TitleHeight - 1), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Kestrix"));

    // Minimise, maximise (greyed: the calculator cannot be maximised) and close.
    const QRect minimise(228, 6, 20, 18);
    const QRect maximise(248, 6, 20, 18);
    const QRect close(270, 6, 20, 18);
    for (const QRect& box : {minimise, maximise, close}) {
        RaisedBox(painter, box, face);
    }
    painter.fillRect(minimise.left() + 5, minimise.bottom() - 5, 8, 2, Qt::black);
    // An outline with a thicker top edge.
    const QColor grey(128, 128, 128);
    const QRect outline(maximise.topLeft() + QPoint(5, 4), maximise.bottomRight() - QPoint(5, 4));
    Line(painter, outline.topLeft(), outline.topRight(), grey);
    Line(painter, outline.topLeft() + QPoint(0, 1), outline.topRight() + QPoint(0, 1), grey);
    Line(painter, outline.bottomLeft(), outline.bottomRight(), grey);
    Line(painter, outline.topLeft(), outline.bottomLeft(), grey);
    Line(painter, outline.topRight(), outline.bottomRight(), grey);
    // At the screen's own size the cross is two staircases of whole pixels, as a title bar draws
    // it; at twice that size the device pixels are fine enough for smooth diagonals, as the rest
    // of the finer picture has.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, painter.device()->devicePixelRatio() > 1);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(close.topLeft() + QPoint(6, 5), close.bottomRight() - QPoint(6, 5));
    painter.drawLine(close.topRight() + QPoint(-6, 5), close.bottomLeft() + QPoint(6, -5));
    painter.restore();
}

// The picture for `scale` device pixels per logical pixel, around the main window drawn at the
// same resolution.
QImage Picture(QWidget& form, int scale) {
    QImage client(form.size() * scale, QImage::Format_ARGB32_Premultiplied);
    client.fill(Qt::transparent);
    client.setDevicePixelRatio(scale);
    form.render(&client);

    QImage picture(PictureWidth * scale, PictureHeight * scale, QImage::Format_RGB888);
    picture.setDevicePixelRatio(scale);
    QPainter painter(&picture);
    const QColor face = kestrix::platform::ColorOf(kestrix::platform::SystemColor::clBtnFace);
    Frame(painter, face);
    TitleBar(painter, face);
    painter.drawImage(ClientOrigin, client);
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kestrix::platform::gdi::RegisterFaceStandIns();

    kestrix::desktop::SilentPlayer sound;
    kestrix::core::MemoryClipboard clipboard;
    kestrix::ui::TForm1 form(sound, clipboard);
    form.FormCreate();
    if (form.size() != QSize(PictureWidth - 2 * Border, PictureHeight - TitleHeight - 2 * Border)) {
        std::fprintf(stderr, "the main window is %dx%d, not 291x194\n", form.width(),
                     form.height());
        return 1;
    }

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const auto& [scale, name] :
         {std::pair{1, "help_picture.png"}, std::pair{2, "help_picture@2x.png"}}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (!Picture(form, scale).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
