// SPDX-License-Identifier: MIT
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

/**
 * One running copy per user and display. The first copy listens on a local socket; a later
 * start connects to it, asks it to come forward and ends.
 */
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    /** The socket path for this user and display. */
    static QString DefaultServerPath();

    explicit TSingleInstance(QString serverPath = DefaultServerPath());

    /** True when this copy is now the running one; false when another copy was asked forward. */
    bool Claim();

signals:
    /** Another start asked this copy to restore and raise its window. */
    void RaiseRequested();

private:
    bool AskRunningCopy();

    QString ServerPath;
    QLocalServer Server;
};
