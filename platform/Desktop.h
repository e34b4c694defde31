// SPDX-License-Identifier: MIT
// What the program asks of the desktop it runs on, one implementation file per platform
// (DesktopLinux.cpp, DesktopWin.cpp); this folder's CMake file picks the file.
#pragma once

#include <QString>
#include <cstdio>
#include <optional>

class QWidget;

/** The per-user folder that holds the program's folder of settings: $XDG_CONFIG_HOME or
 * ~/.config; the local application data on Windows. */
QString UserConfigHome();

/** The per-user folder that holds the program's folder of data (the kept history):
 * $XDG_DATA_HOME or ~/.local/share; the local application data on Windows. */
QString UserDataHome();

/**
 * The text with each path the program reaches through a descriptor of a folder (one whose name
 * is no UTF-8) shown by the folder's name, as near as text can show it. No effect elsewhere.
 */
QString ShownPaths(const QString& text);

/** The folder the file dialogs start in: Documents on Windows, where the working folder is the
 * program's; the working folder elsewhere. */
QString FileDialogStartFolder();

/** The line break of the platform's text files, for the settings file. */
const char* NativeLineBreak();

/** The streams the commands write to. */
struct TStandardStreams {
    std::FILE* Out;
    std::FILE* Err;
};

/**
 * Lets the commands print in the console they were typed in (a Windows program of the window
 * kind has no standard streams there), in UTF-8 while the program runs; the streams to write
 * to. Streams that lead somewhere already stay as they are; on Linux, always.
 */
TStandardStreams UseParentConsole();

/** Gives the console back, with its code page as it was, so that a Ctrl+C there cannot end the
 * window. */
void LeaveParentConsole();

/** True when the file lies on a removable drive. */
bool IsOnRemovableMedium(const QString& path);

/** A key of the user that tells their copy of the program from other users' copies. */
QString UserKey();

/**
 * From here on, a report of the toolkit's made after the X server went away ends the program
 * with one line of its own and the exit status: the toolkit and the X library would each report
 * the loss in their words, one after the other, as their threads happen to notice it. No effect
 * elsewhere.
 */
void EndInOneLineWhenTheDisplayIsLost(int exitStatus);

/**
 * The program that opens an address in the default browser and tells by its exit status
 * whether a browser took it; empty where the system's own call tells that (Windows).
 */
QString AddressOpener();

/** Lets the running copy take the foreground when this start asks it to come forward. */
void AllowRunningCopyToComeForward();

/**
 * Asks the close question (OK, Cancel) in the shell's own box, which keeps a ticked
 * do-not-ask-again box itself (Windows); true: OK. Nothing where the shell has no such box.
 */
std::optional<bool> AskCloseQuestionInShell(QWidget* owner, const QString& text);

/** Bytes pass the stream unchanged: Windows would turn LF into CR LF and end input at Ctrl+Z. */
void UseBinaryMode(std::FILE* stream);
