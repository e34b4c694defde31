// SPDX-License-Identifier: MIT
#include "Application.h"

#include "GUILang.h"
#include "PlainMessageBox.h"

#include <QDirIterator>
#include <QIcon>
#include <exception>
#include <new>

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

constexpr const char* PlainImagesVariable = "QT_XCB_NO_MITSHM";

} // namespace

TQtStartEnvironment::TQtStartEnvironment()
    : SetsPlainImages(!qEnvironmentVariableIsSet(PlainImagesVariable)) {
    // The window scales itself from its design resolution; Qt's own scaling would do it twice.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Under X, a backing store in shared memory waits for the server's completion event after
    // each flush, one more wake-up of two threads a tick; the window's updates are small, and
    // sent as plain images they cost a moving pointer a fifth less.
    if (SetsPlainImages) qputenv(PlainImagesVariable, "1");
}

void TQtStartEnvironment::RestoreForChildren() const {
    if (SetsPlainImages) qunsetenv(PlainImagesVariable);
}

THuespotterApplication::THuespotterApplication(int& argc, char** argv) : QApplication(argc, argv) {
    RestoreForChildren();
    setApplicationName(QStringLiteral("Huespotter"));
    setApplicationVersion(QStringLiteral(HUESPOTTER_VERSION));
    // Wayland compositors find the icon and the name through the desktop entry.
    setDesktopFileName(QStringLiteral(HUESPOTTER_APP_ID));
}

void THuespotterApplication::SetProgramIcon() {
    setWindowIcon(ApplicationIcon());
}

// The handlers catch what they raise themselves; this is the last line for Qt's own code.
bool THuespotterApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TPlainMessageBox(QMessageBox::Critical, UnexpectedErrorText(std::current_exception()),
                         QMessageBox::Ok, activeWindow())
            .exec();
    }
    return false;
}

QString UnexpectedErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::bad_alloc&) {
        return Language().Translate(
            QStringLiteral("There is not enough memory to finish this action."));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unexpected error occurred.");
    }
}
