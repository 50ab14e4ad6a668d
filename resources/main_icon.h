// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace kestrix::resources {

// The program's icon MAINICON with all its sizes (16, 32, 48 and 64 pixels), for the main
// window and the desktop. The same images, each in 256 and in 24-bit colour, are embedded as
// ":/icons/MAINICON.ico".
QIcon MainIcon();

}  // namespace kestrix::resources
