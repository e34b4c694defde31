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
