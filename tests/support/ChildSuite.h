// SPDX-License-Identifier: MIT
#pragma once

#include "Process.h"

#include <gtest/gtest.h>
#include <regex>

// A suite run again in a child process passed when it ran at least one case and none failed or
// was skipped: exit status 0 alone would also pass a filter that matched nothing.
inline testing::AssertionResult ChildSuitePassed(const TProcessResult& run) {
    static const std::regex ranSome(R"(\[  PASSED  \] [1-9][0-9]* tests?\.)");
    if (run.Status == 0 && std::regex_search(run.Out, ranSome) &&
        run.Out.find("[  SKIPPED ]") == std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "status " << run.Status << "\n" << run.Out << run.Err;
}
