// SPDX-License-Identifier: MIT
// Unix sockets over the event loop's socket notifiers: the few calls the single-instance guard
// needs, without Qt's network library and what it loads at every start.
#include "LocalChannel.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// Starts waiting to connect as the kernel's queue allows; Qt's server took 50 too.
constexpr int ListenBacklog = 50;
// How often a connection refused for a full queue is tried again until its time is up.
constexpr int ConnectRetryMs = 10;
// Read per call; a request line is far shorter.
constexpr qsizetype ReadChunk = 4096;

QString SystemError(const char* call, int error = errno) {
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(std::strerror(error)));
}

std::optional<sockaddr_un> AddressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return address;
}

int NewSocket() {
    return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

int MillisecondsLeft(TClock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
    return int(std::max<long long>(left.count(), 0));
}

// Waits until fd is ready for events or the deadline passes; false at the deadline or on error.
bool WaitFor(int fd, short events, TClock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready > 0) return (entry.revents & (POLLERR | POLLNVAL)) == 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// Each notifier lives as long as its owner and is only switched off, also from within its own
// signal, where it could not be deleted.
void Watch(QSocketNotifier& notifier, int fd) {
    notifier.setSocket(fd);
    notifier.setEnabled(true);
}

} // namespace

class TLocalConnectionPrivate {
public:
    explicit TLocalConnectionPrivate(int fd) : Fd(fd) {}
    ~TLocalConnectionPrivate() { Close(); }

    void Close() {
        Notifier.setEnabled(false);
        if (Fd >= 0) close(Fd);
        Fd = -1;
    }

    // Reads a chunk of what has arrived, one a wake-up so that a peer that keeps sending is
    // read as fast as it is served; false when the peer is gone.
    bool ReadSome() {
        char chunk[ReadChunk];
        ssize_t n;
        do
            n = recv(Fd, chunk, sizeof chunk, 0);
        while (n < 0 && errno == EINTR);
        if (n > 0) Buffer.append(chunk, n);
        return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }

    int Fd;
    QByteArray Buffer;
    QSocketNotifier Notifier{QSocketNotifier::Read};
};

TLocalConnection::TLocalConnection(std::unique_ptr<TLocalConnectionPrivate> impl)
    : Impl(std::move(impl)) {}

TLocalConnection::~TLocalConnection() = default;

std::unique_ptr<TLocalConnection> TLocalConnection::ConnectTo(const QString& path, int timeoutMs) {
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address) return nullptr;
    const int fd = NewSocket();
    if (fd < 0) return nullptr;
    auto connection = std::unique_ptr<TLocalConnection>(
        new TLocalConnection(std::make_unique<TLocalConnectionPrivate>(fd)));
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0)
            return connection;
        // A full queue of a busy server; anything else means no server.
        if (errno != EAGAIN && errno != EINTR) return nullptr;
        if (MillisecondsLeft(deadline) == 0) return nullptr;
        poll(nullptr, 0, std::min(ConnectRetryMs, MillisecondsLeft(deadline)));
    }
}

