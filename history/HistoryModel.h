// SPDX-License-Identifier: MIT
#pragma once

#include "ColorList.h"

#include <QAbstractListModel>

/** The history as a list model: one row per picked colour, newest first. */
class THistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int ColorRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    /** ColorRole gives the colour value; the delegate draws the rest. */
    QVariant data(const QModelIndex& index, int role) const override;

    const THistoryColors& Colors() const { return colors_; }
    TGraphicsColor ColorAt(int row) const { return colors_[std::size_t(row)]; }
    void InsertAtTop(TGraphicsColor color);
    /** Puts the colour in at the row, which may be one past the last. */
    void InsertRow(int row, TGraphicsColor color);
    void RemoveRow(int row);
    /** Puts the colours in place of all rows; gives the colours replaced. */
    THistoryColors Replace(THistoryColors colors);

private:
    THistoryColors colors_;
};
