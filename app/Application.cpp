// SPDX-License-Identifier: MIT
#include "Application.h"

#include "PlainMessageBox.h"

#include <QDirIterator>
#include <QIcon>
#include <exception>

namespace {

// Every size rendered at build time; PNGs, since the SVG icon engine is a plugin that may be
// missing where the program is installed.
QIcon ApplicationIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

} // namespace

THuespotterApplication::THuespotterApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Huespotter"));
    setApplicationVersion(QStringLiteral(HUESPOTTER_VERSION));
    // Wayland compositors find the icon and the name through the desktop entry.
    setDesktopFileName(QStringLiteral(HUESPOTTER_APP_ID));
    setWindowIcon(ApplicationIcon());
}

bool THuespotterApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        TPlainMessageBox(QMessageBox::Critical, QString::fromUtf8(error.what()), QMessageBox::Ok,
                         activeWindow())
            .exec();
    } catch (...) {
        TPlainMessageBox(QMessageBox::Critical, QStringLiteral("An unexpected error occurred."),
                         QMessageBox::Ok, activeWindow())
            .exec();
    }
    return false;
}
