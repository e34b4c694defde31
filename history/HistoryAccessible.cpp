// SPDX-License-Identifier: MIT
#include "HistoryAccessible.h"

#include "HistoryView.h"

#include <QWidget>

// Presents the history view to screen readers as a list whose items are built on demand. Requests
// for a row, by index, point or focus, end in child, which brings the followed model up to date
// before it looks in Items, the map from row to registered interface id. Model signals empty that
// map through DropItems, and later requests build items for the rows as they then stand. An item
// holds a guarded view pointer and a persistent index, and its text, rectangle and state come out
// empty once either is gone.
THistoryAccessible::THistoryAccessible(THistoryView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

THistoryAccessible::~THistoryAccessible() {
    DropItems();
}

// Asked for before the view had its model, or another one since: the items follow this one.
void THistoryAccessible::FollowModel() const {
    QAbstractItemModel* model = View()->model();
    if (model == FollowedModel) return;
    DropItems();
    // Connections is the receiver of every connection made below, so this cuts those and leaves
    // the model's other listeners alone.
    if (FollowedModel) QObject::disconnect(FollowedModel, nullptr, &Connections, nullptr);
    FollowedModel = model;
    if (!model) return;
    // A pick is read out as the new first item.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &Connections,
                     [this](const QModelIndex&, int first) {
                         // The items go first, or child could return the one made for the row that
                         // stood at this index before the insertion.
                         DropItems();
                         if (QAccessibleInterface* item = child(first)) {
                             QAccessibleEvent event(item, QAccessible::ObjectCreated);
                             QAccessible::updateAccessibility(&event);
                         }
                     });
    const auto drop = [this] { DropItems(); };
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &Connections, drop);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &Connections, drop);
    QObject::connect(model, &QAbstractItemModel::modelReset, &Connections, drop);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &Connections, drop);
}

THistoryView* THistoryAccessible::View() const {
    return static_cast<THistoryView*>(widget());
}

// The rows an item stood for have moved: each is made again, for the row it now stands for.
void THistoryAccessible::DropItems() const {
    // The map is emptied before the first interface is deleted, so no lookup can meet an id that
    // is already gone.
    for (const auto& [row, id] : std::exchange(Items, {}))
        QAccessible::deleteAccessibleInterface(id);
}

int THistoryAccessible::childCount() const {
    FollowModel();
    const QAbstractItemModel* model = View()->model();
    return model ? model->rowCount(View()->rootIndex()) : 0;
}

QAccessibleInterface* THistoryAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr; // the model followed
    if (const auto found = Items.find(index); found != Items.end())
        return QAccessible::accessibleInterface(found->second);
    auto* item = new THistoryItemAccessible(View(), index);
    // Registering hands the item over to Qt's accessibility cache, which owns it until DropItems
    // deletes it by id.
    Items.emplace(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int THistoryAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // The cast below is unchecked, so role and parent must first show that the child is one of
    // this list's items.
    if (!child || child->role() != QAccessible::ListItem || child->parent() != this) return -1;
    return static_cast<const THistoryItemAccessible*>(child)->Row();
}

QAccessibleInterface* THistoryAccessible::childAt(int x, int y) const {
    // Accessibility works in screen coordinates, indexAt in those of the viewport.
    const QPoint point = View()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = View()->indexAt(point);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* THistoryAccessible::focusChild() const {
    const QModelIndex current = View()->currentIndex();
    return View()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

// The model is used unchecked: child gets here only with a row below childCount, which is 0
// without a model.
THistoryItemAccessible::THistoryItemAccessible(THistoryView* view, int row)
    : View(view), Index(view->model()->index(row, 0, view->rootIndex())) {}

bool THistoryItemAccessible::isValid() const {
    return View && Index.isValid();
}

QWindow* THistoryItemAccessible::window() const {
    return View ? View->window()->windowHandle() : nullptr;
}

QAccessibleInterface* THistoryItemAccessible::parent() const {
    return View ? QAccessible::queryAccessibleInterface(View.data()) : nullptr;
}

QString THistoryItemAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return {};
    const QVariant spoken = Index.data(Qt::AccessibleTextRole);
    return spoken.isValid() ? spoken.toString() : Index.data(Qt::DisplayRole).toString();
}

QRect THistoryItemAccessible::rect() const {
    if (!isValid()) return {};
    const QRect row = View->visualRect(Index);
    // Only the corner needs mapping to the screen; the size is the same in both systems.
    return {View->viewport()->mapToGlobal(row.topLeft()), row.size()};
}

QAccessible::State THistoryItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = View->selectionModel() && View->selectionModel()->isSelected(Index);
    state.focused = View->hasFocus() && View->currentIndex() == Index;
    state.active = state.focused;
    state.invisible = !View->isVisible();
    // A row scrolled out of view has no overlap with the viewport's rectangle.
    state.offscreen = !View->viewport()->rect().intersects(View->visualRect(Index));
    return state;
}
