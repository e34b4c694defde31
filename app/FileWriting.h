// SPDX-License-Identifier: MIT
#pragma once

#include "ColorList.h"

#include <QByteArray>
#include <QString>

enum class TWriteResult { Written, FolderNotCreated, FileNotWritten };

/**
 * Writes the bytes so that the file is either the complete new one or untouched: they go to a
 * temporary file beside it, which replaces the old file only once everything is on disk.
 * With `createFolder`, a missing folder is made first. Anything but a regular file in the
 * path's place (a folder, a FIFO, a device) is left alone and reported as not written. Only
 * where the folder refuses the temporary file and the file itself may be written is it
 * written in place, without that guarantee.
 */
TWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes, bool createFolder);

/** Why there is no file to read at the path (nothing there, or a folder); empty if there is. */
QString NoFileReason(const QString& path);

/** A whole file's bytes, or why they could not be read. */
struct TFileRead {
    enum TStatus { Read, Missing, Unreadable };
    TStatus Status = Missing;
    QByteArray Bytes;
    /** What went wrong, for a missing or unreadable file. */
    QString Error;
};

/**
 * Reads a regular file whole, one of at most `limit` bytes. No file, or a folder, is Missing;
 * anything else that is not a regular file (a FIFO or a device would block or never end) is
 * Unreadable, unopened, and so is a file over the limit (refused before a byte is read) and one
 * that does not fit into memory. The limit by default: that of a colour list or palette.
 */
TFileRead ReadWholeFile(const QString& path, qint64 limit = ColorListSizeLimit);
