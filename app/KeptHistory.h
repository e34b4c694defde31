// SPDX-License-Identifier: MIT
// The history kept between sessions: read as the window opens, written a moment after each
// change and as it closes, and shared with the other copies of the program that keep it.
#pragma once

#include "ColorList.h"
#include "GUITypes.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

class QAction;

/** A history as a file holds it: its colours, newest first, and their comments. */
struct TLoadedList {
    THistoryColors Colors;
    TComments Comments;
    /** Names of repeated colours left out, each colour keeping its first one. */
    std::size_t MergedNames = 0;
};

/** What the kept history needs of the history it keeps. */
struct TKeptHistoryHost {
    /** The history's colours now, newest first. */
    std::function<const THistoryColors&()> Colors;
    /** Their comments. */
    std::function<const TComments&()> Comments;
    /** Puts the list in place of the history and its comments. */
    std::function<void(TLoadedList)> Replace;
    /** Adds the list below the history, with the comments of colours that have none yet. */
    std::function<void(TLoadedList)> Append;
    /** Shows a message. */
    std::function<void(const QString&)> ShowMessage;
    /** Runs a handler, showing what it raises instead of letting it cross Qt's code. */
    std::function<void(const std::function<void()>&)> Guard;
};

/**
 * Every write reads the file first, under a lock file, and adds what it gained since this copy
 * last read or wrote it below the history: two copies never take each other's picks away.
 */
class TKeptHistory : public QObject {
public:
    /** The action says whether the history is kept; `file` is where. */
    TKeptHistory(QAction* keepHistory, QString file, TKeptHistoryHost host, QObject* parent);

    /** Whether the history is kept. */
    bool IsOn() const;
    /** Puts the kept file in place of the history; a damaged one is set aside. */
    void Load();
    /** What the history holds now is no change to write (it was just read). */
    void Unchanged();
    /** The history changed: it is written a moment later, at most once a second. */
    void Changed() noexcept;
    /** The option was turned on or off. */
    void OptionChanged();
    /** Writes now if the history changed since it was last written; false when it could not. */
    bool Flush();
    /** Why the last Flush failed, once: empty when the user was told before, or it did not. */
    QString TakeFailure();

private:
    /** What tells one state of the file from another without reading it. */
    struct TStamp {
        qint64 Size = -1;
        QDateTime Modified;
        bool operator==(const TStamp&) const = default;
    };

    TStamp StampNow() const;
    /** Flush, saying once when writes begin to fail. */
    void WriteAndTell();
    /** Reads, merges and writes the file under its lock. */
    bool WriteShared();
    void TellNews();
    /** Adds what the file gained; false when it is damaged and could not be set aside. */
    bool MergeFile();
    void AddGained(TLoadedList file);
    /** Sets the damaged file aside and says where; false when it could not be moved. */
    bool SetAsideDamaged(const QString& fault);
    bool WriteFile();
    void Remember(const THistoryColors& colors);

    QAction* KeepHistory;
    QString File_;
    TKeptHistoryHost Host;
    QTimer Timer;       // coalesces the writes
    bool Dirty = false; // changed since the file was last written or read
    bool Told = false;  // the last write failed and the user was told
    QStringList News;   // what the user is told once the file is let go
    // A damaged file that could not be set aside, as it was then: it is never written over.
    std::optional<TStamp> Refused;
    // The colours of the file as this copy last read or wrote it; none before the first read,
    // when all the file holds is new here.
    std::optional<std::vector<TGraphicsColor>> Seen;
    std::optional<TStamp> SeenStamp;
};
