// SPDX-License-Identifier: MIT
#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>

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
    void ServeConnection(QLocalSocket* socket);
    void Dispatch(const QByteArray& line);

    QString ServerPath;
    QLocalServer Server;
    QTimer Relisten;
    int Served = 0; // connections being read
};
