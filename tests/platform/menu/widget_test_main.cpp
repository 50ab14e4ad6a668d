#include <gtest/gtest.h>
#include <QApplication>

// Widgets need a full application object; the offscreen platform serves whenever no other one was
// chosen (test discovery runs outside the test environment too).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
