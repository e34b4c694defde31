// SPDX-License-Identifier: MIT
#include "HistoryView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

THistoryView::THistoryView(QWidget* parent) : QAbstractItemView(parent) {
    setSelectionMode(SingleSelection);
    setVerticalScrollMode(ScrollPerPixel);
}

void THistoryView::SetRowHeight(int height) {
    RowHeight_ = std::max(1, height);
    Relayout();
}

void THistoryView::setModel(QAbstractItemModel* model) {
    QAbstractItemView::setModel(model);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &THistoryView::Relayout);
    connect(model, &QAbstractItemModel::modelReset, this, &THistoryView::Relayout);
    Relayout();
}

int THistoryView::RowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QRect THistoryView::RowRect(int row) const {
    return {0, row * RowHeight_ - verticalOffset(), viewport()->width(), RowHeight_};
}

// The row under a viewport y, or -1 outside the rows.
int THistoryView::RowAt(int y) const {
    const int content = y + verticalOffset();
    if (content < 0) return -1;
    const int row = content / RowHeight_;
    return row < RowCount() ? row : -1;
}

QRect THistoryView::visualRect(const QModelIndex& index) const {
    return index.isValid() ? RowRect(index.row()) : QRect();
}

QModelIndex THistoryView::indexAt(const QPoint& point) const {
    const int row = RowAt(point.y());
    return row < 0 ? QModelIndex() : model()->index(row, 0, rootIndex());
}

int THistoryView::verticalOffset() const {
    return verticalScrollBar()->value();
}

void THistoryView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    const int top = index.row() * RowHeight_, bottom = top + RowHeight_;
    const int height = viewport()->height(), offset = verticalOffset();
    int target = offset;
    switch (hint) {
    case PositionAtTop:
        target = top;
        break;
    case PositionAtBottom:
        target = bottom - height;
        break;
    case PositionAtCenter:
        target = top - (height - RowHeight_) / 2;
        break;
    case EnsureVisible:
        if (top < offset)
            target = top;
        else if (bottom > offset + height)
            target = bottom - height;
        break;
    }
    verticalScrollBar()->setValue(target);
}

QModelIndex THistoryView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = RowCount();
    if (count == 0) return {};
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    const int page = std::max(1, viewport()->height() / RowHeight_);
    int row = current;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        row = current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - page;
        break;
    case MovePageDown:
        row = current + page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

void THistoryView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    const QRect rows = rect.normalized();
    const int first = RowAt(std::max(rows.top(), 0 - verticalOffset()));
    const int last = RowAt(rows.bottom());
    if (first < 0) {
        selectionModel()->clearSelection();
        return;
    }
    const int end = last < 0 ? RowCount() - 1 : last;
    selectionModel()->select(
        QItemSelection(model()->index(first, 0, rootIndex()), model()->index(end, 0, rootIndex())),
        flags);
}

QRegion THistoryView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection)
        region += RowRect(range.top()).united(RowRect(range.bottom()));
    return region;
}

void THistoryView::updateGeometries() {
    const int height = viewport()->height();
    verticalScrollBar()->setSingleStep(RowHeight_);
    verticalScrollBar()->setPageStep(height);
    verticalScrollBar()->setRange(0, std::max(0, RowCount() * RowHeight_ - height));
    QAbstractItemView::updateGeometries();
}

void THistoryView::Relayout() {
    updateGeometries();
    viewport()->update();
}

void THistoryView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int first = std::max(0, (area.top() + verticalOffset()) / RowHeight_);
    const int last = std::min(RowCount() - 1, (area.bottom() + verticalOffset()) / RowHeight_);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = RowRect(row);
        option.state = QStyle::State_Enabled;
        if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        if (hasFocus() && index == currentIndex()) option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, option, index);
    }
}

void THistoryView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (current.isValid() && hasFocus()) TellAccessibility(QAccessible::Focus, current.row());
}

void THistoryView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    // One row is selected at a time.
    if (!selected.indexes().isEmpty())
        TellAccessibility(QAccessible::Selection, selected.indexes().front().row());
}

void THistoryView::TellAccessibility(QAccessible::Event kind, int row) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* item = list ? list->child(row) : nullptr;
    if (!item) return;
    QAccessibleEvent event(item, kind);
    QAccessible::updateAccessibility(&event);
}
