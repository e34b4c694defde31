// SPDX-License-Identifier: MIT
#include "HistoryModel.h"

#include "QtConvert.h"

#include <utility>

THistoryModel::THistoryModel(const TValueFormat& format, const TComments& comments, QObject* parent)
    : QAbstractListModel(parent), Format(format), Comments(comments) {}

int THistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Colors_.size());
}

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == ColorRole) return QVariant::fromValue(ColorAt(index.row()));
    if (role == Qt::DisplayRole) return RowText(ColorAt(index.row()));
    return {};
}

QString THistoryModel::RowText(TGraphicsColor color) const {
    const std::string& comment = Comments.GetComment(color);
    const QString value = ValueText(Format, color);
    return comment.empty() ? value : value + u' ' + QString::fromStdString(comment);
}

void THistoryModel::FormatChanged() {
    if (!Colors_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}

void THistoryModel::InsertAtTop(TGraphicsColor color) {
    InsertRow(0, color);
}

void THistoryModel::InsertRow(int row, TGraphicsColor color) {
    beginInsertRows({}, row, row);
    Colors_.insert(Colors_.begin() + row, color);
    endInsertRows();
}

void THistoryModel::RemoveRow(int row) {
    beginRemoveRows({}, row, row);
    Colors_.erase(Colors_.begin() + row);
    endRemoveRows();
}

THistoryColors THistoryModel::Replace(THistoryColors colors) {
    beginResetModel();
    std::swap(Colors_, colors);
    endResetModel();
    return colors;
}
