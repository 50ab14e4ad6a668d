// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/gdi/font_faces.h"

// The pictures are tested offscreen on a desktop scaled by two, unless the run chose another
// scale or platform.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", "2");
    }
    QApplication app(argc, argv);
    kestrix::platform::gdi::RegisterFaceStandIns();
    return RUN_ALL_TESTS();
}
