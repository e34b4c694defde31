// SPDX-License-Identifier: MIT
// Named pipes through Qt's local sockets, which speak them with overlapped I/O.
#include "LocalChannel.h"

#include <QLocalServer>
#include <QLocalSocket>

// Each TLocalConnection wraps one QLocalSocket and passes its signals on, whether ConnectTo opened
// it or TakeWaitingConnection took it from the server's queue. Received bytes stay in the socket's
// own buffer until TakeLine removes them. The server side leaves queueing to a QLocalServer, whose
// newConnection goes out as ConnectionWaiting.
class TLocalConnectionPrivate {
public:
    explicit TLocalConnectionPrivate(QLocalSocket* socket) : Socket(socket) {}

    std::unique_ptr<QLocalSocket> Socket;
};

TLocalConnection::TLocalConnection(std::unique_ptr<TLocalConnectionPrivate> impl)
    : Impl(std::move(impl)) {
    QLocalSocket* socket = this->Impl->Socket.get();
    connect(socket, &QLocalSocket::readyRead, this, &TLocalConnection::Received);
    connect(socket, &QLocalSocket::disconnected, this, &TLocalConnection::Closed);
}

TLocalConnection::~TLocalConnection() {
    Close();
}

std::unique_ptr<TLocalConnection> TLocalConnection::ConnectTo(const QString& path, int timeoutMs) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (!socket->waitForConnected(timeoutMs)) return nullptr;
    return std::unique_ptr<TLocalConnection>(
        new TLocalConnection(std::make_unique<TLocalConnectionPrivate>(socket.release())));
}

bool TLocalConnection::Send(const QByteArray& data, int timeoutMs) {
    if (Impl->Socket->write(data) != data.size()) return false;
    // write may leave bytes queued in the socket; waiting here sends them without the event loop.
    while (Impl->Socket->bytesToWrite() > 0)
        if (!Impl->Socket->waitForBytesWritten(timeoutMs)) return false;
    return true;
}

std::optional<QByteArray> TLocalConnection::TakeLine(qsizetype maxLength) {
    QLocalSocket& socket = *Impl->Socket;
    // With maxLength 8, five bytes without a line end give nothing yet, but eight are handed out
    // as they are, so an overlong line is not waited for.
    if (!socket.canReadLine() && socket.bytesAvailable() < maxLength) return std::nullopt;
    // readLine stops a byte short of the size it is given.
    return socket.readLine(maxLength + 1);
}

void TLocalConnection::Close() {
    // Must come before abort, whose disconnected signal would otherwise go out as Closed, even
    // from the destructor.
    Impl->Socket->disconnect(this);
    Impl->Socket->abort();
}

class TLocalServerPrivate {
public:
    QLocalServer Server;
};

TLocalServer::TLocalServer(int maxWaiting) : Impl(std::make_unique<TLocalServerPrivate>()) {
    // Must be set before Listen, as the access rights are given to the pipe when it is created.
    Impl->Server.setSocketOptions(QLocalServer::UserAccessOption);
    Impl->Server.setMaxPendingConnections(maxWaiting);
    connect(&Impl->Server, &QLocalServer::newConnection, this, &TLocalServer::ConnectionWaiting);
}

TLocalServer::~TLocalServer() = default;

bool TLocalServer::Listen(const QString& path) {
    QLocalServer::removeServer(path);
    return Impl->Server.listen(path);
}

void TLocalServer::Close() {
    Impl->Server.close();
}

bool TLocalServer::IsListening() const {
    return Impl->Server.isListening();
}

QString TLocalServer::ErrorString() const {
    return Impl->Server.errorString();
}

TLocalConnection* TLocalServer::TakeWaitingConnection() {
    QLocalSocket* socket = Impl->Server.nextPendingConnection();
    if (!socket) return nullptr;
    // The connection owns the socket from here, not the server.
    socket->setParent(nullptr);
    // Signals are forwarded only from here on: data the socket announced while it was queued
    // brings no Received, but TakeLine finds it.
    return new TLocalConnection(std::make_unique<TLocalConnectionPrivate>(socket));
}
