// SPDX-License-Identifier: MIT
#include "KeptHistory.h"

#include "FileWriting.h"
#include "GUILang.h"
#include "HistoryCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <utility>

namespace {

// A write takes far less; a copy that holds the lock longer has hung, and QLockFile takes over
// the lock of one that died.
constexpr int LockWaitMs = 5000;

QString WithPath(const char* text, const QString& path) {
    QString translated = Language().Translate(QString::fromUtf8(text));
    if (const qsizetype at = translated.indexOf(QLatin1String("%s")); at >= 0)
        translated.replace(at, 2, QDir::toNativeSeparators(path));
    return translated;
}

// The name the n-th set-aside file gets: history.txt.bad, history.txt.1.bad, ...
QString AsideName(const QString& path, int n) {
    return n == 0 ? path + QStringLiteral(".bad") : QStringLiteral("%1.%2.bad").arg(path).arg(n);
}

bool IsTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Moves the file to the first free set-aside name, never over another; the name, or empty.
QString MoveAside(const QString& path) {
    for (int n = 0; n < 100000; ++n) {
        const QString aside = AsideName(path, n);
        if (IsTaken(aside)) continue;
        if (QFile::rename(path, aside)) return aside;
        if (!IsTaken(aside)) return {}; // refused for another reason than the name
    }
    return {};
}

std::vector<TGraphicsColor> Sorted(const THistoryColors& colors) {
    std::vector<TGraphicsColor> sorted(colors.begin(), colors.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

bool Contains(const std::vector<TGraphicsColor>& sorted, TGraphicsColor color) {
    return std::binary_search(sorted.begin(), sorted.end(), color);
}

} // namespace

TKeptHistory::TKeptHistory(QAction* keepHistory, QString file, TKeptHistoryHost host,
                           QObject* parent)
    : QObject(parent), KeepHistory(keepHistory), File_(std::move(file)), Host(std::move(host)) {
    Timer.setSingleShot(true);
    Timer.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, [this] { Host.Guard([this] { WriteAndTell(); }); });
}

bool TKeptHistory::IsOn() const {
    return KeepHistory->isChecked();
}

TKeptHistory::TStamp TKeptHistory::StampNow() const {
    const QFileInfo info(File_);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified()};
}

void TKeptHistory::Load() {
    Seen.emplace();
    QString fault;
    if (std::optional<TLoadedList> list = ReadHistoryFile(File_, fault)) {
        Remember(list->Colors);
        Host.Replace(std::move(*list));
    } else if (!fault.isEmpty() && QFileInfo(File_).isFile()) {
        SetAsideDamaged(fault);
    } else if (!fault.isEmpty()) {
        News << fault; // a FIFO or a device: no write replaces it either
    }
    TellNews();
}

void TKeptHistory::Unchanged() {
    Timer.stop();
    Dirty = false;
}

void TKeptHistory::Changed() noexcept {
    if (!IsOn()) return;
    Dirty = true;
    if (!Timer.isActive()) Timer.start();
}

void TKeptHistory::OptionChanged() {
    if (IsOn()) {
        // What is there now is kept too, not only what changes from here on; what the file
        // held comes in below it.
        Seen.reset();
        SeenStamp.reset();
        Dirty = true;
        WriteAndTell();
    } else {
        Unchanged();
    }
}

bool TKeptHistory::Flush() {
    Timer.stop();
    if (!IsOn() || !Dirty) return true;
    if (Refused && StampNow() == *Refused) return false;
    Refused.reset();
    const bool written = WriteShared();
    if (written) {
        Dirty = false;
        Told = false;
    }
    TellNews();
    return written;
}

bool TKeptHistory::WriteShared() {
    if (!QDir().mkpath(QFileInfo(File_).absolutePath())) return false;
    QLockFile lock(File_ + QStringLiteral(".lock"));
    // A folder that refuses new files still lets the file be written in place, unshared.
    if (!lock.tryLock(LockWaitMs) && lock.error() == QLockFile::LockFailedError) return false;
    if (!MergeFile() || !WriteFile()) return false;
    Timer.stop(); // what the merge added is written already
    return true;
}

// Told once the lock is gone: a message box left open would hold up the other copies' writes.
void TKeptHistory::TellNews() {
    for (const QString& news : std::exchange(News, {}))
        Host.ShowMessage(news);
}

QString TKeptHistory::TakeFailure() {
    if (Told) return {};
    Told = true;
    return QStringLiteral("Unable to create file \"%1\"").arg(File_);
}

void TKeptHistory::WriteAndTell() {
    if (Flush()) return;
    if (const QString failure = TakeFailure(); !failure.isEmpty()) Host.ShowMessage(failure);
}

bool TKeptHistory::MergeFile() {
    if (Seen && SeenStamp && StampNow() == *SeenStamp) return true; // no other writer since
    QString fault;
    std::optional<TLoadedList> file = ReadHistoryFile(File_, fault);
    if (file) AddGained(std::move(*file));
    if (file || fault.isEmpty() || !QFileInfo(File_).isFile()) return true;
    return SetAsideDamaged(fault);
}

void TKeptHistory::AddGained(TLoadedList file) {
    const std::vector<TGraphicsColor> own = Sorted(Host.Colors());
    if (Seen) std::sort(Seen->begin(), Seen->end());
    TLoadedList gained;
    for (const TGraphicsColor color : file.Colors) {
        if (Contains(own, color) || (Seen && Contains(*Seen, color))) continue;
        gained.Colors.push_back(color);
        gained.Comments.SetComment(color, file.Comments.GetComment(color));
    }
    if (gained.Colors.empty()) return;
    const bool firstRead = !Seen;
    Host.Append(std::move(gained));
    // Another copy's picks come in silently; what an earlier session kept is news.
    if (firstRead)
        News << (WithPath("The kept history %s held colours that were not in the "
                          "history; they were added at its end.",
                          File_));
}

bool TKeptHistory::SetAsideDamaged(const QString& fault) {
    Seen.emplace();
    SeenStamp.reset();
    if (const QString aside = MoveAside(File_); !aside.isEmpty()) {
        News << fault + u'\n' + WithPath("It was set aside as %s.", aside);
        return true;
    }
    Refused = StampNow();
    Told = true; // this message is the one the user gets
    News << fault + u'\n' +
                WithPath("It cannot be set aside, so Huespotter does not write the kept "
                         "history over it until %s is moved away.",
                         File_);
    return false;
}

bool TKeptHistory::WriteFile() {
    const THistoryColors& colors = Host.Colors();
    const TComments& comments = Host.Comments();
    const std::string text =
        ColorListText(colors, [&comments](TGraphicsColor c) -> const std::string& {
            return comments.GetComment(c);
        });
    if (WriteFileAtomically(File_, QByteArray::fromStdString(text), true) != TWriteResult::Written)
        return false;
    Remember(colors);
    return true;
}

// Sorted only when another copy wrote in between, not at every write.
void TKeptHistory::Remember(const THistoryColors& colors) {
    Seen.emplace(colors.begin(), colors.end());
    SeenStamp = StampNow();
}
