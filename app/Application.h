// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

/** The application object: no exception from an event handler crosses the event loop. */
class THuespotterApplication : public QApplication {
public:
    THuespotterApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    /**
     * Gives every window, shown or to come, the program's icon. Its pictures take a tenth of
     * the start to decode and the first frame needs none, so the window is shown first.
     */
    void SetProgramIcon();
};

/** What an exception that reached a handler's boundary says, for the error box. */
QString UnexpectedErrorText(std::exception_ptr error);
