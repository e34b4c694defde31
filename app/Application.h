// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

/**
 * The application object: every window carries the program's icon, and no exception from an
 * event handler crosses the event loop.
 */
class THuespotterApplication : public QApplication {
public:
    THuespotterApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

/** What an exception that reached a handler's boundary says, for the error box. */
QString UnexpectedErrorText(std::exception_ptr error);
