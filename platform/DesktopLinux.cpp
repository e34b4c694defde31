// SPDX-License-Identifier: MIT
#include "Desktop.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <atomic>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

bool IsText(const QByteArray& bytes) {
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// Where the last path component that is not UTF-8 ends; 0 when every one is.
qsizetype EndOfLastNonText(const QByteArray& path) {
    qsizetype end = 0;
    for (qsizetype start = 0; start < path.size();) {
        qsizetype next = path.indexOf('/', start);
        if (next < 0) next = path.size();
        if (!IsText(path.mid(start, next - start))) end = next;
        start = next + 1;
    }
    return end;
}

// Makes the folder and those above it, byte for byte; mkdir says whether each is there.
void MakeFolders(const QByteArray& folder) {
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0;
         slash = folder.indexOf('/', slash + 1))
        mkdir(folder.left(slash).constData(), 0777);
    mkdir(folder.constData(), 0777);
}

// A folder named by the environment's bytes. Qt's paths are text, and bytes that are no UTF-8
// would turn into U+FFFD and name another folder: that part is reached through a descriptor of
// the folder, held open for the program's life, and only the rest is text.
QString FolderOfBytes(const QByteArray& path) {
    const qsizetype end = EndOfLastNonText(path);
    if (end == 0) return QFile::decodeName(path);
    const QByteArray opened = path.left(end);
    MakeFolders(opened);
    const int fd = open(opened.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return QFile::decodeName(path);
    return QStringLiteral("/proc/self/fd/%1").arg(fd) + QFile::decodeName(path.mid(end));
}

QByteArray HomeBytes() {
    const QByteArray home = qgetenv("HOME");
    return home.startsWith('/') ? home : QFile::encodeName(QDir::homePath());
}

} // namespace

QString ShownPaths(const QString& text) {
    static const QRegularExpression descriptor(QStringLiteral("/proc/self/fd/\\d+"));
    QString shown;
    qsizetype done = 0;
    for (auto matches = descriptor.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        char target[PATH_MAX];
        const ssize_t length =
            readlink(match.captured().toLatin1().constData(), target, sizeof target);
        shown += text.mid(done, match.capturedStart() - done);
        shown += length > 0 ? QFile::decodeName(QByteArray(target, length)) : match.captured();
        done = match.capturedEnd();
    }
    return shown + text.mid(done);
}

QString UserConfigHome() {
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    return FolderOfBytes(configHome.isEmpty() ? HomeBytes() + "/.config" : configHome);
}

QString UserDataHome() {
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    return FolderOfBytes(dataHome.startsWith('/') ? dataHome : HomeBytes() + "/.local/share");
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
int DisplayLostStatus = 0;

// Called on whichever thread of the toolkit reports; the connection's error state is safe to
// read from any.
void ReportUnlessTheDisplayIsLost(QtMsgType type, const QMessageLogContext& context,
                                  const QString& text) {
    if (xcb_connection_t* c = DisplayConnection.load(); c && xcb_connection_has_error(c)) {
        static std::atomic_flag reported;
        if (!reported.test_and_set())
            std::fputs("huespotter: the X11 connection broke: the X server is gone\n", stderr);
        _exit(DisplayLostStatus);
    }
    ToolkitReports(type, context, text);
}

} // namespace

void EndInOneLineWhenTheDisplayIsLost(int exitStatus) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    DisplayLostStatus = exitStatus;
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

QString AddressOpener() {
    return QStringLiteral("xdg-open");
}

// The running copy raises its own window on an X11 desktop.
void AllowRunningCopyToComeForward() {}

// The program asks in a box of its own.
std::optional<bool> AskCloseQuestionInShell(QWidget*, const QString&) {
    return std::nullopt;
}

void UseBinaryMode(std::FILE*) {}