bool TLocalConnection::Send(const QByteArray& data, int timeoutMs) {
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    qsizetype sent = 0;
    while (Impl->Fd >= 0 && sent < data.size()) {
        const ssize_t n =
            send(Impl->Fd, data.constData() + sent, std::size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            WaitFor(Impl->Fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return sent == data.size();
}

std::optional<QByteArray> TLocalConnection::TakeLine(qsizetype maxLength) {
    const qsizetype end = Impl->Buffer.left(maxLength).indexOf('\n');
    if (end < 0 && Impl->Buffer.size() < maxLength) return std::nullopt;
    const qsizetype length = end < 0 ? maxLength : end + 1;
    QByteArray line = Impl->Buffer.left(length);
    Impl->Buffer.remove(0, length);
    return line;
}

void TLocalConnection::Close() {
    Impl->Close();
}

class TLocalServerPrivate {
public:
    explicit TLocalServerPrivate(TLocalServer& server, int maxWaiting)
        : Server(server), MaxWaiting(maxWaiting) {
        QObject::connect(&Notifier, &QSocketNotifier::activated, &Server,
                         [this] { AcceptWaiting(); });
    }
    ~TLocalServerPrivate() { Close(); }

    // The socket's name goes with it, as a later start then finds no copy without trying.
    void Close() {
        Notifier.setEnabled(false);
        if (Fd >= 0) close(Fd);
        Fd = -1;
        if (!Path.isEmpty()) QFile::remove(Path);
        Path.clear();
        for (TLocalConnection* connection : Waiting)
            delete connection;
        Waiting.clear();
    }

    // Binds in a fresh folder of this user's alone and moves the socket into place, so that it
    // is never reachable with wider rights than its own, not even for a moment.
    bool Bind(const QString& path) {
        QTemporaryDir folder(path + QStringLiteral("-XXXXXX"));
        if (!folder.isValid()) return Fail("mkdtemp", folder.errorString());
        const QString inside = folder.filePath(QStringLiteral("s"));
        const std::optional<sockaddr_un> address = AddressOf(inside);
        if (!address || !AddressOf(path))
            return Fail("bind", QStringLiteral("the path is too long"));
        if (bind(Fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
            return Fail(SystemError("bind"));
        if (chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0) return Fail(SystemError("chmod"));
        if (rename(address->sun_path, QFile::encodeName(path).constData()) != 0)
            return Fail(SystemError("rename"));
        return true;
    }

    bool Fail(const char* call, const QString& why) {
        return Fail(QStringLiteral("%1: %2").arg(QLatin1String(call), why));
    }
    bool Fail(const QString& message) {
        Error = message;
        Close();
        return false;
    }

    bool Listen(const QString& path) {
        Close();
        Fd = NewSocket();
        if (Fd < 0) return Fail(SystemError("socket"));
        QFile::remove(path);
        if (!Bind(path)) return false;
        Path = path;
        if (listen(Fd, ListenBacklog) != 0) return Fail(SystemError("listen"));
        Watch(Notifier, Fd);
        return true;
    }

    void AcceptWaiting() {
        while (Fd >= 0 && qsizetype(Waiting.size()) < MaxWaiting) {
            const int fd = accept4(Fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) Fail(SystemError("accept"));
                break;
            }
            Waiting.push_back(Watched(fd));
        }
        // A full queue stops accepting; the kernel's queue holds the rest meanwhile.
        if (Fd >= 0) Notifier.setEnabled(qsizetype(Waiting.size()) < MaxWaiting);
        if (!Waiting.empty()) emit Server.ConnectionWaiting();
    }

    static TLocalConnection* Watched(int fd) {
        auto* connection = new TLocalConnection(std::make_unique<TLocalConnectionPrivate>(fd));
        TLocalConnectionPrivate& d = *connection->Impl;
        Watch(d.Notifier, fd);
        QObject::connect(&d.Notifier, &QSocketNotifier::activated, connection, [connection, &d] {
            const qsizetype before = d.Buffer.size();
            const bool open = d.ReadSome();
            if (d.Buffer.size() > before) emit connection->Received();
            if (open || d.Fd < 0) return;
            d.Close();
            emit connection->Closed();
        });
        return connection;
    }

    TLocalServer& Server;
    const int MaxWaiting;
    int Fd = -1;
    QSocketNotifier Notifier{QSocketNotifier::Read};
    std::deque<TLocalConnection*> Waiting;
    QString Path; // where the socket is bound, while it is
    QString Error;
};

TLocalServer::TLocalServer(int maxWaiting)
    : Impl(std::make_unique<TLocalServerPrivate>(*this, maxWaiting)) {}

TLocalServer::~TLocalServer() = default;

bool TLocalServer::Listen(const QString& path) {
    return Impl->Listen(path);
}

void TLocalServer::Close() {
    Impl->Close();
}

bool TLocalServer::IsListening() const {
    return Impl->Fd >= 0;
}

QString TLocalServer::ErrorString() const {
    return Impl->Error;
}

TLocalConnection* TLocalServer::TakeWaitingConnection() {
    if (Impl->Waiting.empty()) return nullptr;
    TLocalConnection* connection = Impl->Waiting.front();
    Impl->Waiting.pop_front();
    if (Impl->Fd >= 0) Impl->Notifier.setEnabled(true);
    return connection;
}
