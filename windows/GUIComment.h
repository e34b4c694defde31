// SPDX-License-Identifier: MIT
#pragma once

#include <QInputDialog>

/** The dialog that edits a history colour's comment: one line of any length. */
class TfmComment : public QInputDialog {
    Q_OBJECT
public:
    TfmComment(const QString& title, const QString& comment, QWidget* owner);
};
