// SPDX-License-Identifier: MIT
#include "OSX11.h"

#include "VirtualKeys.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <X11/keysym.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using TReply = std::unique_ptr<T, TFree>;

std::string ConnectionErrorText(int code) {
    switch (code) {
    case XCB_CONN_ERROR:
        return "the connection to the X server failed or was lost";
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
        return "the X server lacks an extension the connection needs";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return "out of memory for the X connection";
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
        return "a request was too long for the X server";
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "the X display name cannot be parsed";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the X display has no such screen";
    case XCB_CONN_CLOSED_FDPASSING_FAILED:
        return "passing a file descriptor to the X server failed";
    default:
        return "the X connection failed";
    }
}

TSystemError ConnectionError(int code) {
    return TSystemError(code,
                        ConnectionErrorText(code) + " (xcb error " + std::to_string(code) + ")");
}

const char* XErrorName(std::uint8_t code) {
    static const char* const names[] = {
        "",          "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",
        "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",
        "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};
    return code < std::size(names) ? names[code] : "an extension's error";
}

TSystemError RequestError(const char* request, const xcb_generic_error_t& error) {
    return TSystemError(error.error_code, std::string("the X server refused ") + request + ": " +
                                              XErrorName(error.error_code) + " (X error " +
                                              std::to_string(error.error_code) + ")");
}

// The reply of a request, or the X error or the connection's failure raised instead.
template <typename Reply, typename Cookie>
TReply<Reply> Request(xcb_connection_t* c,
                      Reply* (*replyOf)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                      Cookie cookie, const char* request) {
    xcb_generic_error_t* rawError = nullptr;
    TReply<Reply> reply(replyOf(c, cookie, &rawError));
    const TReply<xcb_generic_error_t> error(rawError);
    if (reply) return reply;
    if (error) throw RequestError(request, *error);
    throw ConnectionError(xcb_connection_has_error(c));
}

void Check(xcb_connection_t* c, xcb_void_cookie_t cookie, const char* request) {
    if (const TReply<xcb_generic_error_t> error{xcb_request_check(c, cookie)})
        throw RequestError(request, *error);
    if (const int code = xcb_connection_has_error(c)) throw ConnectionError(code);
}

const xcb_screen_t& ScreenOf(xcb_connection_t* c, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i)
        if (i == number) return *it.data;
    throw ConnectionError(XCB_CONN_CLOSED_INVALID_SCREEN);
}

const xcb_visualtype_t* RootVisual(const xcb_screen_t& screen) {
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0;
         xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == screen.root_visual) return visuals.data;
    return nullptr;
}

const xcb_format_t* PixmapFormat(const xcb_setup_t& setup, std::uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(&setup); formats.rem > 0;
         xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data;
    return nullptr;
}

// A mask of one run of set bits, as TrueColor visuals have: 5 or 6 bits at 16-bit depth, 8 at
// 24, 10 at 30.
bool IsChannelMask(std::uint32_t mask) {
    return mask != 0 && std::has_single_bit((mask >> std::countr_zero(mask)) + 1);
}

const char* VisualClassName(std::uint8_t visualClass) {
    static const char* const names[] = {"StaticGray",  "GrayScale", "StaticColor",
                                        "PseudoColor", "TrueColor", "DirectColor"};
    return visualClass < std::size(names) ? names[visualClass] : "unknown";
}

bool IsSupported(const xcb_visualtype_t& visual, const xcb_format_t& format) {
    return visual._class == XCB_VISUAL_CLASS_TRUE_COLOR && format.bits_per_pixel % 8 == 0 &&
           format.bits_per_pixel >= 8 && format.bits_per_pixel <= 32 &&
           IsChannelMask(visual.red_mask) && IsChannelMask(visual.green_mask) &&
           IsChannelMask(visual.blue_mask);
}

TSystemError UnsupportedVisual(const xcb_visualtype_t* visual, std::uint8_t depth) {
    return TSystemError(0, "reading screen colours needs a TrueColor display, not " +
                               std::to_string(depth) + "-bit " +
                               (visual ? VisualClassName(visual->_class) : "unknown visual"));
}

