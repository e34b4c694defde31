// SPDX-License-Identifier: MIT
#include "SingleInstance.h"

#include "Desktop.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int AnswerTimeoutMs = 2000;
// Longer than any request line, an "open" with the longest path percent-encoded included; a peer
// that sends more is not one of ours.
constexpr qint64 MaxRequestLength = 3 * 4096 + 64;
// Connections read at once, and accepted to wait for that: strangers on the socket can make the
// program hold no more (the server stops accepting while its queue is full), far from running
// out of descriptors.
constexpr int MaxServedConnections = 8;
constexpr int MaxWaitingConnections = 8;
// How soon a listening socket that closed (accepting failed) is opened again.
constexpr int RelistenIntervalMs = 1000;

constexpr QByteArrayView OpenRequest = "open ";

// One line; a file name may hold any byte but NUL, a line break too, hence the encoding.
QByteArray RequestLine(TSingleInstance::TRequest request, const QString& file = {}) {
    switch (request) {
    case TSingleInstance::rqPick:
        return "pick\n";
    case TSingleInstance::rqOpen:
        return OpenRequest.toByteArray() + file.toUtf8().toPercentEncoding() + '\n';
    case TSingleInstance::rqRaise:
        break;
    }
    return "raise\n";
}

// ":0", ":0.0" and "unix:0" reach one server: the host part stays only where it names
// another way in, and the screen number goes (one copy serves every screen of a display).
QString CanonicalXDisplay(const QString& display) {
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0) return display;
    const QString host = display.left(colon);
    const QString number = display.mid(colon + 1).section(u'.', 0, 0);
    return (host == QStringLiteral("unix") ? QString() : host) + u':' + number;
}

QString DisplayKey() {
    QString display = CanonicalXDisplay(qEnvironmentVariable("DISPLAY"));
    if (display.isEmpty()) display = qEnvironmentVariable("WAYLAND_DISPLAY");
    for (QChar& c : display)
        if (!c.isLetterOrNumber()) c = u'_';
    return display;
}

} // namespace

QString TSingleInstance::DefaultServerPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder of the user's own, a folder in their home, never a shared one
    // where another user could place the socket first.
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
              QStringLiteral("/huespotter");
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    }
    return dir + QStringLiteral("/huespotter-%1-%2").arg(UserKey()).arg(DisplayKey());
}

TSingleInstance::TSingleInstance(QString serverPath) : ServerPath(std::move(serverPath)) {
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    Server.setMaxPendingConnections(MaxWaitingConnections);
    connect(&Server, &QLocalServer::newConnection, this, &TSingleInstance::ServeWaiting);
    Relisten.setInterval(RelistenIntervalMs);
    connect(&Relisten, &QTimer::timeout, this, &TSingleInstance::KeepListening);
}

void TSingleInstance::ServeWaiting() {
    while (Served < MaxServedConnections) {
        QLocalSocket* socket = Server.nextPendingConnection();
        if (!socket) return;
        ServeConnection(socket);
    }
}

// Reads one request line; a peer that sends none in time is dropped.
void TSingleInstance::ServeConnection(QLocalSocket* socket) {
    // A child of this object, not of the server: it then goes after this object's connections,
    // so its end is counted only while the server is there.
    socket->setParent(this);
    ++Served;
    connect(socket, &QObject::destroyed, this, [this] {
        --Served;
        ServeWaiting();
    });
    const auto serve = [this, socket] {
        if (!socket->canReadLine() && socket->bytesAvailable() < MaxRequestLength) return;
        const QByteArray line = socket->readLine(MaxRequestLength + 1);
        socket->disconnectFromServer();
        socket->deleteLater();
        Dispatch(line);
    };
    connect(socket, &QLocalSocket::readyRead, this, serve);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(AnswerTimeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    serve();
}

void TSingleInstance::Dispatch(const QByteArray& line) {
    if (line == RequestLine(rqRaise)) emit RaiseRequested();
    if (line == RequestLine(rqPick)) emit PickRequested();
    if (line.startsWith(OpenRequest) && line.endsWith('\n'))
        emit OpenRequested(QString::fromUtf8(QByteArray::fromPercentEncoding(
            line.sliced(OpenRequest.size(), line.size() - OpenRequest.size() - 1))));
}

bool TSingleInstance::AskRunningCopy(const QByteArray& request) {
    AllowRunningCopyToComeForward();
    QLocalSocket socket;
    socket.connectToServer(ServerPath);
    if (!socket.waitForConnected(AnswerTimeoutMs)) return false;
    socket.write(request);
    socket.waitForBytesWritten(AnswerTimeoutMs);
    return true;
}

bool TSingleInstance::Listen() {
    QLocalServer::removeServer(ServerPath); // a socket left behind by a copy that crashed
    return Server.listen(ServerPath);
}

bool TSingleInstance::Claim(TRequest request, const QString& file) {
    // The lock makes look-up and listening one step, so two simultaneous starts leave one copy.
    QLockFile lock(ServerPath + QStringLiteral(".lock"));
    lock.lock();
    if (AskRunningCopy(RequestLine(request, file))) return false;
    if (!Listen())
        std::fprintf(stderr, "huespotter: cannot guard against a second copy: %s\n",
                     qPrintable(Server.errorString()));
    Relisten.start();
    return true;
}

// The server closes for good when accepting fails (no descriptor left); this copy takes its
// name again once it can, unless another copy has taken it meanwhile.
void TSingleInstance::KeepListening() {
    if (Server.isListening()) return;
    QLockFile lock(ServerPath + QStringLiteral(".lock"));
    if (!lock.tryLock(AnswerTimeoutMs)) return;
    QLocalSocket probe;
    probe.connectToServer(ServerPath);
    if (probe.waitForConnected(AnswerTimeoutMs)) return;
    Listen();
}
