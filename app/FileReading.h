// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

/**
 * The whole of a regular file of at most `limit` bytes. Nothing when it is anything else (a
 * FIFO would wait for a writer forever, a device might never end), cannot be read, is larger
 * (refused before a byte is read) or does not fit into memory.
 */
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 limit);
