// SPDX-License-Identifier: MIT
#include "FileWriting.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

TWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes, bool createFolder) {
    if (createFolder && !QDir().mkpath(QFileInfo(path).absolutePath()))
        return TWriteResult::FolderNotCreated;
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    return written ? TWriteResult::Written : TWriteResult::FileNotWritten;
}
