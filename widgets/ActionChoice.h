// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QObject;

/** Exclusive menu actions, each standing for a value; none checked stands for 0. */
class TActionChoice {
public:
    TActionChoice(QObject* parent, std::initializer_list<std::pair<QAction*, int>> choices);

    QActionGroup* Group() const { return Group_; }
    /** The checked action's value, or 0 when none is checked. */
    int Value() const;
    /** The checked action's place in the list, or -1. */
    int CheckedIndex() const;
    /**
     * Checks the action at the place in the list, or none for any other place. (An exclusive
     * group keeps the user from unchecking its last action, not the program.)
     */
    void CheckIndex(int index);
    /** Checks the action of the value, or none when no action stands for it. */
    void CheckValue(int value);

private:
    QActionGroup* Group_;
    std::vector<std::pair<QAction*, int>> Choices;
};
