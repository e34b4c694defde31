// SPDX-License-Identifier: MIT
// Shows a main window titled "Owner" (staying on top with --stay-on-top) and opens a colour
// wheel over it, or the text sample with --text, on the X server that DISPLAY names; runs until
// it is ended.
#include "GUIFontSample.h"
#include "GUILang.h"
#include "GUIWheels.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Language().SelectLanguage(QStringLiteral("English"));
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Owner"));
    const auto given = [argc, argv](const char* option) {
        return std::any_of(argv + 1, argv + argc,
                           [option](const char* arg) { return std::strcmp(arg, option) == 0; });
    };
    owner.setWindowFlag(Qt::WindowStaysOnTopHint, given("--stay-on-top"));
    owner.resize(600, 500);
    owner.show();
    QTimer::singleShot(0, &owner, [&owner, text = given("--text")] {
        if (text)
            OpenFontSample({{0x000000, "#000000", {}}, {0xFFFFFF, "#FFFFFF", {}}}, &owner);
        else
            OpenColorWheel(0x0000FF, TWheelKind::RGB, 18, &owner, [](const QString&) {});
    });
    return application.exec();
}
