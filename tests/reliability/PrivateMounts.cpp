// SPDX-License-Identifier: MIT
#include "PrivateMounts.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {

std::string& Reason() {
    static std::string reason = "the mount namespace was not entered";
    return reason;
}

std::string ErrorText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

void Mount(const char* source, const QString& target, const char* type, unsigned long flags,
           const std::string& options) {
    if (mount(source, target.toLocal8Bit().constData(), type, flags, options.c_str()) != 0)
        throw std::runtime_error(ErrorText("mount"));
}

} // namespace

void EnterPrivateMountNamespace() {
    // Private propagation keeps the test's mounts from reaching the parent namespace.
    if (unshare(CLONE_NEWNS) != 0)
        Reason() = ErrorText("unshare(CLONE_NEWNS)");
    else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        Reason() = ErrorText("making / private");
    else
        Reason().clear();
}

const std::string& MountsUnavailableReason() {
    return Reason();
}

TScratchMount::TScratchMount(const char* size) : Size(std::string("size=") + size) {
    char pattern[] = "/tmp/huespotter-mount-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error(ErrorText("mkdtemp"));
    Path_ = QString::fromLocal8Bit(pattern);
    try {
        Mount("tmpfs", Path_, "tmpfs", 0, Size + ",mode=0755");
    } catch (...) {
        rmdir(pattern);
        throw;
    }
}

TScratchMount::~TScratchMount() {
    umount2(Path_.toLocal8Bit().constData(), MNT_DETACH);
    QDir().rmdir(Path_);
}

void TScratchMount::MakeReadOnly() {
    Mount(nullptr, Path_, nullptr, MS_REMOUNT | MS_RDONLY, Size);
}

void TScratchMount::FillUp() {
    const QByteArray filler = QDir(Path_).filePath(".filler").toLocal8Bit();
    const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error(ErrorText("open"));
    const std::vector<char> block(4096, 'x');
    // Whole blocks first, then single bytes for whatever is left of the last one.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    const int error = errno;
    close(fd);
    if (error != ENOSPC) throw std::runtime_error("filling " + filler.toStdString() + " stopped");
}
