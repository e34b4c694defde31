// SPDX-License-Identifier: MIT
#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int AnswerTimeoutMs = 2000;

QString DisplayKey() {
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) display = qEnvironmentVariable("WAYLAND_DISPLAY");
    for (QChar& c : display)
        if (!c.isLetterOrNumber()) c = u'_';
    return display;
}

} // namespace

QString TSingleInstance::DefaultServerPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + QStringLiteral("/huespotter-%1-%2").arg(getuid()).arg(DisplayKey());
}

TSingleInstance::TSingleInstance(QString serverPath) : ServerPath(std::move(serverPath)) {
    connect(&Server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = Server.nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
            emit RaiseRequested();
        }
    });
}

bool TSingleInstance::AskRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(ServerPath);
    if (!socket.waitForConnected(AnswerTimeoutMs)) return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(AnswerTimeoutMs);
    return true;
}

bool TSingleInstance::Claim() {
    // The lock makes look-up and listening one step, so two simultaneous starts leave one copy.
    QLockFile lock(ServerPath + QStringLiteral(".lock"));
    lock.lock();
    if (AskRunningCopy()) return false;
    QLocalServer::removeServer(ServerPath); // a socket left behind by a copy that crashed
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server.listen(ServerPath))
        std::fprintf(stderr, "huespotter: cannot guard against a second copy: %s\n",
                     qPrintable(Server.errorString()));
    return true;
}
