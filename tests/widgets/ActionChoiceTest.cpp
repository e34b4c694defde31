// SPDX-License-Identifier: MIT
#include "ActionChoice.h"

#include <QAction>
#include <QActionGroup>
#include <gtest/gtest.h>

namespace {

class ActionChoice : public testing::Test {
protected:
    QObject Owner;
    QAction* Small = Checkable("3x");
    QAction* Middle = Checkable("9x");
    QAction* Large = Checkable("15x");
    TActionChoice Choice{&Owner, {{Small, 3}, {Middle, 9}, {Large, 15}}};

    QAction* Checkable(const char* text) {
        auto* action = new QAction(text, &Owner);
        action->setCheckable(true);
        return action;
    }
};

TEST_F(ActionChoice, NoneCheckedStandsForZero) {
    EXPECT_EQ(Choice.Value(), 0);
    EXPECT_EQ(Choice.CheckedIndex(), -1);
}

TEST_F(ActionChoice, ByValueOrPlaceAndNoneForAnyOther) {
    Choice.CheckValue(9);
    EXPECT_TRUE(Middle->isChecked());
    EXPECT_EQ(Choice.Value(), 9);
    EXPECT_EQ(Choice.CheckedIndex(), 1);

    Choice.CheckIndex(2);
    EXPECT_EQ(Choice.Value(), 15);
    EXPECT_FALSE(Middle->isChecked());

    // The program may uncheck them all, which the user cannot.
    Choice.CheckValue(7);
    EXPECT_EQ(Choice.CheckedIndex(), -1);
    for (const QAction* action : {Small, Middle, Large})
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
    Choice.CheckIndex(3);
    EXPECT_EQ(Choice.Value(), 0);
}

TEST_F(ActionChoice, TheUsersChoiceIsExclusive) {
    Choice.CheckValue(3);
    Large->trigger();
    EXPECT_FALSE(Small->isChecked());
    EXPECT_EQ(Choice.Value(), 15);
    EXPECT_TRUE(Choice.Group()->isExclusive());
}

} // namespace
