// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

/**
 * SIGTERM, SIGINT and SIGHUP (logout, a closed terminal) as a Qt signal from the event loop,
 * so that the program can end in order. A signal ignored at start (nohup) stays ignored; after
 * the first one arrives the others are ignored until this object goes, once the end is done.
 */
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    TTerminationSignals();
    ~TTerminationSignals() override;

signals:
    void Received();

private:
    void Arrived();

    std::unique_ptr<QSocketNotifier> Notifier;
};
