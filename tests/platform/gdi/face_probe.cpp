// SPDX-License-Identifier: MIT
// Prints the face that each name given gets on this system, and whether it is monospaced: one
// line per name, "<name>: <family> fixed|proportional". Tests run it under other font
// configurations than their own.
#include <iostream>

#include <QFontInfo>
#include <QGuiApplication>

#include "platform/gdi/font_faces.h"
#include "platform/gdi/qt_device_context.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    kestrix::platform::gdi::RegisterFaceStandIns();
    for (int i = 1; i < argc; ++i) {
        kestrix::platform::gdi::FontRequest request;
        request.Face = argv[i];
        const QFontInfo info(kestrix::platform::gdi::QtDeviceContext::FontFor(request));
        std::cout << argv[i] << ": " << info.family().toStdString()
                  << (info.fixedPitch() ? " fixed" : " proportional") << '\n';
    }
    return 0;
}
