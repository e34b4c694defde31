// SPDX-License-Identifier: MIT
#include "CommandLine.h"
#include "Desktop.h"
#include "GUILang.h"
#include "PlainMessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <atomic>
#include <cstdio>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <xcb/xcb.h>

QString UserConfigHome() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    return configHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : configHome;
}

QString UserDataHome() {
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    return QDir::isAbsolutePath(dataHome) ? dataHome
                                          : QDir::homePath() + QStringLiteral("/.local/share");
}

bool IsOnRemovableMedium(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) return false;
    // A partition has its disk one level up, and the disk carries the flag.
    const QString device =
        QStringLiteral("/sys/dev/block/%1:%2").arg(major(status.st_dev)).arg(minor(status.st_dev));
    for (const QString& flag : {device + "/removable", device + "/../removable"}) {
        QFile file(flag);
        if (file.open(QIODevice::ReadOnly)) return file.read(1) == "1";
    }
    return false;
}

namespace {

std::atomic<xcb_connection_t*> DisplayConnection = nullptr;
QtMessageHandler ToolkitReports = nullptr;

// Called on whichever thread of the toolkit reports; the connection's error state is safe to
// read from any.
void ReportUnlessTheDisplayIsLost(QtMsgType type, const QMessageLogContext& context,
                                  const QString& text) {
    if (xcb_connection_t* c = DisplayConnection.load(); c && xcb_connection_has_error(c)) {
        static std::atomic_flag reported;
        if (!reported.test_and_set())
            std::fputs("huespotter: the X11 connection broke: the X server is gone\n", stderr);
        _exit(esFailure);
    }
    ToolkitReports(type, context, text);
}

} // namespace

void EndInOneLineWhenTheDisplayIsLost() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    DisplayConnection = x11->connection();
    ToolkitReports = qInstallMessageHandler(ReportUnlessTheDisplayIsLost);
}

QString FileDialogStartFolder() {
    return QDir::currentPath();
}

const char* NativeLineBreak() {
    return "\n";
}

TStandardStreams UseParentConsole() {
    return {stdout, stderr};
}

void LeaveParentConsole() {}

QString UserKey() {
    return QString::number(getuid());
}

// The running copy raises its own window on an X11 desktop.
void AllowRunningCopyToComeForward() {}

bool ShowCloseQuestion(QWidget* owner, const QString& text,
                       const TRunDialog& run, bool& dontAskAgain) {
    TPlainMessageBox box(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel, owner);
    auto* check = new QCheckBox(Language().Translate(QStringLiteral("Do not ask again")), &box);
    box.setCheckBox(check);
    const bool ok = RunDialog(run, box) == QMessageBox::Ok;
    dontAskAgain = check->isChecked();
    return ok;
}

void UseBinaryMode(std::FILE*) {}
