// SPDX-License-Identifier: MIT
// The history's file dialogs: which file to open, and which file and format to save as.
#pragma once

#include "Palette.h"

#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

/** A file to write the history to, in a format. */
struct TSaveTarget {
    QString FileName;
    TPaletteFormat Format;
};

class THistoryFileDialogs {
public:
    using TRunDialog = std::function<int(QDialog&)>;

    /** The dialogs stand over the owner and are run through runDialog. */
    THistoryFileDialogs(QWidget* owner, TRunDialog runDialog);

    /** The colour list or palette file chosen to open; nothing when cancelled. */
    std::optional<QString> AskOpen() const;
    /**
     * The file and format chosen to save as: a known extension in the name chooses the format,
     * the filter only a name without one; nothing when cancelled.
     */
    std::optional<TSaveTarget> AskSaveAs() const;

private:
    QWidget* Owner;
    TRunDialog RunDialog;
};
