// SPDX-License-Identifier: MIT
// The history list's commands: picking from it, copying, commenting, deleting, clearing and
// undoing, the colour list and palette files, and the history kept between sessions.
#pragma once

#include "GUIFontSample.h"
#include "GUITypes.h"
#include "Palette.h"

#include <QObject>
#include <QTimer>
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
    /** A colour's text in the selected notation. */
    std::function<QString(TGraphicsColor)> ValueText;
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
    /** Shows its model in the view; the action says whether the history is kept in the file. */
    THistoryCommands(THistoryView* view, QAction* keepHistory, QString storedFile,
                     THistoryHost host);
    ~THistoryCommands() override;

    const THistoryColors& Colors() const;
    TComments& Comments() { return *Comments_; }
    /** The first selected row, or -1. */
    int SelectedIndex() const;
    /** What a row of the colour shows: its value text, and its comment after a blank. */
    QString RowText(TGraphicsColor color) const;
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
    void KeepHistoryChanged();

    /**
     * Replaces the history and all comments by a colour list or palette file, in whichever
     * format its content shows; a faulty file changes nothing. True when it replaced them.
     */
    bool LoadColorList(const QString& fileName);
    /** Writes the history in the format, replacing the file atomically. */
    void SaveColorList(const QString& fileName, TPaletteFormat format);
    /** The colour list beside the program if there is one, else the kept history when kept. */
    void LoadAtStart(const QString& besideProgram);
    /** Where the history is kept between sessions while that option is on. */
    const QString& StoredHistoryFile() const { return StoredFile; }
    /** Writes the kept history now if it changed since it was last written; false on failure. */
    bool FlushStoredHistory();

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
    void ConnectStoredHistory();
    /** Replaces history and comments by a colour list: gives those replaced; none if it is faulty.
     */
    std::optional<THistorySnapshot> ReplaceWithColorList(const QString& fileName);
    /** Clears, deletes and opens can be undone; any other change makes that impossible. */
    void RememberForUndo(TUndoRecord before);
    void ForgetUndo();
    void LoadStoredHistory();
    void HistoryChanged();
    /** FlushStoredHistory, saying once when writes begin to fail. */
    void WriteStoredHistory();

    THistoryView* View;
    QAction* KeepHistory;
    QString StoredFile;
    THistoryHost Host;
    std::unique_ptr<TComments> Comments_;
    THistoryModel* Model;
    bool Changing = false; // selection moves of our own are no user clicks
    std::optional<TUndoRecord> UndoRecord;
    QTimer StoredHistoryTimer;        // coalesces the writes of the kept history
    bool StoredHistoryDirty = false;  // changed since the kept history was last written or read
    bool StoredHistoryFailed = false; // the last write failed and said so
    int RowSelectedAtPress = -1;      // a click on the row selected before it picks on release
};
