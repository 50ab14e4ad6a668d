// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace kestrix::resources {

// What the help and About windows show, embedded as ":/windows/...". Each call reads the
// embedded file afresh; the windows fetch them once, when first painted.

// The help window's picture of the calculator: 297 × 224, 24-bit colour.
QImage HelpPicture();
// The About window's banner: 478 × 128, 24-bit colour.
QImage AboutBanner();
// The end-user agreement shown in the About window, lines separated by "\n".
QString AgreementText();

}  // namespace kestrix::resources
