// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemView>
#include <QAccessible>

/**
 * A list of rows of one height that does work only for the rows on screen, so that a history
 * of a million colours takes a new pick in constant time.
 */
class THistoryView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit THistoryView(QWidget* parent = nullptr);

    void SetRowHeight(int height);
    int RowHeight() const { return RowHeight_; }

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    int RowCount() const;
    QRect RowRect(int row) const;
    int RowAt(int y) const;
    void Relayout();
    /** Tells screen readers of a change at a row. */
    void TellAccessibility(QAccessible::Event kind, int row);

    int RowHeight_ = 20;
};
