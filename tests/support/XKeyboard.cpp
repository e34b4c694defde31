// SPDX-License-Identifier: MIT
#include "XKeyboard.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace {

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using TOwned = std::unique_ptr<T, TFree>;

void Check(xcb_connection_t* c, xcb_void_cookie_t cookie, const char* what) {
    if (const TOwned<xcb_generic_error_t> error{xcb_request_check(c, cookie)})
        throw std::runtime_error(std::string(what) + " failed with X error " +
                                 std::to_string(error->error_code));
}

template <typename Reply> TOwned<Reply> Checked(Reply* reply, const char* what) {
    if (!reply) throw std::runtime_error(std::string(what) + " failed");
    return TOwned<Reply>(reply);
}

std::vector<xcb_keysym_t> KeysymsOfKeycode(xcb_connection_t* c, xcb_keycode_t keycode,
                                           std::uint8_t& perKeycode) {
    const auto mapping =
        Checked(xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, keycode, 1), nullptr),
                "GetKeyboardMapping");
    perKeycode = mapping->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    return {keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(mapping.get())};
}

} // namespace

TXKeyboard::TXKeyboard(const std::string& display) : Display_(display) {
    Connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(Connection)) {
        xcb_disconnect(Connection);
        throw std::runtime_error("cannot connect to " + display);
    }
    Checked(xcb_test_get_version_reply(Connection, xcb_test_get_version(Connection, 2, 2), nullptr),
            "the XTest extension");
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    Root = screen.root;
    Window = xcb_generate_id(Connection);
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
    Check(Connection,
          xcb_create_window_checked(Connection, XCB_COPY_FROM_PARENT, Window, Root, 0, 0, 10, 10, 0,
                                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                                    XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values),
          "CreateWindow");
    Check(Connection, xcb_map_window_checked(Connection, Window), "MapWindow");
    Check(Connection,
          xcb_set_input_focus_checked(Connection, XCB_INPUT_FOCUS_POINTER_ROOT, Window,
                                      XCB_CURRENT_TIME),
          "SetInputFocus");
}

TXKeyboard::~TXKeyboard() {
    xcb_disconnect(Connection);
}

std::uint8_t TXKeyboard::KeycodeOf(std::uint32_t keysym) const {
    const std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(Connection), &xcb_key_symbols_free);
    const TOwned<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(symbols.get(), keysym));
    if (!keycodes || *keycodes == XCB_NO_SYMBOL)
        throw std::runtime_error("no key gives keysym " + std::to_string(keysym));
    return *keycodes;
}

void TXKeyboard::FakeKey(std::uint8_t type, std::uint32_t keysym) {
    Check(Connection,
          xcb_test_fake_input_checked(Connection, type, KeycodeOf(keysym), XCB_CURRENT_TIME,
                                      XCB_NONE, 0, 0, 0),
          "FakeInput");
}

void TXKeyboard::Press(std::uint32_t keysym) {
    FakeKey(XCB_KEY_PRESS, keysym);
}

void TXKeyboard::Release(std::uint32_t keysym) {
    FakeKey(XCB_KEY_RELEASE, keysym);
}

void TXKeyboard::Tap(const std::vector<std::uint32_t>& keys) {
    for (const std::uint32_t key : keys)
        Press(key);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        Release(*key);
    Sync();
}

void TXKeyboard::Sync() {
    Checked(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr),
            "GetInputFocus");
}

void TXKeyboard::ReadEvents() {
    while (const TOwned<xcb_generic_event_t> event{xcb_poll_for_event(Connection)})
        if (event->response_type == XCB_KEY_PRESS)
            ++Presses_[reinterpret_cast<const xcb_key_press_event_t*>(event.get())->detail];
}

int TXKeyboard::PressesReceived(std::uint32_t keysym) {
    Sync(); // its reply comes after every event sent before it
    ReadEvents();
    return Presses_[KeycodeOf(keysym)];
}

std::uint16_t TXKeyboard::ModifierState() {
    const auto pointer =
        Checked(xcb_query_pointer_reply(Connection, xcb_query_pointer(Connection, Root), nullptr),
                "QueryPointer");
    return pointer->mask & 0xFF;
}

bool TXKeyboard::Grab(std::uint32_t keysym, std::uint16_t modifiers) {
    const TOwned<xcb_generic_error_t> error{xcb_request_check(
        Connection, xcb_grab_key_checked(Connection, 1, Root, modifiers, KeycodeOf(keysym),
                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC))};
    if (error && error->error_code != XCB_ACCESS)
        throw std::runtime_error("GrabKey failed with X error " +
                                 std::to_string(error->error_code));
    return !error;
}

void TXKeyboard::Ungrab(std::uint32_t keysym, std::uint16_t modifiers) {
    Check(Connection, xcb_ungrab_key_checked(Connection, KeycodeOf(keysym), Root, modifiers),
          "UngrabKey");
}

void TXKeyboard::SwapKeys(std::uint32_t first, std::uint32_t second) {
    const xcb_keycode_t keycodes[] = {KeycodeOf(first), KeycodeOf(second)};
    std::uint8_t perKeycode = 0;
    const std::vector<xcb_keysym_t> symbols[] = {
        KeysymsOfKeycode(Connection, keycodes[0], perKeycode),
        KeysymsOfKeycode(Connection, keycodes[1], perKeycode)};
    for (int i = 0; i < 2; ++i)
        Check(Connection,
              xcb_change_keyboard_mapping_checked(Connection, 1, keycodes[i], perKeycode,
                                                  symbols[1 - i].data()),
              "ChangeKeyboardMapping");
}

void TXKeyboard::MoveToModifier(std::uint32_t keysym, int modifier) {
    const xcb_keycode_t keycode = KeycodeOf(keysym);
    const auto mapping = Checked(
        xcb_get_modifier_mapping_reply(Connection, xcb_get_modifier_mapping(Connection), nullptr),
        "GetModifierMapping");
    const int perModifier = mapping->keycodes_per_modifier;
    const xcb_keycode_t* old = xcb_get_modifier_mapping_keycodes(mapping.get());
    // One more column, so that the new row has room whatever the old mapping holds.
    std::vector<xcb_keycode_t> keycodes(std::size_t(8 * (perModifier + 1)), 0);
    for (int m = 0; m < 8; ++m) {
        auto row = keycodes.begin() + m * (perModifier + 1);
        row = std::copy_if(old + m * perModifier, old + (m + 1) * perModifier, row,
                           [keycode](xcb_keycode_t k) { return k != keycode; });
        if (m == modifier) *row = keycode;
    }
    const auto status = Checked(
        xcb_set_modifier_mapping_reply(
            Connection,
            xcb_set_modifier_mapping(Connection, std::uint8_t(perModifier + 1), keycodes.data()),
            nullptr),
        "SetModifierMapping");
    if (status->status != XCB_MAPPING_STATUS_SUCCESS)
        throw std::runtime_error("the server refused the modifier mapping");
}

void TXKeyboard::SetAutoRepeat(std::chrono::milliseconds delay, int perSecond) {
    const std::string command = "DISPLAY=" + Display_ + " xset r rate " +
                                std::to_string(delay.count()) + " " + std::to_string(perSecond);
    if (std::system(command.c_str()) != 0) throw std::runtime_error(command + " failed");
}
