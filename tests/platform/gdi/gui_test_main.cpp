// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/gdi/font_faces.h"

// Fonts and widgets need an application object; the offscreen platform serves whenever no other
// one was chosen (test discovery runs outside the test environment too).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    kestrix::platform::gdi::RegisterFaceStandIns();
    return RUN_ALL_TESTS();
}
