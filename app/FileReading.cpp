// SPDX-License-Identifier: MIT
#include "FileReading.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

namespace {

constexpr qint64 ChunkSize = 1 << 20;

} // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > limit) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    try {
        QByteArray bytes;
        bytes.reserve(info.size());
        // To the end, not to the size measured: the file may have grown since. One byte beyond
        // the limit is enough to refuse it.
        while (bytes.size() <= limit) {
            const QByteArray chunk = file.read(std::min(ChunkSize, limit + 1 - bytes.size()));
            if (chunk.isEmpty()) break;
            bytes += chunk;
        }
        if (file.error() != QFileDevice::NoError || bytes.size() > limit) return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
