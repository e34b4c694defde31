// SPDX-License-Identifier: MIT
#include "FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The new file replaces whatever has the name: a FIFO or a device there (think /dev/null under
// root) would be swapped for a regular file, so only regular files are written over.
bool MayReplace(const QString& path) {
    const QFileInfo existing(path);
    return !existing.exists() || existing.isFile();
}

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

TFileRead ReadWholeFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {TFileRead::Missing, {}, QStringLiteral("there is no such file")};
    if (!info.isFile()) return {TFileRead::Unreadable, {}, QStringLiteral("it is no regular file")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {TFileRead::Unreadable, {}, file.errorString()};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {TFileRead::Unreadable, {}, file.errorString()};
    return {TFileRead::Read, std::move(bytes), {}};
}
