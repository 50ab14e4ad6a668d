#include <gtest/gtest.h>
#include <QApplication>

#include "platform/gdi/font_faces.h"

// The windows need a widget application; they are tested offscreen unless another platform was
// chosen (test discovery runs outside the test environment too).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    kestrix::platform::gdi::RegisterFaceStandIns();
    return RUN_ALL_TESTS();
}