struct TFreeKeySymbols {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};
using TKeySymbols = std::unique_ptr<xcb_key_symbols_t, TFreeKeySymbols>;

// The state bits of the eight modifiers; the rest are mouse buttons and the keyboard group.
constexpr std::uint16_t ModifierBits = 0xFF;

// Meta is the Windows (Super) key, which X desktops put on Mod4.
std::uint16_t GrabModifiers(std::uint16_t shift) {
    constexpr struct {
        std::uint16_t Flag, Modifier;
    } modifiers[] = {{hkShift, XCB_MOD_MASK_SHIFT},
                     {hkCtrl, XCB_MOD_MASK_CONTROL},
                     {hkAlt, XCB_MOD_MASK_1},
                     {hkMeta, XCB_MOD_MASK_4}};
    std::uint16_t mask = 0;
    for (const auto& m : modifiers)
        if (shift & m.Flag) mask |= m.Modifier;
    return mask;
}

// Caps Lock and Num Lock in all their combinations, so that the hotkey works whatever they are.
std::vector<std::uint16_t> LockVariants(std::uint16_t numLock) {
    std::vector<std::uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (numLock != 0)
        variants.insert(variants.end(), {numLock, std::uint16_t(numLock | XCB_MOD_MASK_LOCK)});
    return variants;
}

// Every keycode that gives one of the keysyms, each once.
std::vector<std::uint8_t> KeycodesOf(xcb_key_symbols_t* symbols,
                                     const std::vector<std::uint32_t>& keysyms) {
    std::vector<std::uint8_t> keycodes;
    for (const std::uint32_t keysym : keysyms) {
        const TReply<xcb_keycode_t> found(xcb_key_symbols_get_keycode(symbols, keysym));
        for (const xcb_keycode_t* k = found.get(); k && *k != XCB_NO_SYMBOL; ++k)
            if (std::find(keycodes.begin(), keycodes.end(), *k) == keycodes.end())
                keycodes.push_back(*k);
    }
    return keycodes;
}

std::uint16_t NumLockModifier(const xcb_get_modifier_mapping_reply_t& mapping,
                              xcb_key_symbols_t* symbols) {
    const std::vector<std::uint8_t> numLock = KeycodesOf(symbols, {XK_Num_Lock});
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(&mapping);
    const int perModifier = mapping.keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i)
            if (std::find(numLock.begin(), numLock.end(), keycodes[modifier * perModifier + i]) !=
                numLock.end())
                return std::uint16_t(1u << modifier);
    return 0;
}

} // namespace

// Reads the connection's events from the Qt event loop: when its socket has data, and before the
// loop waits, because a reply read in between may have queued events that the socket no longer
// shows. Also tells the notify window when a window on Qt's own connection is destroyed, which
// Qt itself does not notice when another program does it.
class TColorSamplerX11::TEventWatch : public QAbstractNativeEventFilter {
public:
    TEventWatch(int descriptor, TColorSamplerX11& sampler)
        : Notifier(descriptor, QSocketNotifier::Read), Sampler(sampler) {
        const auto process = [&sampler] { sampler.ProcessEvents(); };
        QObject::connect(&Notifier, &QSocketNotifier::activated, &Notifier, process);
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &Notifier, process);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        // Only the server's own word: a sent event has the top bit set.
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && event->response_type == XCB_DESTROY_NOTIFY &&
            Sampler.NotifyWindow)
            Sampler.NotifyWindow->NativeWindowDestroyed(
                reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
        return false;
    }

    QSocketNotifier Notifier;
    TColorSamplerX11& Sampler;
};

void TColorSamplerX11::TDisconnect::operator()(xcb_connection_t* connection) const {
    xcb_disconnect(connection);
}

