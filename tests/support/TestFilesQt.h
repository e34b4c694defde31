// SPDX-License-Identifier: MIT
// The tests' file helpers for paths and bytes held in Qt's types.
#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>

/** The path as the file system names it, byte for byte. */
inline std::filesystem::path FileSystemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

inline std::string ReadBytes(const QString& path) {
    return ReadBytes(FileSystemPath(path));
}

inline void WriteBytes(const QString& path, std::string_view bytes) {
    WriteBytes(FileSystemPath(path), bytes);
}

inline QByteArray ReadFile(const QString& path) {
    return QByteArray::fromStdString(ReadBytes(path));
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    WriteBytes(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
