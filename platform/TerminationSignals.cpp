// SPDX-License-Identifier: MIT
#include "TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler writes a byte into [1]; the event loop reads it from [0].
int Channel[2] = {-1, -1};

void Handle(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(Channel[1], &byte, 1);
    errno = saved;
}

// The signals that had their default action at start; one ignored then (nohup) stays ignored.
bool Caught[std::size(Signals)] = {};

void SetHandlers(void (*handler)(int)) {
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        if (!Caught[i]) continue;
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(Signals[i], &action, nullptr);
    }
}

void FindCaught() {
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        struct sigaction old {};
        sigaction(Signals[i], nullptr, &old);
        Caught[i] = old.sa_handler != SIG_IGN;
    }
}

} // namespace

TTerminationSignals::TTerminationSignals() {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, Channel) != 0) return;
    Notifier = std::make_unique<QSocketNotifier>(Channel[0], QSocketNotifier::Read);
    connect(Notifier.get(), &QSocketNotifier::activated, this, &TTerminationSignals::Arrived);
    FindCaught();
    SetHandlers(Handle);
}

TTerminationSignals::~TTerminationSignals() {
    if (!Notifier) return;
    SetHandlers(SIG_DFL);
    Notifier.reset();
    close(Channel[0]);
    close(Channel[1]);
    Channel[0] = Channel[1] = -1;
}

void TTerminationSignals::Arrived() {
    char bytes[16];
    while (read(Channel[0], bytes, sizeof bytes) > 0) {
    }
    // The orderly end saves what the user has; a second signal must not cut it short.
    SetHandlers(SIG_IGN);
    Notifier->setEnabled(false);
    emit Received();
}