TColorSamplerX11::TColorSamplerX11(const char* displayName) {
    int screenNumber = 0;
    Connection.reset(xcb_connect(displayName, &screenNumber));
    if (const int code = xcb_connection_has_error(Connection.get())) throw ConnectionError(code);

    const xcb_setup_t& setup = *xcb_get_setup(Connection.get());
    const xcb_screen_t& screen = ScreenOf(Connection.get(), screenNumber);
    const xcb_visualtype_t* visual = RootVisual(screen);
    const xcb_format_t* format = PixmapFormat(setup, screen.root_depth);
    if (!visual || !format || !IsSupported(*visual, *format))
        throw UnsupportedVisual(visual, screen.root_depth);

    Root = screen.root;
    Screen = {0, 0, screen.width_in_pixels, screen.height_in_pixels};
    const auto channel = [](std::uint32_t mask) {
        const int shift = std::countr_zero(mask);
        return TChannel{shift, mask >> shift};
    };
    Layout = {channel(visual->red_mask),
              channel(visual->green_mask),
              channel(visual->blue_mask),
              format->bits_per_pixel / 8,
              setup.image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
              format->scanline_pad};
    SelectRootGeometryEvents();
}

// The connection's end releases the grabs.
TColorSamplerX11::~TColorSamplerX11() = default;

void TColorSamplerX11::ApplyHotkey() {
    CheckConnection();
    WatchEvents();
    ReleaseGrab();
    if (Key == 0) return;
    if (!Grab(ResolveGrab())) ShowHotkeyTaken();
}

TScreenColor TColorSamplerX11::GetColor(std::int32_t x, std::int32_t y, int area) {
    return Capture(SampleArea(x, y, area)).Color();
}

void TColorSamplerX11::CopyToCanvas(const TRect& source, const TRect& destination,
                                    TCanvas& canvas) {
    if (IsRectEmpty(source)) return;
    canvas.DrawPixels(destination, Capture(source).Pixels());
}

TPoint TColorSamplerX11::CursorPos() {
    xcb_connection_t* c = Connection.get();
    const auto pointer =
        Request(c, xcb_query_pointer_reply, xcb_query_pointer(c, Root), "QueryPointer");
    return {pointer->root_x, pointer->root_y};
}

void TColorSamplerX11::SetCursorPos(TPoint p) {
    xcb_connection_t* c = Connection.get();
    Check(c,
          xcb_warp_pointer_checked(c, XCB_NONE, Root, 0, 0, 0, 0, std::int16_t(p.X),
                                   std::int16_t(p.Y)),
          "WarpPointer");
}

bool TColorSamplerX11::NativeWindowExists(std::uint64_t window) {
    xcb_connection_t* c = Connection.get();
    xcb_generic_error_t* rawError = nullptr;
    const TReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, xcb_window_t(window)), &rawError));
    const TReply<xcb_generic_error_t> error(rawError);
    return attributes || !error || error->error_code != XCB_WINDOW;
}

// Monitors plugged in or out resize the root window; its ConfigureNotify keeps the clip right.
void TColorSamplerX11::SelectRootGeometryEvents() {
    xcb_connection_t* c = Connection.get();
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    Check(c, xcb_change_window_attributes_checked(c, Root, XCB_CW_EVENT_MASK, &mask),
          "ChangeWindowAttributes");
}

void TColorSamplerX11::CheckConnection() const {
    if (const int code = xcb_connection_has_error(Connection.get())) throw ConnectionError(code);
}

void TColorSamplerX11::WatchEvents() {
    if (!Watch)
        Watch = std::make_unique<TEventWatch>(xcb_get_file_descriptor(Connection.get()), *this);
}

