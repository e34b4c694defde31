// SPDX-License-Identifier: MIT
#include "AccessibleInterfaces.h"

#include "Accessible.h"
#include "HistoryAccessible.h"
#include "HistoryView.h"
#include "MixerSlider.h"
#include "PaintBox.h"

namespace {

// Qt asks with each class name from the object's own up to QObject's: the first answer wins.
QAccessibleInterface* ProgramInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("THistoryView"))
        return new THistoryAccessible(static_cast<THistoryView*>(object));
    if (className == QLatin1String("TMixerSlider"))
        return new TAccessibleSlider(static_cast<TMixerSlider*>(object));
    if (className == QLatin1String("TPaintBox"))
        return new TAccessibleGraphic(static_cast<TPaintBox*>(object));
    // A window of the program's own, such as the colour wheel, read as a window, not as a
    // part of one.
    if (auto* widget = qobject_cast<QWidget*>(object);
        widget && widget->isWindow() && className == QLatin1String("QWidget"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&ProgramInterface);
        return true;
    }();
    (void)installed;
}
