// SPDX-License-Identifier: MIT
// Shows a main window titled "Owner" (staying on top with --stay-on-top) and opens a colour
// wheel over it, on the X server that DISPLAY names; runs until it is ended.
#include "GUILang.h"
#include "GUIWheels.h"

#include <QApplication>
#include <QTimer>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Language().SelectLanguage(QStringLiteral("English"));
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Owner"));
    owner.setWindowFlag(Qt::WindowStaysOnTopHint,
                        argc > 1 && std::strcmp(argv[1], "--stay-on-top") == 0);
    owner.resize(600, 500);
    owner.show();
    QTimer::singleShot(0, &owner, [&owner] {
        OpenColorWheel(0x0000FF, TWheelKind::RGB, 18, &owner, [](const QString&) {});
    });
    return application.exec();
}
