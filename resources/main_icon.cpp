// SPDX-License-Identifier: MIT
#include "resources/main_icon.h"

#include <QString>

namespace kestrix::resources {

// Both functions find an embedded PNG by putting the pixel size into its resource name, so 32
// reads MAINICON-32.png.
QIcon MainIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/MAINICON-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QImage MainIconImage(int size) {
    return QImage(QStringLiteral(":/icons/MAINICON-%1.png").arg(size));
}

}  // namespace kestrix::resources
