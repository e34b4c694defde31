// SPDX-License-Identifier: MIT
#include "FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <new>

namespace {

// The new file replaces whatever has the name: a FIFO or a device there (think /dev/null under
// root) would be swapped for a regular file, so only regular files are written over.
bool MayReplace(const QString& path) {
    const QFileInfo existing(path);
    return !existing.exists() || existing.isFile();
}

constexpr qint64 ReadChunkSize = 1 << 20;

} // namespace

TWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes, bool createFolder) {
    if (createFolder && !QDir().mkpath(QFileInfo(path).absolutePath()))
        return TWriteResult::FolderNotCreated;
    if (!MayReplace(path)) return TWriteResult::FileNotWritten;
    QSaveFile file(path);
    // A folder that refuses new files may still hold a file the user may write: it is then
    // written in place. This one case cannot be atomic; a failure halfway leaves it cut short.
    file.setDirectWriteFallback(true);
    // The explicit flush: commit() closes the file and ignores a failing flush of what is still
    // buffered (a full disk), then puts the short file in the old one's place. Without a
    // commit, the temporary file goes and the old one stays.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                         file.flush() && file.commit();
    return written ? TWriteResult::Written : TWriteResult::FileNotWritten;
}

QString NoFileReason(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("there is no such file");
    if (info.isDir()) return QStringLiteral("it is a folder, not a file");
    return {};
}

TFileRead ReadWholeFile(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    if (const QString reason = NoFileReason(path); !reason.isEmpty())
        return {TFileRead::Missing, {}, reason};
    if (!info.isFile()) return {TFileRead::Unreadable, {}, QStringLiteral("it is no regular file")};
    const QString tooLarge = QStringLiteral("it is larger than %1 MiB").arg(limit >> 20);
    if (info.size() > limit) return {TFileRead::Unreadable, {}, tooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {TFileRead::Unreadable, {}, file.errorString()};
    try {
        QByteArray bytes;
        bytes.reserve(info.size());
        // To the end, not to the size measured: the file may have grown since. One byte beyond
        // the limit is enough to refuse it.
        while (bytes.size() <= limit) {
            const QByteArray chunk = file.read(std::min(ReadChunkSize, limit + 1 - bytes.size()));
            if (chunk.isEmpty()) break;
            bytes += chunk;
        }
        if (file.error() != QFileDevice::NoError)
            return {TFileRead::Unreadable, {}, file.errorString()};
        if (bytes.size() > limit) return {TFileRead::Unreadable, {}, tooLarge};
        return {TFileRead::Read, std::move(bytes), {}};
    } catch (const std::bad_alloc&) {
        return {TFileRead::Unreadable, {}, QStringLiteral("it does not fit into memory")};
    }
}
