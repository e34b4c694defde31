// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

/** What Qt reads from the environment while the application object is made, set before it. */
class TQtStartEnvironment {
protected:
    TQtStartEnvironment();
    /** Takes back what only the start needed, so that programs started later see the user's. */
    void RestoreForChildren() const;

private:
    bool SetsPlainImages = false;
};

/** The application object: no exception from an event handler crosses the event loop. */
class THuespotterApplication : private TQtStartEnvironment, public QApplication {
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
