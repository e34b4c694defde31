// SPDX-License-Identifier: MIT
#include "OSWin.h"

#include "WindowsApi.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t WhitePixel = 0xFFFFFF;
constexpr int HotkeyNumber = 0;
constexpr unsigned long HotkeyTakenError = ERROR_HOTKEY_ALREADY_REGISTERED; // 1409
const wchar_t* const MessageWindowClass = L"HuespotterSampler";

std::string Utf8(const wchar_t* text, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

TSystemError LastError() {
    return SystemError(GetLastError());
}

bool Contains(const TRect& outer, const TRect& inner) {
    return outer.Left <= inner.Left && outer.Top <= inner.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM monitors) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& m = info.rcMonitor;
        reinterpret_cast<std::vector<TRect>*>(monitors)->push_back(
            {m.left, m.top, m.right, m.bottom});
    }
    return TRUE;
}

UINT HotkeyModifiers(std::uint16_t shift) {
    constexpr struct {
        std::uint16_t Flag;
        UINT Modifier;
    } modifiers[] = {
        {hkAlt, MOD_ALT}, {hkCtrl, MOD_CONTROL}, {hkShift, MOD_SHIFT}, {hkMeta, MOD_WIN}};
    // A held hotkey picks once, not at the keyboard's repeat rate.
    UINT mask = MOD_NOREPEAT;
    for (const auto& m : modifiers)
        if (shift & m.Flag) mask |= m.Modifier;
    return mask;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_HOTKEY)
        if (auto* sampler =
                reinterpret_cast<TColorSampler*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            sampler->HotkeyPressed();
    return result;
}

HINSTANCE ThisModule() {
    return GetModuleHandleW(nullptr);
}

void RegisterMessageWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = MessageWindowClass;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw LastError();
}

} // namespace

// Monitors come and go seldom, and the system can take long to answer for them (Wine: a few
// hundred microseconds a question), so the layout is asked for at most once a second.
class TColorSamplerWin::TDesktopLayout {
public:
    const TRect& VirtualScreen() {
        Refresh();
        return VirtualScreen_;
    }
    bool OnMonitor(std::int32_t x, std::int32_t y) { return OnOneMonitor({x, y, x + 1, y + 1}); }
    /** True when one monitor shows the whole rectangle, the usual case away from the edges. */
    bool OnOneMonitor(const TRect& r) {
        Refresh();
        return std::any_of(Monitors_.begin(), Monitors_.end(),
                           [&r](const TRect& m) { return Contains(m, r); });
    }

private:
    void Refresh() {
        const auto now = std::chrono::steady_clock::now();
        if (Read && now - *Read < std::chrono::seconds(1)) return;
        Read = now;
        const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        VirtualScreen_ = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        Monitors_.clear();
        EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&Monitors_));
    }

    std::optional<std::chrono::steady_clock::time_point> Read;
    TRect VirtualScreen_;
    std::vector<TRect> Monitors_;
};

TSystemError SystemError(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length ? Utf8(text, int(length)) : std::string();
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return TSystemError(int(code), code == 0 ? std::string() : message);
}

// A 32-bit top-down DIB section selected into its own memory context; grows, never shrinks.
class TColorSamplerWin::TBitmap {
public:
    TBitmap() : Dc(CreateCompatibleDC(nullptr)) {
        if (!Dc) throw LastError();
    }
    ~TBitmap() {
        DeleteDC(Dc);
        if (Bitmap) DeleteObject(Bitmap);
    }
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    HDC Context(std::int32_t width, std::int32_t height) {
        if (width > Width_ || height > Height_)
            Allocate(std::max(width, Width_), std::max(height, Height_));
        GdiFlush();
        return Dc;
    }
    /** Row y of the bitmap, after a transfer into Context(). */
    const std::uint32_t* Row(std::int32_t y) const {
        return Pixels_ + std::size_t(y) * std::size_t(Width_);
    }

private:
    void Allocate(std::int32_t width, std::int32_t height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(Dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap) throw LastError();
        SelectObject(Dc, bitmap);
        if (Bitmap) DeleteObject(Bitmap);
        Bitmap = bitmap;
        Pixels_ = static_cast<std::uint32_t*>(bits);
        Width_ = width;
        Height_ = height;
    }

    HDC Dc;
    HBITMAP Bitmap = nullptr;
    std::uint32_t* Pixels_ = nullptr;
    std::int32_t Width_ = 0, Height_ = 0;
};

