// SPDX-License-Identifier: MIT
// The program's version as its platform keeps it; CMake picks the implementation file.
#pragma once

#include <QString>

/** Major, minor and patch, dotted: from the program file's version resource on Windows. */
QString ProgramVersion();
