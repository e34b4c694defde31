// SPDX-License-Identifier: MIT
#include "SingleInstance.h"

#include "Desktop.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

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

// The display number of "N" or "N.S" as the X library reads them (strtoul each), or none.
std::optional<int> XDisplayNumber(const QByteArray& text) {
    const char* start = text.constData();
    char* end = nullptr;
    const unsigned long display = std::strtoul(start, &end, 10);
    if (end == start) return std::nullopt;
    if (*end == '.') {
        const char* screen = end + 1;
        std::strtoul(screen, &end, 10);
        if (end == screen) return std::nullopt;
    }
    if (*end != '\0') return std::nullopt;
    return int(display);
}

bool IsTcpProtocol(const QString& protocol) {
    return protocol == u"tcp" || protocol == u"inet" || protocol == u"inet6";
}

// Every spelling the X library takes for one display names one server, "[protocol/]host:N[.S]":
// the protocol "unix", or no protocol with an empty or "unix" host, is the local socket of
// display N (":060", "unix/:60", "unix/unix:60", ":60.0" alike); one copy serves every screen.
// A spelling the library refuses stays as it is.
QString CanonicalXDisplay(const QString& display) {
    const qsizetype slash = display.lastIndexOf(u'/');
    const QString protocol = display.left(std::max<qsizetype>(slash, 0));
    const QString rest = display.mid(slash + 1);
    const qsizetype colon = rest.lastIndexOf(u':');
    const std::optional<int> number =
        colon < 0 ? std::nullopt : XDisplayNumber(rest.mid(colon + 1).toUtf8());
    if (!number) return display;
    const QString host = rest.left(colon);
    const bool localHost = host.isEmpty() || host == u"unix";
    if (protocol == u"unix" || (slash < 0 && localHost)) return u':' + QString::number(*number);
    if ((slash < 0 || IsTcpProtocol(protocol)) && !localHost)
        return host.toLower() + u':' + QString::number(*number);
    return display;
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

TSingleInstance::TSingleInstance(QString serverPath)
    : ServerPath(std::move(serverPath)), Server(MaxWaitingConnections) {
    connect(&Server, &TLocalServer::ConnectionWaiting, this, &TSingleInstance::ServeWaiting);
    Relisten.setInterval(RelistenIntervalMs);
    connect(&Relisten, &QTimer::timeout, this, &TSingleInstance::KeepListening);
}

void TSingleInstance::ServeWaiting() {
    while (Served < MaxServedConnections) {
        TLocalConnection* connection = Server.TakeWaitingConnection();
        if (!connection) return;
        ServeConnection(connection);
    }
}

// Reads one request line; a peer that sends none in time is dropped.
void TSingleInstance::ServeConnection(TLocalConnection* connection) {
    // A child of this object: it then goes after this object's connections, so its end is
    // counted only while the server is there.
    connection->setParent(this);
    ++Served;
    connect(connection, &QObject::destroyed, this, [this] {
        --Served;
        ServeWaiting();
    });
    const auto serve = [this, connection] {
        const std::optional<QByteArray> line = connection->TakeLine(MaxRequestLength);
        if (!line) return;
        connection->Close();
        connection->deleteLater();
        Dispatch(*line);
    };
    connect(connection, &TLocalConnection::Received, this, serve);
    connect(connection, &TLocalConnection::Closed, connection, &QObject::deleteLater);
    QTimer::singleShot(AnswerTimeoutMs, connection, [connection] {
        connection->Close();
        connection->deleteLater();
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
    const std::unique_ptr<TLocalConnection> connection =
        TLocalConnection::ConnectTo(ServerPath, AnswerTimeoutMs);
    if (!connection) return false;
    connection->Send(request, AnswerTimeoutMs);
    return true;
}

bool TSingleInstance::Listen() {
    return Server.Listen(ServerPath);
}

bool TSingleInstance::Claim(TRequest request, const QString& file) {
    // The lock makes look-up and listening one step, so two simultaneous starts leave one copy.
    QLockFile lock(LockPath());
    lock.lock();
    if (AskRunningCopy(RequestLine(request, file))) return false;
    if (!Listen())
        std::fprintf(stderr, "huespotter: cannot guard against a second copy: %s\n",
                     qPrintable(Server.ErrorString()));
    Relisten.start();
    return true;
}

void TSingleInstance::HandOver() {
    Relisten.stop();
    // Locked first: a start in between would find no copy and read what is not yet saved.
    Ending = std::make_unique<QLockFile>(LockPath());
    Ending->lock();
    Server.Close();
}

// The server closes for good when accepting fails (no descriptor left); this copy takes its
// name again once it can, unless another copy has taken it meanwhile.
void TSingleInstance::KeepListening() {
    if (Server.IsListening()) return;
    QLockFile lock(LockPath());
    if (!lock.tryLock(AnswerTimeoutMs)) return;
    if (TLocalConnection::ConnectTo(ServerPath, AnswerTimeoutMs)) return;
    Listen();
}