TColorSamplerWin::TColorSamplerWin()
    : Layout(std::make_unique<TDesktopLayout>()), Capture_(std::make_unique<TBitmap>()),
      Stretched(std::make_unique<TBitmap>()) {
    DisplayDC = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (!DisplayDC) throw LastError();
    RegisterMessageWindowClass();
    MessageWindow_ = CreateWindowExW(0, MessageWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                     nullptr, ThisModule(), nullptr);
    if (!MessageWindow_) {
        const TSystemError error = LastError();
        DeleteDC(DisplayDC);
        throw error;
    }
    SetWindowLongPtrW(MessageWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The window's end frees its hotkey.
TColorSamplerWin::~TColorSamplerWin() {
    DestroyWindow(MessageWindow_);
    DeleteDC(DisplayDC);
}

void TColorSamplerWin::ApplyHotkey() {
    UnregisterHotKey(MessageWindow_, HotkeyNumber);
    if (Key == 0) return;
    if (RegisterHotKey(MessageWindow_, HotkeyNumber, HotkeyModifiers(Shift), Key)) return;
    const DWORD code = GetLastError();
    if (code != HotkeyTakenError) throw SystemError(code);
    ShowHotkeyTaken();
}

TScreenColor TColorSamplerWin::GetColor(std::int32_t x, std::int32_t y, int area) {
    if (area <= 1 && !Layout->OnMonitor(x, y)) return InvalidScreenColor;
    return Capture(SampleArea(x, y, area)).Color();
}

// One stretched transfer; only a source reaching off the monitors goes through a capture first,
// so that what lies off them shows white.
void TColorSamplerWin::CopyToCanvas(const TRect& source, const TRect& destination,
                                    TCanvas& canvas) {
    if (IsRectEmpty(source) || IsRectEmpty(destination)) return;
    const std::int32_t width = RectWidth(destination), height = RectHeight(destination);
    HDC target = Stretched->Context(width, height);
    if (Layout->OnOneMonitor(source)) {
        StretchBlt(target, 0, 0, width, height, DisplayDC, source.Left, source.Top,
                   RectWidth(source), RectHeight(source), SRCCOPY);
    } else {
        const TScreenBlock block = Capture(source);
        const TPixelBlock pixels = block.Pixels();
        BITMAPINFO info{};
        info.bmiHeader = {
            sizeof info.bmiHeader, pixels.Width, -pixels.Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        StretchDIBits(target, 0, 0, width, height, 0, 0, pixels.Width, pixels.Height, pixels.Pixels,
                      &info, DIB_RGB_COLORS, SRCCOPY);
    }
    GdiFlush();
    std::vector<std::uint32_t> copy;
    copy.reserve(std::size_t(width) * std::size_t(height));
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* row = Stretched->Row(y);
        for (std::int32_t x = 0; x < width; ++x)
            copy.push_back(row[x] & WhitePixel);
    }
    canvas.DrawPixels(destination, {width, height, copy.data()});
}

TPoint TColorSamplerWin::CursorPos() {
    POINT p{};
    if (!GetCursorPos(&p)) throw LastError();
    return {p.x, p.y};
}

void TColorSamplerWin::SetCursorPos(TPoint p) {
    if (!::SetCursorPos(p.X, p.Y)) throw LastError();
}

TScreenBlock TColorSamplerWin::Capture(const TRect& source) {
    TScreenBlock block(source, Layout->VirtualScreen());
    const TRect& r = block.Inside();
    if (IsRectEmpty(r)) return block;
    const std::int32_t width = RectWidth(r), height = RectHeight(r);
    // A desktop that cannot be read (the secure desktop of a password prompt) leaves it white.
    if (!BitBlt(Capture_->Context(width, height), 0, 0, width, height, DisplayDC, r.Left, r.Top,
                SRCCOPY))
        return block;
    GdiFlush();
    const bool allOnMonitor = Layout->OnOneMonitor(r);
    for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
        const std::uint32_t* from = Capture_->Row(y - r.Top);
        std::uint32_t* to = block.InsideRow(y);
        for (std::int32_t i = 0; i < width; ++i)
            to[i] = allOnMonitor || Layout->OnMonitor(r.Left + i, y) ? from[i] & WhitePixel
                                                                     : WhitePixel;
    }
    return block;
}
