// SPDX-License-Identifier: MIT
#include "UserPermissions.h"

#include <cstdlib>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct TCapabilities {
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Data[2] = {};
};

TCapabilities ThreadCapabilities() {
    TCapabilities caps;
    if (syscall(SYS_capget, &caps.Header, caps.Data) != 0)
        throw std::runtime_error("capget failed");
    return caps;
}

bool SetThreadCapabilities(TCapabilities& caps) {
    return syscall(SYS_capset, &caps.Header, caps.Data) == 0;
}

} // namespace

TUserPermissions::TUserPermissions() {
    TCapabilities caps = ThreadCapabilities();
    Effective[0] = caps.Data[0].effective;
    Effective[1] = caps.Data[1].effective;
    // Both capabilities lie in the first word; they stay permitted, so they can come back.
    caps.Data[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    if (!SetThreadCapabilities(caps)) throw std::runtime_error("capset failed");
}

TUserPermissions::~TUserPermissions() {
    TCapabilities caps = ThreadCapabilities();
    caps.Data[0].effective = Effective[0];
    caps.Data[1].effective = Effective[1];
    // The rest of the run would go on without root's rights and fail in confusing ways.
    if (!SetThreadCapabilities(caps)) std::abort();
}
