// SPDX-License-Identifier: MIT
// File permissions that hold for the test as they hold for an ordinary user, root included.
#pragma once

#include <cstdint>

/**
 * While it lives, the calling thread is refused what its file modes refuse: root's overrides
 * of them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are off. Capabilities are per thread, so
 * this is the GUI thread's alone; the other threads keep theirs.
 */
class TUserPermissions {
public:
    TUserPermissions();
    ~TUserPermissions();
    TUserPermissions(const TUserPermissions&) = delete;
    TUserPermissions& operator=(const TUserPermissions&) = delete;

private:
    std::uint32_t Effective[2] = {};
};
