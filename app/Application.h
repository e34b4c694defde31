// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

/** The application object: no exception from an event handler crosses the event loop. */
class THuespotterApplication : public QApplication {
public:
    THuespotterApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