// Runs from the event loop and before every read of the screen; never raises, so that it is
// safe inside a paint or the loop's wait.
void TColorSamplerX11::ProcessEvents() {
    while (const TReply<xcb_generic_event_t> event{xcb_poll_for_event(Connection.get())}) {
        // A sent (synthetic) event has the top bit set and is not the server's word.
        switch (event->response_type) {
        case XCB_CONFIGURE_NOTIFY:
            RootConfigured(*reinterpret_cast<const xcb_configure_notify_event_t*>(event.get()));
            break;
        case XCB_KEY_PRESS:
            KeyPressed(*reinterpret_cast<const xcb_key_press_event_t*>(event.get()));
            break;
        case XCB_KEY_RELEASE: {
            const auto& release = *reinterpret_cast<const xcb_key_release_event_t*>(event.get());
            LastRelease = TKeyRelease{release.detail, release.time};
            break;
        }
        case XCB_MAPPING_NOTIFY:
            MappingChanged(*reinterpret_cast<const xcb_mapping_notify_event_t*>(event.get()));
            break;
        }
    }
    // A lost connection leaves its socket readable for good; the next read reports the loss.
    if (Watch && xcb_connection_has_error(Connection.get())) Watch->Notifier.setEnabled(false);
}

void TColorSamplerX11::RootConfigured(const xcb_configure_notify_event_t& configure) {
    if (configure.window == Root) Screen = {0, 0, configure.width, configure.height};
}

// A held key repeats as a release and a press at the same moment (the server may read its clock
// a millisecond apart between the two); a finger needs far longer to press again.
void TColorSamplerX11::KeyPressed(const xcb_key_press_event_t& press) {
    const bool repeated = LastRelease && LastRelease->Keycode == press.detail &&
                          std::uint32_t(press.time - LastRelease->Time) <= 1;
    LastRelease.reset();
    if (!repeated && IsHotkey(press)) HotkeyPressed();
}

// While a grab is active every key comes here, not only the hotkey's.
bool TColorSamplerX11::IsHotkey(const xcb_key_press_event_t& press) const {
    const std::uint16_t locks = XCB_MOD_MASK_LOCK | Grab_.NumLock;
    return std::find(Grab_.Keycodes.begin(), Grab_.Keycodes.end(), press.detail) !=
               Grab_.Keycodes.end() &&
           (press.state & ModifierBits & ~locks) == Grab_.Modifiers;
}

void TColorSamplerX11::MappingChanged(const xcb_mapping_notify_event_t& mapping) {
    if (mapping.request == XCB_MAPPING_POINTER || Grab_.Keycodes.empty() || FollowPending) return;
    // Grabbing again can warn or raise: it runs from the event loop, not inside a paint.
    FollowPending = true;
    QMetaObject::invokeMethod(
        &Watch->Notifier, [this] { FollowMapping(); }, Qt::QueuedConnection);
}

// The keys or the Num Lock modifier may have moved; a hotkey that another client held stays
// without a grab until it is registered again.
void TColorSamplerX11::FollowMapping() {
    FollowPending = false;
    if (Grab_.Keycodes.empty()) return;
    const TKeyGrab current = ResolveGrab();
    if (current == Grab_) return;
    ReleaseGrab();
    if (!Grab(current)) ShowHotkeyTaken();
}

TColorSamplerX11::TKeyGrab TColorSamplerX11::ResolveGrab() const {
    xcb_connection_t* c = Connection.get();
    const auto modifiers = Request(c, xcb_get_modifier_mapping_reply, xcb_get_modifier_mapping(c),
                                   "GetModifierMapping");
    // The key symbols read their reply unchecked; the request above has just shown the
    // connection working.
    const TKeySymbols symbols(xcb_key_symbols_alloc(c));
    return {KeycodesOf(symbols.get(), KeysymsOfVirtualKey(std::uint8_t(Key))), GrabModifiers(Shift),
            NumLockModifier(*modifiers, symbols.get())};
}

