// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class TLocalConnectionPrivate;
class TLocalServerPrivate;

/**
 * One connection on a local socket that only this user can reach (a Unix socket, a named pipe
 * on Windows): a listening server's end, or a client's. Closed when it goes.
 */
class TLocalConnection : public QObject {
    Q_OBJECT
public:
    ~TLocalConnection() override;

    /** Connects to the server at path, waiting up to timeoutMs; null when none answers. */
    static std::unique_ptr<TLocalConnection> ConnectTo(const QString& path, int timeoutMs);

    /** Writes all of data, waiting up to timeoutMs; false when not all of it went. */
    bool Send(const QByteArray& data, int timeoutMs);
    /**
     * The first line received, its line end included, or the first maxLength bytes when they hold
     * none; nothing while neither has arrived. What it gives is taken from what was received.
     */
    std::optional<QByteArray> TakeLine(qsizetype maxLength);
    /** Closes the connection at once; no signal follows. */
    void Close();

signals:
    /** More was received. */
    void Received();
    /** The peer closed its end, or the connection failed. */
    void Closed();

private:
    friend class TLocalServer;
    friend class TLocalServerPrivate;
    explicit TLocalConnection(std::unique_ptr<TLocalConnectionPrivate> impl);

    std::unique_ptr<TLocalConnectionPrivate> Impl;
};

/**
 * A local socket that this user's later starts connect to. It accepts while fewer than
 * maxWaiting connections wait to be taken, and closes for good when accepting fails (no
 * descriptor left).
 */
class TLocalServer : public QObject {
    Q_OBJECT
public:
    explicit TLocalServer(int maxWaiting);
    ~TLocalServer() override;

    /** Listens at path, in place of a socket that a copy which crashed left there. */
    bool Listen(const QString& path);
    void Close();
    bool IsListening() const;
    /** Why the last Listen failed, or why the server closed. */
    QString ErrorString() const;
    /** The next connection waiting, to be owned by the caller; null when none waits. */
    TLocalConnection* TakeWaitingConnection();

signals:
    /** A connection waits to be taken. */
    void ConnectionWaiting();

private:
    std::unique_ptr<TLocalServerPrivate> Impl;
};
