// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

/**
 * The application object: every window carries the program's icon, and no exception from an
 * event handler crosses the event loop.
 */
class THuespotterApplication : public QApplication {
public:
    THuespotterApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
