// SPDX-License-Identifier: MIT
// Makes the help window's picture: the calculator's main window just after start-up, drawn by
// the window itself, inside a frame and title bar of our own drawing (icon, title, minimise,
// maximise and close boxes). The help window's connector lines end on the window icon, the
// minimise box and the close box, so those sit where the lines reach: the icon around column 12,
// the minimise box around column 236 and the close box around column 280, all about 12 to 16
// rows from the top.
#include <cstdio>
#include <optional>
#include <string>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "core/memory_clipboard.h"
#include "core/text_clipboard.h"
#include "platform/controls/system_colors.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/qt_device_context.h"
#include "platform/sound/sound_player.h"
#include "resources/main_icon.h"
#include "ui/main_window.h"

namespace {

constexpr int PictureWidth = 297;
constexpr int PictureHeight = 224;
constexpr int Border = 3;
constexpr int TitleHeight = 24;
constexpr QPoint ClientOrigin(Border, Border + TitleHeight);

class Silence final : public kestrix::platform::SoundPlayer {
public:
    void PlayAsync(std::string_view /*name*/) override {}
    void PlaySync(std::string_view /*name*/) override {}
};

// A raised box: light along the top and left, dark along the bottom and right.
void RaisedBox(QPainter& painter, QRect box, const QColor& face) {
    painter.fillRect(box, face);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(box.topLeft(), box.topRight() - QPoint(1, 0));
    painter.drawLine(box.topLeft(), box.bottomLeft() - QPoint(0, 1));
    painter.setPen(QColor(64, 64, 64));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(box.bottomLeft() + QPoint(1, -1), box.bottomRight() - QPoint(1, 1));
    painter.drawLine(box.topRight() + QPoint(-1, 1), box.bottomRight() - QPoint(1, 1));
}

void Frame(QPainter& painter, const QColor& face) {
    painter.fillRect(0, 0, PictureWidth, PictureHeight, face);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(1, 1, PictureWidth - 3, 1);
    painter.drawLine(1, 1, 1, PictureHeight - 3);
    painter.setPen(QColor(64, 64, 64));
    painter.drawLine(0, PictureHeight - 1, PictureWidth - 1, PictureHeight - 1);
    painter.drawLine(PictureWidth - 1, 0, PictureWidth - 1, PictureHeight - 1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(1, PictureHeight - 2, PictureWidth - 2, PictureHeight - 2);
    painter.drawLine(PictureWidth - 2, 1, PictureWidth - 2, PictureHeight - 2);
}

void TitleBar(QPainter& painter, const QColor& face) {
    const QRect bar(Border, Border, PictureWidth - 2 * Border, TitleHeight - 1);
    QLinearGradient active(bar.topLeft(), bar.topRight());
    active.setColorAt(0.0, QColor(16, 52, 120));
    active.setColorAt(1.0, QColor(88, 148, 210));
    painter.fillRect(bar, active);

    painter.drawPixmap(QPoint(5, 7), kestrix::resources::MainIcon().pixmap(16, 16));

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
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(maximise.adjusted(5, 4, -6, -5));
    painter.drawLine(maximise.left() + 5, maximise.top() + 5, maximise.right() - 6,
                     maximise.top() + 5);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(close.topLeft() + QPoint(6, 5), close.bottomRight() - QPoint(6, 5));
    painter.drawLine(close.topRight() + QPoint(-6, 5), close.bottomLeft() + QPoint(6, -5));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kestrix::platform::gdi::RegisterFaceStandIns();

    Silence sound;
    kestrix::core::MemoryClipboard clipboard;
    kestrix::ui::TForm1 form(sound, clipboard);
    form.FormCreate();
    const QImage client = form.grab().toImage();
    if (client.size() !=
        QSize(PictureWidth - 2 * Border, PictureHeight - TitleHeight - 2 * Border)) {
        std::fprintf(stderr, "the main window is %dx%d, not 291x194\n", client.width(),
                     client.height());
        return 1;
    }

    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB888);
    {
        QPainter painter(&picture);
        const QColor face = kestrix::platform::ColorOf(kestrix::platform::SystemColor::clBtnFace);
        Frame(painter, face);
        TitleBar(painter, face);
        painter.drawImage(ClientOrigin, client);
    }
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
