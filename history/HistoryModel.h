// SPDX-License-Identifier: MIT
#pragma once

#include "ColorList.h"
#include "ColorText.h"
#include "GUITypes.h"

#include <QAbstractListModel>

/** The history as a list model: one row per picked colour, newest first. */
class THistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int ColorRole = Qt::UserRole;

    /** Rows are written in the format, with the colours' comments; both outlive the model. */
    THistoryModel(const TValueFormat& format, const TComments& comments, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    /** ColorRole gives the colour value, Qt::DisplayRole the row's text, Qt::AccessibleTextRole
     *  what a screen reader says of it. */
    QVariant data(const QModelIndex& index, int role) const override;
    /** What a row of the colour shows: its value text, and its comment after a blank. */
    QString RowText(TGraphicsColor color) const;
    /** What a screen reader says of a row of the colour: its value text, a comma, its comment. */
    QString SpokenText(TGraphicsColor color) const;
    /** The format changed: every row's text is told changed to the views. */
    void FormatChanged();

    const THistoryColors& Colors() const { return Colors_; }
    TGraphicsColor ColorAt(int row) const { return Colors_[std::size_t(row)]; }
    void InsertAtTop(TGraphicsColor color);
    /** Puts the colour in at the row, which may be one past the last. */
    void InsertRow(int row, TGraphicsColor color);
    void RemoveRow(int row);
    /** Puts the colours in place of all rows; gives the colours replaced. */
    THistoryColors Replace(THistoryColors colors);

private:
    QString ValueAndComment(TGraphicsColor color, const QString& separator) const;

    const TValueFormat& Format;
    const TComments& Comments;
    THistoryColors Colors_;
};
