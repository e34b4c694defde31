// SPDX-License-Identifier: MIT
#include "Desktop.h"
#include "OSWin.h"
#include "WindowsApi.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

namespace {

// The value under which the shell keeps the close question's do-not-ask-again choice, and its key.
const wchar_t* const CloseQuestionValueName = L"{46FF719E-48AA-4FCC-80F9-B376FBF72F6F}";
const wchar_t* const ChoicesKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DontShowMeThisDialogAgain";
// The shell exports its message box with a do-not-ask-again box by ordinal only.
constexpr WORD MessageBoxCheckOrdinal = 191;
using TMessageBoxCheck = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT, int, LPCWSTR);

std::wstring Wide(const QString& text) {
    return text.toStdWString();
}

// The console's code page before UseParentConsole set UTF-8 (0: left alone).
UINT FormerConsoleCodePage = 0;

bool LeadsSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool IsConsole(DWORD stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

// The console takes the texts' bytes as they are, whole: the runtime's text mode would pass
// them through a code page of its own on some systems (Wine's), and an unbuffered stream could
// split a character.
std::FILE* WritingWholeBytes(std::FILE* stream) {
    UseBinaryMode(stream);
    std::setvbuf(stream, nullptr, _IOFBF, 8192);
    return stream;
}

// A stream of its own on the console: the runtime cannot reopen the streams a program of the
// window kind starts without on every system (Wine's). Standard output and error share it, in
// the order they are written.
std::FILE* OpenConsoleStream() {
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return nullptr;
    const int descriptor = _open_osfhandle(intptr_t(console), _O_WRONLY);
    if (descriptor < 0) {
        CloseHandle(console);
        return nullptr;
    }
    std::FILE* stream = _fdopen(descriptor, "w");
    return stream ? WritingWholeBytes(stream) : nullptr;
}

// Streams of the console the command was typed in, when the program has none of its own.
std::FILE* ParentConsoleStream() {
    if (LeadsSomewhere(STD_OUTPUT_HANDLE) || LeadsSomewhere(STD_ERROR_HANDLE)) return nullptr;
    // Some systems (Wine) hand the parent's console over already, without the streams.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return nullptr;
    return OpenConsoleStream();
}

// Sets UTF-8, as the texts are, until the program ends.
void SetUtf8CodePage() {
    const UINT former = GetConsoleOutputCP();
    if (former == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    FormerConsoleCodePage = former;
    // The console outlives the program: its user gets their code page back.
    std::atexit(LeaveParentConsole);
}

} // namespace

// The local application data: settings and the kept history stay on this computer.
QString UserConfigHome() {
    wchar_t* path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path);
    const QString folder = SUCCEEDED(result) ? QString::fromWCharArray(path) : QString();
    CoTaskMemFree(path);
    if (folder.isEmpty()) throw SystemError(unsigned(result));
    return QDir::fromNativeSeparators(folder);
}

QString UserDataHome() {
    return UserConfigHome();
}

// Windows paths are UTF-16 text: every folder is reached by its name.
QString ShownPaths(const QString& text) {
    return text;
}

QString FileDialogStartFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

const char* NativeLineBreak() {
    return "\r\n";
}

// Redirected streams stay as they are.
TStandardStreams UseParentConsole() {
    if (std::FILE* console = ParentConsoleStream()) {
        SetUtf8CodePage();
        return {console, console};
    }
    const bool outputConsole = IsConsole(STD_OUTPUT_HANDLE);
    const bool errorConsole = IsConsole(STD_ERROR_HANDLE);
    if (outputConsole) WritingWholeBytes(stdout);
    if (errorConsole) WritingWholeBytes(stderr);
    if (outputConsole || errorConsole) SetUtf8CodePage();
    return {stdout, stderr};
}

void LeaveParentConsole() {
    std::fflush(nullptr);
    if (FormerConsoleCodePage) SetConsoleOutputCP(FormerConsoleCodePage);
    FormerConsoleCodePage = 0;
    // Whoever attached it: the window needs none.
    FreeConsole();
}

bool IsOnRemovableMedium(const QString& path) {
    wchar_t volume[MAX_PATH + 1];
    if (!GetVolumePathNameW(Wide(QDir::toNativeSeparators(path)).c_str(), volume, MAX_PATH + 1))
        return false;
    return GetDriveTypeW(volume) == DRIVE_REMOVABLE;
}

// Named pipes are machine-wide: the user and the logon session make the key.
QString UserKey() {
    wchar_t name[256];
    DWORD length = DWORD(std::size(name));
    if (!GetUserNameW(name, &length)) length = 1;
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return QString::fromWCharArray(name, int(length) - 1) + u'-' + QString::number(session);
}

void EndInOneLineWhenTheDisplayIsLost(int) {}

QString AddressOpener() {
    return {};
}

// Windows keeps a background process from taking the foreground unless the foreground one,
// this new start, lets it.
void AllowRunningCopyToComeForward() {
    AllowSetForegroundWindow(ASFW_ANY);
}

std::optional<bool> AskCloseQuestionInShell(QWidget* owner, const QString& text) {
    // Loaded once, for the life of the program.
    static const HMODULE shell = LoadLibraryW(L"shlwapi.dll");
    const auto messageBoxCheck =
        shell ? reinterpret_cast<TMessageBoxCheck>(reinterpret_cast<void*>(
                    GetProcAddress(shell, MAKEINTRESOURCEA(MessageBoxCheckOrdinal))))
              : nullptr;
    if (!messageBoxCheck) throw SystemError(GetLastError());
    // Some shells (Wine's) keep a ticked box only in a key that exists already.
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ChoicesKey, 0, nullptr, 0, KEY_READ, nullptr, &key,
                        nullptr) == ERROR_SUCCESS)
        RegCloseKey(key);
    const HWND window = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    return messageBoxCheck(window, Wide(text).c_str(),
                           Wide(QGuiApplication::applicationDisplayName()).c_str(),
                           MB_OKCANCEL | MB_ICONQUESTION, IDOK, CloseQuestionValueName) == IDOK;
}

void UseBinaryMode(std::FILE* stream) {
    _setmode(_fileno(stream), _O_BINARY);
}
