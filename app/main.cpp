// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <QLocale>

#include <cstdio>

int main(int argc, char** argv) {
    TCommandContext context;
    context.DecimalSeparator = QLocale::system().decimalPoint().toStdString();
    const std::optional<int> status = RunCommandLine({argv + 1, argv + argc}, context);
    if (status) return *status;
    std::fputs("huespotter: the window is not available in this build yet; "
               "see \"huespotter --help\" for the commands\n",
               stderr);
    return esFailure;
}
