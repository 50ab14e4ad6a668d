// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace kestrix::resources {

// What the help and About windows show, embedded as ":/windows/...". Each call reads the
// embedded file afresh; the windows fetch them once, when first painted.

// The pictures come in two versions: `scale` 1 for a screen where a logical pixel is one device
// pixel, and 2 for one where it is two, drawn with twice the detail at twice the width and height.

// The help window's picture of the calculator: 297 × 224 (594 × 448), 24-bit colour.
QImage HelpPicture(int scale = 1);
// The About window's banner: 478 × 128 (956 × 256), 24-bit colour.
QImage AboutBanner(int scale = 1);
// The end-user agreement shown in the About window, lines separated by "\n".
QString AgreementText();

}  // namespace kestrix::resources
