// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"

#include <QStyledItemDelegate>
#include <functional>

/** Paints a history row: its colour as the background, its text in black or white. */
class THistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    /** The text of a row: the value text, and the comment after one blank when there is one. */
    using TRowText = std::function<QString(TGraphicsColor)>;

    THistoryDelegate(TRowText rowText, int rowHeight, int textIndent, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static void DrawFocusFrame(QPainter& painter, const QRect& row, const QColor& ink);

    TRowText rowText_;
    int rowHeight_;
    int textIndent_;
};
