// SPDX-License-Identifier: MIT
// Prints the face that each name given gets on this system, and whether it is monospaced: one
// line per name, "<name>: <family> fixed|proportional". Tests run it under other font
// configurations than their own.
#include <iostream>

#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>

#include "platform/gdi/font_faces.h"
#include "platform/gdi/qt_device_context.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    kestrix::platform::gdi::RegisterFaceStandIns();
    for (int i = 1; i < argc; ++i) {
        kestrix::platform::gdi::FontRequest request;
        request.Face = argv[i];
        const QFont font = kestrix::platform::gdi::QtDeviceContext::FontFor(request);
        // The family of the font file that draws the text: newer Qt releases name the family
        // asked for in QFontInfo when another face stands in for it.
        const QRawFont drawn = QRawFont::fromFont(font);
        std::cout << argv[i] << ": " << drawn.familyName().toStdString()
                  << (QFontInfo(font).fixedPitch() ? " fixed" : " proportional") << '\n';
    }
    return 0;
}
