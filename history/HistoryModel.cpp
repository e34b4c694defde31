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
    if (role == Qt::AccessibleTextRole) return SpokenText(ColorAt(index.row()));
    return {};
}

QString THistoryModel::SpokenText(TGraphicsColor color) const {
    // A pause between the value and the comment, where the row shows a blank.
    return ValueAndComment(color, QStringLiteral(", "));
}

QString THistoryModel::ValueAndComment(TGraphicsColor color, const QString& separator) const {
    const std::string& comment = Comments.GetComment(color);
    const QString value = ValueText(Format, color);
    return comment.empty() ? value : value + separator + QString::fromStdString(comment);
}

QString THistoryModel::RowText(TGraphicsColor color) const {
    return ValueAndComment(color, QStringLiteral(" "));
}

void THistoryModel::FormatChanged() {
    if (!Colors_.empty())
        emit dataChanged(index(0), index(rowCount() - 1),
                         {Qt::DisplayRole, Qt::AccessibleTextRole});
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
