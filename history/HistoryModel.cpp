// SPDX-License-Identifier: MIT
#include "HistoryModel.h"

#include <utility>

int THistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(colors_.size());
}

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != ColorRole) return {};
    return QVariant::fromValue(ColorAt(index.row()));
}

void THistoryModel::InsertAtTop(TGraphicsColor color) {
    InsertRow(0, color);
}

void THistoryModel::InsertRow(int row, TGraphicsColor color) {
    beginInsertRows({}, row, row);
    colors_.insert(colors_.begin() + row, color);
    endInsertRows();
}

void THistoryModel::RemoveRow(int row) {
    beginRemoveRows({}, row, row);
    colors_.erase(colors_.begin() + row);
    endRemoveRows();
}

THistoryColors THistoryModel::Replace(THistoryColors colors) {
    beginResetModel();
    std::swap(colors_, colors);
    endResetModel();
    return colors;
}
