// SPDX-License-Identifier: MIT
#include "MessageQueue.h"

#include "Desktop.h"
#include "PlainMessageBox.h"

#include <QTimer>
#include <QWidget>
#include <cstdio>

void TMessageQueue::Show(const QString& text, TMessageKind kind) {
    if (!Owner.isVisible()) {
        Pending.emplace_back(text, kind);
        return;
    }
    ShowNow(text, kind);
}

void TMessageQueue::ShowNow(const QString& text, TMessageKind kind) {
    const QString shown = ShownPaths(text);
    if (Handler) {
        Handler(shown, kind);
        return;
    }
    constexpr QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                           QMessageBox::Critical};
    TPlainMessageBox box(icons[kind], shown, QMessageBox::Ok, &Owner);
    RunDialog(box);
}

void TMessageQueue::ShowAfterOwner(const QString& text, TMessageKind kind) {
    const QString shown = ShownPaths(text);
    if (Handler) {
        Handler(shown, kind);
        return;
    }
    std::fprintf(stderr, "huespotter: %s\n", shown.toLocal8Bit().constData());
}

void TMessageQueue::ShowHandlerError(const QString& text) {
    if (std::exchange(HandlerErrorPending, true)) return;
    QTimer::singleShot(0, &Owner, [this, text] {
        Show(text, mkError);
        HandlerErrorPending = false;
    });
}

void TMessageQueue::OwnerShown() {
    if (!Pending.empty()) QTimer::singleShot(0, &Owner, [this] { FlushPending(); });
}

void TMessageQueue::FlushPending() {
    auto pending = std::exchange(Pending, {});
    for (const auto& [text, kind] : pending)
        Show(text, kind);
}
