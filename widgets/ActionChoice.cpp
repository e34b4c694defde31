// SPDX-License-Identifier: MIT
#include "ActionChoice.h"

#include <QActionGroup>

TActionChoice::TActionChoice(QObject* parent,
                             std::initializer_list<std::pair<QAction*, int>> choices)
    : Group_(new QActionGroup(parent)), Choices(choices) {
    for (const auto& [action, value] : Choices)
        Group_->addAction(action);
}

int TActionChoice::Value() const {
    const int i = CheckedIndex();
    return i < 0 ? 0 : Choices[i].second;
}

int TActionChoice::CheckedIndex() const {
    for (std::size_t i = 0; i < Choices.size(); ++i)
        if (Choices[i].first->isChecked()) return int(i);
    return -1;
}

void TActionChoice::CheckIndex(int index) {
    for (std::size_t i = 0; i < Choices.size(); ++i)
        Choices[i].first->setChecked(int(i) == index);
}

void TActionChoice::CheckValue(int value) {
    int index = -1;
    for (std::size_t i = 0; i < Choices.size(); ++i)
        if (Choices[i].second == value) index = int(i);
    CheckIndex(index);
}
