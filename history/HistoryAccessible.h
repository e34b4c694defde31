// SPDX-License-Identifier: MIT
// The history list as screen readers walk it: a list with one item per row.
#pragma once

#include <QAccessibleWidget>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <unordered_map>

class THistoryView;

/**
 * The history view as a list. Its items are made when first asked for, so a long history
 * costs nothing until a screen reader reads it, and are dropped when rows come or go.
 */
class THistoryAccessible : public QAccessibleWidget {
public:
    explicit THistoryAccessible(THistoryView* view);
    ~THistoryAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    THistoryView* View() const;
    void FollowModel() const;
    void DropItems() const;

    mutable std::unordered_map<int, QAccessible::Id> Items; // by row
    mutable QPointer<QAbstractItemModel> FollowedModel;
    mutable QObject Connections; // ends the model's connections with this interface
};

/** One row of the history: its text, and whether it is selected and current. */
class THistoryItemAccessible : public QAccessibleInterface {
public:
    THistoryItemAccessible(THistoryView* view, int row);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    int Row() const { return Index.row(); }

private:
    QPointer<THistoryView> View;
    QPersistentModelIndex Index;
};
