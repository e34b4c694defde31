// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"
#include "ScreenBlock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;
struct xcb_configure_notify_event_t;
struct xcb_key_press_event_t;
struct xcb_mapping_notify_event_t;

/**
 * The sampler of an X11 session: reads the root window over one xcb connection and grabs the
 * hotkey on it. The hotkey's presses are read from the Qt event loop, so a sampler with a hotkey
 * needs the application object; reading the screen does not.
 */
class TColorSamplerX11 final : public TColorSampler {
public:
    /**
     * Connects to the display (null: the one DISPLAY names). Raises TSystemError when it cannot
     * be opened or its root visual is not TrueColor.
     */
    explicit TColorSamplerX11(const char* displayName = nullptr);
    ~TColorSamplerX11() override;

    /**
     * Grabs Key with the modifiers of Shift (Meta as Mod4) on the root window, in every state of
     * Caps Lock and Num Lock. Another client holding the combination: ShowHotkeyTaken and no
     * grab; any other refusal raises TSystemError.
     */
    void ApplyHotkey() override;
    TScreenColor GetColor(std::int32_t x, std::int32_t y, int area) override;
    void CopyToCanvas(const TRect& source, const TRect& destination, TCanvas& canvas) override;
    TPoint CursorPos() override;
    void SetCursorPos(TPoint p) override;
    bool NativeWindowExists(std::uint64_t window) override;

private:
    struct TDisconnect {
        void operator()(xcb_connection_t* connection) const;
    };
    /** One channel of a root window pixel: its lowest bit and its largest value. */
    struct TChannel {
        int Shift = 0;
        std::uint32_t Max = 0xFF;
    };
    /** Where the channels of a root window pixel lie and how the pixel is stored. */
    struct TPixelLayout {
        TChannel Red{16}, Green{8}, Blue{0};
        int BytesPerPixel = 4;
        bool MostSignificantFirst = false;
        int ScanlinePad = 32;
        /** 32-bit pixels in the machine's byte order that hold 0x00RRGGBB as they are. */
        bool HoldsScreenPixels() const;
    };

    class TEventWatch;
    /** The keys and modifiers of the hotkey as the keyboard mapping gives them. */
    struct TKeyGrab {
        std::vector<std::uint8_t> Keycodes;
        std::uint16_t Modifiers = 0;
        /** The modifier that Num Lock sets; 0 when the mapping gives it none. */
        std::uint16_t NumLock = 0;
        friend bool operator==(const TKeyGrab&, const TKeyGrab&) = default;
    };
    struct TKeyRelease {
        std::uint8_t Keycode = 0;
        std::uint32_t Time = 0;
    };

    void SelectRootGeometryEvents();
    void CheckConnection() const;
    void WatchEvents();
    void ProcessEvents();
    void RootConfigured(const xcb_configure_notify_event_t& configure);
    void KeyPressed(const xcb_key_press_event_t& press);
    bool IsHotkey(const xcb_key_press_event_t& press) const;
    void MappingChanged(const xcb_mapping_notify_event_t& mapping);
    void FollowMapping();
    TKeyGrab ResolveGrab() const;
    bool Grab(const TKeyGrab& grab);
    void ReleaseGrab();
    TScreenBlock Capture(const TRect& source);
    void ReadInside(TScreenBlock& block);
    void ToScreenPixels(const std::uint8_t* data, std::size_t stride, TScreenBlock& block) const;

    std::unique_ptr<xcb_connection_t, TDisconnect> Connection;
    std::uint32_t Root = 0;
    TRect Screen;
    TPixelLayout Layout;
    /** What is grabbed; no keycodes while no hotkey is in force. */
    TKeyGrab Grab_;
    std::optional<TKeyRelease> LastRelease;
    bool FollowPending = false;
    /** Last, so that it goes before the connection it reads. */
    std::unique_ptr<TEventWatch> Watch;
};
