// SPDX-License-Identifier: MIT
#include "resources/window_resources.h"

#include <QFile>

namespace kestrix::resources {

namespace {
QImage Picture(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB888);
}
}  // namespace

QImage HelpPicture() {
    return Picture(":/windows/help_picture.png");
}

QImage AboutBanner() {
    return Picture(":/windows/about_banner.png");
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
