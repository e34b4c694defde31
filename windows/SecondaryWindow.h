// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QString;
class QWidget;

/** Shows a message box with the text; tests answer it directly. */
using TShowMessage = std::function<void(const QString& text)>;

/**
 * Gives a new top-level window to the application: it frees itself when closed, or when the
 * application quits with it still open. No other window owns it.
 */
void OwnByApplication(QWidget* window);

/** Esc closes the window, as it closes a dialog. */
void CloseOnEscape(QWidget* window);

/** Keeps the window above the owner, as its transient (popup) parent; no owner, no effect. */
void KeepAbove(QWidget* window, QWidget* owner);

/** Shows the window non-modally, centred over the owner; no owner leaves the placement alone. */
void ShowCentredOn(QWidget* window, const QWidget* owner);

/**
 * The width a window needs to show its whole title in a title bar with its icon and buttons, as
 * window managers draw it: in bold, in the application's font, a few lines' height for each
 * button.
 */
int WidthForTitle(const QWidget* window);
