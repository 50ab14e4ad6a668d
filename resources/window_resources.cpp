// SPDX-License-Identifier: MIT
#include "resources/window_resources.h"

#include <QFile>

namespace kestrix::resources {

namespace {
QImage Picture(const char* name, int scale) {
    const QString path =
        QStringLiteral(":/windows/%1%2.png")
            .arg(QLatin1String(name), scale == 2 ? QStringLiteral("@2x") : QString());
    QImage picture = QImage(path).convertToFormat(QImage::Format_RGB888);
    // The finer file's name alone would make it say two device pixels per pixel; the caller
    // decides how it is drawn.
    picture.setDevicePixelRatio(1);
    return picture;
}
}  // namespace

QImage HelpPicture(int scale) {
    return Picture("help_picture", scale);
}

QImage AboutBanner(int scale) {
    return Picture("about_banner", scale);
}

QString AgreementText() {
    QFile file(QStringLiteral(":/windows/agreement.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The text is Western single-byte text, like everything else the program shows. The file
    // ends its last line with a line break, which would start a line of its own in the memo.
    QString text = QString::fromLatin1(file.readAll());
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text;
}

}  // namespace kestrix::resources
