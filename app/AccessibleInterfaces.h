// SPDX-License-Identifier: MIT
#pragma once

/**
 * Has Qt describe the program's own controls to screen readers as what they are: the history
 * as a list of its rows, the mixer's scroll bars as sliders, the painted surfaces as pictures,
 * its own windows as windows.
 * Once per process; later calls change nothing.
 */
void InstallAccessibleInterfaces();
