// SPDX-License-Identifier: MIT
#pragma once

#include "LocalChannel.h"

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

/**
 * One running copy per user and display. The first copy listens on a local socket; a later
 * start connects to it, asks it to come forward and ends.
 */
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    /** The socket path for this user and display. */
    static QString DefaultServerPath();

    /** What a later start asks of the running copy. */
    enum TRequest { rqRaise, rqPick, rqOpen };

    explicit TSingleInstance(QString serverPath = DefaultServerPath());

    /** True when this copy is now the running one; false when the running copy was asked.
     * rqOpen asks it to open the file, an absolute path. */
    bool Claim(TRequest request = rqRaise, const QString& file = {});
    /**
     * This copy is ending: it answers no more, and a later start waits until it has gone (and
     * has saved what it keeps), then runs as the only copy.
     */
    void HandOver();

signals:
    /** Another start asked this copy to restore and raise its window. */
    void RaiseRequested();
    /** Another start asked this copy to pick as its hotkey does. */
    void PickRequested();
    /** Another start asked this copy to open the file (an absolute path) into its history. */
    void OpenRequested(const QString& file);

private:
    bool AskRunningCopy(const QByteArray& request);
    bool Listen();
    void KeepListening();
    void ServeWaiting();
    void ServeConnection(TLocalConnection* connection);
    void Dispatch(const QByteArray& line);

    QString LockPath() const { return ServerPath + QStringLiteral(".lock"); }

    QString ServerPath;
    TLocalServer Server;
    std::unique_ptr<QLockFile> Ending; // held from the hand-over until this copy has gone
    QTimer Relisten;
    int Served = 0; // connections being read
};
