// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QWidget>

// The floor the calculator's start-up is measured against: the least a Qt Widgets program does
// to put one window of the calculator's size on the screen.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setFixedSize(291, 194);
    window.show();
    return QApplication::exec();
}
