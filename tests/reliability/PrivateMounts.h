// SPDX-License-Identifier: MIT
// Small file systems of the test's own, mounted where only this process sees them.
#pragma once

#include <QString>
#include <string>

/** Gives this process a mount namespace of its own; call it before any thread starts. */
void EnterPrivateMountNamespace();
/** Empty when the namespace was entered; otherwise why not, for the tests that then skip. */
const std::string& MountsUnavailableReason();

/** A tmpfs of the given size on a fresh folder, unmounted and removed when destroyed. */
class TScratchMount {
public:
    explicit TScratchMount(const char* size);
    ~TScratchMount();
    TScratchMount(const TScratchMount&) = delete;
    TScratchMount& operator=(const TScratchMount&) = delete;

    const QString& Path() const { return Path_; }
    /** From now on nothing on it can be written, root included. */
    void MakeReadOnly();
    /** Writes one file until the file system has no byte left. */
    void FillUp();

private:
    QString Path_;
    std::string Size;
};
