// SPDX-License-Identifier: MIT
#include "HistoryDelegate.h"

#include "HistoryModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

THistoryDelegate::THistoryDelegate(TRowText rowText, int rowHeight, int textIndent, QObject* parent)
    : QStyledItemDelegate(parent), rowText_(std::move(rowText)), rowHeight_(rowHeight),
      textIndent_(textIndent) {}

void THistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const auto color = index.data(THistoryModel::ColorRole).value<TGraphicsColor>();
    const TRGBBytes rgb = SplitColor(color);
    // The selection gets no colour of its own: the row always shows its colour.
    painter->fillRect(option.rect, QColor(rgb.R, rgb.G, rgb.B));
    const TRGBBytes ink = SplitColor(TextColorFor(rgb));
    painter->setPen(QColor(ink.R, ink.G, ink.B));
    painter->setFont(option.font);
    const QRect textRect = option.rect.translated(textIndent_, 0);
    painter->drawText(textRect,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                      rowText_(color));
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(option.widget);
        focus.rect = option.rect;
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter,
                                             option.widget);
    }
}

QSize THistoryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, rowHeight_};
}
