// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"

#include <QStyledItemDelegate>

/** Paints a history row: its colour as the background, its model text in black or white. */
class THistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    THistoryDelegate(int rowHeight, int textIndent, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static void DrawFocusFrame(QPainter& painter, const QRect& row, const QColor& ink);

    int RowHeight_;
    int TextIndent;
};
