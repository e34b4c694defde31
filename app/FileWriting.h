// SPDX-License-Identifier: MIT
#pragma once

#include "ColorList.h"

#include <QByteArray>
#include <QString>

enum class TWriteResult { Written, FolderNotCreated, FileNotWritten, TooLarge };

/**
 * Writes the bytes so that the file is either the complete new one or untouched: they go to a
 * temporary file beside it, which replaces the old file only once everything is on disk.
 * With `createFolder`, a missing folder is made first. Anything but a regular file in the
 * path's place (a folder, a FIFO, a device) is left alone and reported as not written. Only
 * where the folder refuses the temporary file and the file itself may be written is it
 * written in place, without that guarantee. Bytes beyond `limit`, the most the program reads
 * back, are refused before anything is touched: a file it writes must open again.
 */
TWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes, bool createFolder,
                                 qint64 limit = ColorListSizeLimit);

/** Why there is no file to read at the path (nothing there, or a folder); empty if there is. */
QString NoFileReason(const QString& path);

/** A whole file's bytes, or why they could not be read. */
struct TFileRead {
    enum TStatus { Read, Missing, NotRegular, TooLarge, OutOfMemory, Unreadable };
    TStatus Status = Missing;
    QByteArray Bytes;
    /** What went wrong, for a missing or unreadable file. */
    QString Error;
};

/**
 * Reads a regular file whole, one of at most `limit` bytes. No file, or a folder, is Missing;
 * anything else that is not a regular file (a FIFO or a device would block or never end) is
 * NotRegular, unopened; a file over the limit is TooLarge (refused before a byte is read), one
 * that does not fit into memory OutOfMemory, one that cannot be opened or read Unreadable. The
 * limit by default: that of a colour list or palette.
 */
TFileRead ReadWholeFile(const QString& path, qint64 limit = ColorListSizeLimit);

/**
 * The catalogue's text for the English one, with the file's path in place of its "%s" and the
 * bound in MiB in place of its "%d".
 */
QString FileMessage(const char* english, const QString& path, qint64 limit = ColorListSizeLimit);

/** What the user is told when a file is refused for what it is, not for what it holds. */
QString UnreadFileMessage(TFileRead::TStatus status, const QString& path,
                          qint64 limit = ColorListSizeLimit);

/** What the user is told when the bytes to write are more than the program reads back. */
QString TooLargeToWriteMessage(const QString& path, qint64 limit = ColorListSizeLimit);
