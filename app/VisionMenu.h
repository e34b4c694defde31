// SPDX-License-Identifier: MIT
#pragma once

#include "VisionDeficiency.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

/**
 * Options > Colour Vision: one deficiency at a time (normal vision at first), with a severity
 * for those that have degrees. The text sample and the harmonious colours are drawn as a viewer
 * with it sees them.
 */
class TVisionMenu : public QObject {
    Q_OBJECT
public:
    /** Puts the submenu at the end of the menu, where the items above keep their places. */
    explicit TVisionMenu(QMenu& menu);

    TVision Vision() const;
    /** Checks the vision's items, as the user's choice of them would. */
    void SetVision(TVision vision);
    /** Puts the current language's words on the items. */
    void Retranslate();

signals:
    /** A new vision was chosen, by the user or SetVision. */
    void VisionChanged(TVision vision);

private:
    QActionGroup* AddChoices(QMenu* menu, int count);
    void Chosen();

    QMenu* mmiVision;
    QMenu* mmiSeverity;
    QActionGroup* Deficiencies;
    QActionGroup* Severities;
};
