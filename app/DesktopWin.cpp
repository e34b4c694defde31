// SPDX-License-Identifier: MIT
#include "Desktop.h"
#include "OSWin.h"
#include "WindowsApi.h"

#include <QDir>
#include <QGuiApplication>
#include <QWidget>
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

// Windows keeps a background process from taking the foreground unless the foreground one,
// this new start, lets it.
void EndInOneLineWhenTheDisplayIsLost() {}

void AllowRunningCopyToComeForward() {
    AllowSetForegroundWindow(ASFW_ANY);
}

// The shell's own box: nothing for a Qt dialog runner to run.
bool ShowCloseQuestion(QWidget* owner, const QString& text,
                       const TRunDialog&, bool& dontAskAgain) {
    dontAskAgain = false;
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
