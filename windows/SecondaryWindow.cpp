// SPDX-License-Identifier: MIT
#include "SecondaryWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

void OwnByApplication(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Deferred deletes still run once the event loop has ended, before the widgets go away.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window,
                     &QObject::deleteLater);
}

void CloseOnEscape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void KeepAbove(QWidget* window, QWidget* owner) {
    if (!owner) return;
    // X11 window managers keep a window above another only through WM_TRANSIENT_FOR, which Qt
    // writes for dialog windows alone; the buttons of an ordinary window stay.
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // winId() creates the native windows that the transient relation links.
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

void ShowCentredOn(QWidget* window, const QWidget* owner) {
    if (owner) {
        QRect placed = window->geometry();
        placed.moveCenter(owner->geometry().center());
        window->move(placed.topLeft());
    }
    window->show();
}

int WidthForTitle(const QWidget* window) {
    // Room for the icon and three buttons beside the title.
    constexpr int ButtonsInLines = 8;
    // Title bars follow the desktop's resolution, as the application font does, whatever font
    // the window's own texts have.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(window->windowTitle()) + ButtonsInLines * metrics.height();
}
