// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>

namespace kestrix::resources {

// The program's icon MAINICON with all its sizes (16, 32, 48 and 64 pixels), for the main
// window and the desktop. The same images, each in 256 and in 24-bit colour, are embedded as
// ":/icons/MAINICON.ico".
QIcon MainIcon();

// The icon's own drawing of one size: those of MainIcon, and 128 pixels for the 64-pixel icon
// where a logical pixel is two device pixels. A null image for any other size.
QImage MainIconImage(int size);

}  // namespace kestrix::resources
