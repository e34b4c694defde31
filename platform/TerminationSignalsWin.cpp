// SPDX-License-Identifier: MIT
#include "TerminationSignals.h"

// Windows has no termination signals: a logoff or a shutdown reaches the window as messages,
// which Qt turns into the window's own closing.
TTerminationSignals::TTerminationSignals() = default;

TTerminationSignals::~TTerminationSignals() = default;
