// SPDX-License-Identifier: MIT
#include "HistoryDelegate.h"

#include "HistoryModel.h"
#include "QtConvert.h"

#include <QPainter>
#include <QPen>
#include <QStyle>

THistoryDelegate::THistoryDelegate(int rowHeight, int textIndent, QObject* parent)
    : QStyledItemDelegate(parent), RowHeight_(rowHeight), TextIndent(textIndent) {}

void THistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const auto color = index.data(THistoryModel::ColorRole).value<TGraphicsColor>();
    // The selection gets no colour of its own: the row always shows its colour.
    painter->fillRect(option.rect, ToQColor(color));
    const QColor ink = ToQColor(TextColorFor(SplitColor(color)));
    painter->setPen(ink);
    painter->setFont(option.font);
    const QRect textRect = option.rect.translated(TextIndent, 0);
    painter->drawText(textRect,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) DrawFocusFrame(*painter, option.rect, ink);
}

// Every other pixel of the row's edge in the text's colour, which reads on every row colour;
// the style's own focus frame tints the row, and shows only after a key.
void THistoryDelegate::DrawFocusFrame(QPainter& painter, const QRect& row, const QColor& ink) {
    QPen dotted(ink, 1);
    dotted.setDashPattern({1, 1});
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row.adjusted(0, 0, -1, -1));
}

QSize THistoryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, RowHeight_};
}