// False when another client holds the combination in some lock state; then none of it stays
// grabbed.
bool TColorSamplerX11::Grab(const TKeyGrab& grab) {
    xcb_connection_t* c = Connection.get();
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint8_t keycode : grab.Keycodes)
        for (const std::uint16_t locks : LockVariants(grab.NumLock))
            cookies.push_back(xcb_grab_key_checked(c, 0, Root, grab.Modifiers | locks, keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    Grab_ = grab;
    bool taken = false;
    std::optional<TSystemError> failure;
    for (const xcb_void_cookie_t cookie : cookies) {
        const TReply<xcb_generic_error_t> error{xcb_request_check(c, cookie)};
        if (!error) continue;
        if (error->error_code == XCB_ACCESS)
            taken = true;
        else if (!failure)
            failure = RequestError("GrabKey", *error);
    }
    CheckConnection();
    if (!taken && !failure) return true;
    ReleaseGrab();
    if (failure) throw *failure;
    return false;
}

// One ungrab per keycode takes all its lock variants.
void TColorSamplerX11::ReleaseGrab() {
    LastRelease.reset();
    xcb_connection_t* c = Connection.get();
    for (const std::uint8_t keycode : std::exchange(Grab_, {}).Keycodes)
        Check(c, xcb_ungrab_key_checked(c, keycode, Root, XCB_MOD_MASK_ANY), "UngrabKey");
}

TScreenBlock TColorSamplerX11::Capture(const TRect& source) {
    ProcessEvents();
    TScreenBlock block(source, Screen);
    if (!IsRectEmpty(block.Inside())) ReadInside(block);
    return block;
}

void TColorSamplerX11::ReadInside(TScreenBlock& block) {
    xcb_connection_t* c = Connection.get();
    const TRect& r = block.Inside();
    const auto width = std::uint16_t(RectWidth(r));
    const auto height = std::uint16_t(RectHeight(r));
    const auto image =
        Request(c, xcb_get_image_reply,
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, Root, std::int16_t(r.Left),
                              std::int16_t(r.Top), width, height, ~std::uint32_t{0}),
                "GetImage");

    const std::size_t pad = std::size_t(Layout.ScanlinePad);
    const std::size_t bits = std::size_t{width} * 8 * std::size_t(Layout.BytesPerPixel);
    const std::size_t stride = (bits + pad - 1) / pad * pad / 8;
    if (std::size_t(xcb_get_image_data_length(image.get())) < stride * height)
        throw TSystemError(0, "the X server sent a shorter image than asked for");
    ToScreenPixels(xcb_get_image_data(image.get()), stride, block);
}

// The image of Inside() as 0x00RRGGBB pixels: each channel scaled from its width in the visual's
// mask to 8 bits, rounded (a 5-bit 31 is 255, a 10-bit 578 is 144).
bool TColorSamplerX11::TPixelLayout::HoldsScreenPixels() const {
    const auto eightBits = [](const TChannel& c, int shift) {
        return c.Shift == shift && c.Max == 0xFF;
    };
    return BytesPerPixel == 4 &&
           MostSignificantFirst == (std::endian::native == std::endian::big) &&
           eightBits(Red, 16) && eightBits(Green, 8) && eightBits(Blue, 0);
}

void TColorSamplerX11::ToScreenPixels(const std::uint8_t* data, std::size_t stride,
                                      TScreenBlock& block) const {
    const TRect& r = block.Inside();
    // The usual screen is copied row by row: the magnifier reads a thousand pixels or more ten
    // times a second.
    if (Layout.HoldsScreenPixels()) {
        for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
            std::uint32_t* row = block.InsideRow(y);
            std::memcpy(row, data + std::size_t(y - r.Top) * stride,
                        std::size_t(RectWidth(r)) * sizeof *row);
            for (std::int32_t x = 0; x < RectWidth(r); ++x)
                row[x] &= 0xFFFFFF;
        }
        return;
    }
    const auto bytes = std::size_t(Layout.BytesPerPixel);
    const auto scaled = [](std::uint32_t value, const TChannel& c) {
        return ((value >> c.Shift & c.Max) * 255 + c.Max / 2) / c.Max;
    };
    for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* pixel = data + std::size_t(y - r.Top) * stride;
        std::uint32_t* row = block.InsideRow(y);
        for (std::int32_t x = 0; x < RectWidth(r); ++x, pixel += bytes) {
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < bytes; ++i)
                value |= std::uint32_t{pixel[Layout.MostSignificantFirst ? i : bytes - 1 - i]}
                         << (8 * (bytes - 1 - i));
            row[x] = scaled(value, Layout.Red) << 16 | scaled(value, Layout.Green) << 8 |
                     scaled(value, Layout.Blue);
        }
    }
}
