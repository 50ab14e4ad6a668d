// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/gdi/font_faces.h"

namespace {
QtMessageHandler defaultHandler = nullptr;

// The offscreen platform cannot stack windows and says so each time a window is brought to the
// front; every other message goes through.
void QuietAboutRaising(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QStringLiteral("does not support raise()"))) {
        defaultHandler(type, context, message);
    }
}
}  // namespace

// The windows need a widget application; they are tested offscreen unless another platform was
// chosen (test discovery runs outside the test environment too).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    defaultHandler = qInstallMessageHandler(QuietAboutRaising);
    kestrix::platform::gdi::RegisterFaceStandIns();
    return RUN_ALL_TESTS();
}
