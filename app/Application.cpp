// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QMessageBox>
#include <exception>

THuespotterApplication::THuespotterApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Huespotter"));
    setApplicationVersion(QStringLiteral(HUESPOTTER_VERSION));
}

bool THuespotterApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        QMessageBox::critical(activeWindow(), QString(), QString::fromUtf8(error.what()));
    } catch (...) {
        QMessageBox::critical(activeWindow(), QString(),
                              QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
