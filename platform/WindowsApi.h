// SPDX-License-Identifier: MIT
// <windows.h> for the program's Windows files: it declares a MulDiv of its own, as a C function,
// which would collide with the one of OS.h; here the system's goes by another name.
#pragma once

#define MulDiv SystemMulDiv
#include <windows.h>
#undef MulDiv
