// SPDX-License-Identifier: MIT
#pragma once

#include "OSInert.h"

#include <chrono>
#include <memory>

/**
 * The sampler of a Wayland session, where no program may read the screen or the pointer: the
 * desktop portal lets the user pick a colour, and registers the hotkey as a global shortcut.
 * Everything else reads nothing. The portal's answers arrive through the Qt event loop.
 */
class TColorSamplerWayland final : public TInertSampler {
public:
    /** A picker that nobody answers this long is closed, so that the hotkey can open another. */
    static constexpr std::chrono::milliseconds DefaultPickTimeout{120000};

    explicit TColorSamplerWayland(std::chrono::milliseconds pickTimeout = DefaultPickTimeout);
    ~TColorSamplerWayland() override;

    /** Declares the hotkey as the portal's global shortcut; Key 0 withdraws it. */
    void ApplyHotkey() override;
    /** Starts the portal's interactive pick, unless one is still open. */
    void RequestPick() override;
    /** No session bus, or no Screenshot portal on it. */
    std::optional<TPickProblem> PickUnavailable() override;

private:
    class TPortal;
    TPortal& Portal();

    std::chrono::milliseconds PickTimeout;
    std::unique_ptr<TPortal> Portal_;
};
