// SPDX-License-Identifier: MIT
#pragma once

#include "OSInert.h"

#include <memory>

/**
 * The sampler of a Wayland session, where no program may read the screen or the pointer: the
 * desktop portal lets the user pick a colour, and registers the hotkey as a global shortcut.
 * Everything else reads nothing. The portal's answers arrive through the Qt event loop.
 */
class TColorSamplerWayland final : public TInertSampler {
public:
    TColorSamplerWayland();
    ~TColorSamplerWayland() override;

    /** Declares the hotkey as the portal's global shortcut; Key 0 withdraws it. */
    void ApplyHotkey() override;
    /** Starts the portal's interactive pick, unless one is still open. */
    void RequestPick() override;

private:
    class TPortal;
    TPortal& Portal();

    std::unique_ptr<TPortal> portal_;
};
