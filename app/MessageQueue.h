// SPDX-License-Identifier: MIT
// The message boxes of a window: shown over it once it shows, one error box at a time.
#pragma once

#include "RunDialog.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

enum TMessageKind { mkInformation, mkWarning, mkError };
/** Shows a modal message box without a caption of the program's own. */
using TMessageHandler = std::function<void(const QString& text, TMessageKind kind)>;

class TMessageQueue {
public:
    /** The handler, when set, stands in for the message boxes (tests answer it directly). */
    TMessageQueue(QWidget& owner, const TMessageHandler& handler, TRunDialog runDialog)
        : Owner(owner), Handler(handler), RunDialog(std::move(runDialog)) {}

    /** Shows a message now, or remembers it for the first time the owner is shown. */
    void Show(const QString& text, TMessageKind kind);
    /** The message box at once, over the window (none: on its own). */
    void ShowNow(const QString& text, TMessageKind kind, QWidget* window);
    /** Queues the error box, so that no box opens inside a paint; one at a time. */
    void ShowHandlerError(const QString& text);
    /** The owner is shown: what waited for it follows once the event loop runs. */
    void OwnerShown();

private:
    void FlushPending();

    QWidget& Owner;
    const TMessageHandler& Handler;
    TRunDialog RunDialog;
    std::vector<std::pair<QString, TMessageKind>> Pending;
    bool HandlerErrorPending = false;
};
