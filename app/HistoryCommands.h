// SPDX-License-Identifier: MIT
// The history list's commands: picking from it, copying, commenting, deleting, clearing and
// undoing, and reading and writing the colour list and palette files that its dialogs choose;
// it owns the history kept between sessions.
#pragma once

#include "ColorText.h"
#include "GUIFontSample.h"
#include "GUITypes.h"
#include "HistoryFileDialogs.h"
#include "KeptHistory.h"
#include "Palette.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QAction;
class QDialog;
class QWidget;
class THistoryModel;
class THistoryView;

/** What the history needs of the window that shows it. */
struct THistoryHost {
    /** The owner of the dialogs. */
    QWidget* Owner = nullptr;
    /** Makes a colour chosen in the list the picked one. */
    std::function<void(TGraphicsColor)> Pick;
    /** Shows an error message. */
    std::function<void(const QString&)> ShowError;
    /** Shows a modal dialog and gives its result. */
    std::function<int(QDialog&)> RunDialog;
    /** Runs a handler, showing what it raises instead of letting it cross Qt's code. */
    std::function<void(const std::function<void()>&)> Guard;
    /** Shows an information message. */
    std::function<void(const QString&)> ShowNotice;
};

class THistoryCommands : public QObject {
    Q_OBJECT
public:
    /**
     * Shows its model in the view, writing values in the format, which outlives it; the action
     * says whether the history is kept in the file.
     */
    THistoryCommands(THistoryView* view, QAction* keepHistory, QString storedFile,
                     const TValueFormat& format, THistoryHost host);
    ~THistoryCommands() override;

    const THistoryColors& Colors() const;
    TComments& Comments() { return *Comments_; }
    /** The first selected row, or -1. */
    int SelectedIndex() const;
    /** What a row of the colour shows: its value text, and its comment after a blank. */
    QString RowText(TGraphicsColor color) const;
    /** The value format changed: the rows show it. */
    void FormatChanged();
    bool CanUndo() const { return UndoRecord.has_value(); }
    /** The history's colours with their value texts and comments, for the text sample. */
    std::vector<TSampleColor> TextSamples() const;
    /** The popup menu of the list's rows, with the actions on one colour. */
    void SetRowMenu(std::initializer_list<QAction*> actions);

    /** Puts the colour on top; what Undo could bring back is forgotten. */
    void Add(TGraphicsColor color);
    /** A mouse press on the list: a click that then leaves the selection as it is picks too. */
    void ViewPressed();
    void PickSelected();
    void CopySelected();
    void CommentSelected(const QString& title);
    void DeleteSelected();
    void ClearAll();
    void Undo();
    void Open();
    /** Opens the file as Open does after its dialog: a faulty file says why, and Undo brings back
     * what it replaced. */
    void OpenFile(const QString& fileName);
    void SaveAs();

    /**
     * Replaces the history and all comments by a colour list or palette file, in whichever
     * format its content shows; a faulty file changes nothing. True when it replaced them.
     */
    bool LoadColorList(const QString& fileName);
    /** Writes the history in the format, replacing the file atomically. */
    void SaveColorList(const QString& fileName, TPaletteFormat format);
    /** The colour list beside the program if there is one, else the kept history when kept. */
    void LoadAtStart(const QString& besideProgram);
    /** The history kept between sessions. */
    TKeptHistory& Kept() { return *Kept_; }

private:
    /** The history, and the comments when the command replaced them, for Undo. */
    struct THistorySnapshot {
        THistoryColors Colors;
        std::optional<TComments> Comments;
    };
    /** A row that Delete removed; its comment stays with its colour. */
    struct TDeletedRow {
        int Row;
        TGraphicsColor Color;
    };
    /** What Undo brings back: all before a Clear All or an Open, or the rows of a Delete. */
    using TUndoRecord = std::variant<THistorySnapshot, std::vector<TDeletedRow>>;

    void ConnectPicking();
    TKeptHistoryHost KeptHistoryHost();
    void ConnectStoredHistory();
    /** Replaces history and comments by a colour list: gives those replaced; none if it is faulty.
     */
    std::optional<THistorySnapshot> ReplaceWithColorList(const QString& fileName);
    THistorySnapshot ReplaceWith(TLoadedList list);
    /** Adds the list below the history; comments only for colours that have none. */
    void Append(TLoadedList list);
    /** Clears, deletes and opens can be undone; any other change makes that impossible. */
    void RememberForUndo(TUndoRecord before);
    void ForgetUndo();

    THistoryView* View;
    const TValueFormat& Format;
    THistoryHost Host;
    THistoryFileDialogs Dialogs;
    std::unique_ptr<TComments> Comments_;
    THistoryModel* Model;
    TKeptHistory* Kept_;
    bool Changing = false; // selection moves of our own are no user clicks
    std::optional<TUndoRecord> UndoRecord;
    int RowSelectedAtPress = -1; // a click on the row selected before it picks on release
};

/**
 * The history in a colour list or palette file, in whichever format its content shows;
 * nothing when there is no such file, or when it is faulty, and then `error` says so.
 */
std::optional<TLoadedList> ReadHistoryFile(const QString& fileName, QString& error);
