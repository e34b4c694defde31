// SPDX-License-Identifier: MIT
#include "ProgramVersion.h"

QString ProgramVersion() {
    return QStringLiteral(HUESPOTTER_VERSION);
}
