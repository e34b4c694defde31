// SPDX-License-Identifier: MIT
#include "HistoryCommands.h"

#include "DesignScale.h"
#include "FileWriting.h"
#include "GUIComment.h"
#include "HistoryDelegate.h"
#include "HistoryModel.h"
#include "HistoryView.h"
#include "QtConvert.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr int HistoryRowHeight = 20;
constexpr int HistoryTextIndent = 10;

// Runs a change of the history whose selection moves are not the user's.
class TChangingHistory {
public:
    explicit TChangingHistory(bool& flag) : Flag(flag), Previous(std::exchange(flag, true)) {}
    ~TChangingHistory() { Flag = Previous; }

private:
    bool& Flag;
    bool Previous;
};

// What a file's bytes give: the list, else the fault of its content, else the status that kept
// the file from being read at all.
struct TListRead {
    TLoadedList List;
    std::string Fault;
    TFileRead::TStatus Status = TFileRead::Read;
};

// `format` becomes the format the file was read as.
TListRead ReadLoadedList(const TFileRead& file, TPaletteFormat& format) {
    if (file.Status != TFileRead::Read) return {{}, {}, file.Status};
    try {
        TPaletteRead read =
            ReadPalette(std::string_view(file.Bytes.constData(), file.Bytes.size()), format);
        format = read.Format;
        TListRead result;
        if (!read.Fault.empty()) {
            result.Fault = std::move(read.Fault);
            return result;
        }
        TLoadedList& list = result.List;
        list.MergedNames = KeepFirstNames(read.Entries, list.Comments);
        for (const TColorListEntry& entry : read.Entries)
            list.Colors.push_back(entry.Color);
        return result;
    } catch (const std::bad_alloc&) {
        return {{}, {}, TFileRead::OutOfMemory};
    }
}

// The message for a file that is not what its content began to say, with the reason, as the
// palette command gives it: a faulty colour list keeps its fixed, untranslated text.
QString BadFileText(TPaletteFormat format, const QString& fileName, const std::string& fault) {
    const QString text = format == TPaletteFormat::pfColorList
                             ? QStringLiteral("%1 is not a correct colour list file").arg(fileName)
                             : FileMessage("%s is not a correct palette file", fileName);
    return text + QStringLiteral(": ") + QString::fromStdString(fault);
}

QString MergedNamesText(std::size_t merged) {
    return FileMessage("Repeated colours in this file have different names, and the history keeps "
                       "one name per colour: the first. Names merged: %s",
                       QString::number(merged));
}

} // namespace

std::optional<TLoadedList> ReadHistoryFile(const QString& fileName, QString& error) {
    const TFileRead file = ReadWholeFile(fileName);
    if (file.Status == TFileRead::Missing) return std::nullopt;
    TPaletteFormat format = ReadFormatOfFileName(fileName.toStdString());
    TListRead read = ReadLoadedList(file, format);
    if (read.Status != TFileRead::Read) {
        error = UnreadFileMessage(read.Status, fileName);
        return std::nullopt;
    }
    if (!read.Fault.empty()) {
        error = BadFileText(format, fileName, read.Fault);
        return std::nullopt;
    }
    return std::move(read.List);
}

THistoryCommands::THistoryCommands(THistoryView* view, QAction* keepHistory, QString storedFile,
                                   const TValueFormat& format, THistoryHost host)
    : QObject(view), View(view), Format(format), Host(std::move(host)),
      Dialogs(Host.Owner, Host.RunDialog), Comments_(std::make_unique<TComments>()),
      Model(new THistoryModel(Format, *Comments_, this)),
      Kept_(new TKeptHistory(keepHistory, std::move(storedFile), KeptHistoryHost(), this)) {
    View->setModel(Model);
    View->setItemDelegate(new THistoryDelegate(ScaledLength(View, HistoryRowHeight, DesignDpi),
                                               ScaledLength(View, HistoryTextIndent, DesignDpi),
                                               this));
    ConnectPicking();
    ConnectStoredHistory();
}

THistoryCommands::~THistoryCommands() = default;

// Every selection change of the user's picks as it happens: keys, a press of either button,
// dragging. A click that changed nothing picks on release, so the selected row can be picked
// again; one that changed the selection has picked already.
void THistoryCommands::ConnectPicking() {
    connect(View->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        Host.Guard([this] {
            if (!Changing) PickSelected();
        });
    });
    connect(View, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        Host.Guard([this, index] {
            if (index.row() == RowSelectedAtPress) PickSelected();
        });
    });
}

TKeptHistoryHost THistoryCommands::KeptHistoryHost() {
    return {[this]() -> const THistoryColors& { return Colors(); },
            [this]() -> const TComments& { return *Comments_; },
            [this](TLoadedList list) { ReplaceWith(std::move(list)); },
            [this](TLoadedList list) { Append(std::move(list)); },
            Host.ShowError,
            Host.Guard};
}

void THistoryCommands::ConnectStoredHistory() {
    // Called straight from the model's signals: it raises nothing, so a change of the history
    // need not go back through the window.
    const auto changed = [this] { Kept_->Changed(); };
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(Model, signal, this, changed);
    connect(Model, &QAbstractItemModel::modelReset, this, changed);
}

const THistoryColors& THistoryCommands::Colors() const {
    return Model->Colors();
}

int THistoryCommands::SelectedIndex() const {
    const QModelIndexList selected = View->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

std::vector<TSampleColor> THistoryCommands::TextSamples() const {
    std::vector<TSampleColor> samples;
    for (const TGraphicsColor color : Colors())
        samples.push_back({color, ValueText(Format, color),
                           QString::fromStdString(Comments_->GetComment(color))});
    return samples;
}

void THistoryCommands::SetRowMenu(std::initializer_list<QAction*> actions) {
    auto* pmColorOperations = new QMenu(View);
    pmColorOperations->setObjectName("pmColorOperations");
    pmColorOperations->addActions(actions);
    connect(View, &QWidget::customContextMenuRequested, this,
            [this, pmColorOperations](const QPoint& at) {
                Host.Guard([this, pmColorOperations, at] {
                    pmColorOperations->popup(View->viewport()->mapToGlobal(at));
                });
            });
}

void THistoryCommands::ViewPressed() {
    RowSelectedAtPress = SelectedIndex();
}

void THistoryCommands::PickSelected() {
    const int i = SelectedIndex();
    if (i >= 0) Host.Pick(Model->ColorAt(i));
}

void THistoryCommands::Add(TGraphicsColor color) {
    ForgetUndo();
    const TChangingHistory changing(Changing);
    Model->InsertAtTop(color);
}

void THistoryCommands::LoadAtStart(const QString& besideProgram) {
    const QFileInfo beside(besideProgram);
    if (Kept_->IsOn() && (!beside.exists() || beside.isDir()))
        Kept_->Load();
    else
        LoadColorList(besideProgram);
    Kept_->Unchanged();
}

QString THistoryCommands::RowText(TGraphicsColor color) const {
    return Model->RowText(color);
}

void THistoryCommands::FormatChanged() {
    Model->FormatChanged();
}

void THistoryCommands::DeleteSelected() {
    QItemSelectionModel* selection = View->selectionModel();
    // Only the selected rows are visited, from the bottom, so that those still to go keep their
    // numbers; the cost does not grow with the history.
    std::vector<TDeletedRow> deleted;
    for (const QModelIndex& index : selection->selectedRows())
        deleted.push_back({index.row(), Model->ColorAt(index.row())});
    if (deleted.empty()) return;
    std::sort(deleted.begin(), deleted.end(),
              [](const TDeletedRow& a, const TDeletedRow& b) { return a.Row > b.Row; });
    const TChangingHistory changing(Changing);
    for (const TDeletedRow& row : deleted)
        Model->RemoveRow(row.Row);
    RememberForUndo(std::move(deleted));
    // The view would select the next row, which a second Delete would remove unchosen.
    selection->clear();
}

void THistoryCommands::CopySelected() {
    const int i = SelectedIndex();
    if (i >= 0) QGuiApplication::clipboard()->setText(ValueText(Format, Model->ColorAt(i)));
}

void THistoryCommands::CommentSelected(const QString& title) {
    const int i = SelectedIndex();
    if (i < 0) return;
    const TGraphicsColor color = Model->ColorAt(i);
    TfmComment dialog(title, QString::fromStdString(Comments_->GetComment(color)), Host.Owner);
    const int result = Host.RunDialog(dialog);
    if (result != QDialog::Accepted) return;
    ForgetUndo();
    Comments_->SetComment(color, dialog.textValue().toStdString());
    View->viewport()->repaint();
    Kept_->Changed();
}

void THistoryCommands::ClearAll() {
    if (Colors().empty()) return;
    const TChangingHistory changing(Changing);
    // Moved, not copied, and the comments stay: a long list is cleared at once.
    RememberForUndo(THistorySnapshot{Model->Replace({}), std::nullopt});
}

void THistoryCommands::RememberForUndo(TUndoRecord before) {
    UndoRecord = std::move(before);
}

void THistoryCommands::ForgetUndo() {
    UndoRecord.reset();
}

void THistoryCommands::Undo() {
    if (!UndoRecord) return;
    TUndoRecord before = std::move(*UndoRecord);
    UndoRecord.reset();
    const TChangingHistory changing(Changing);
    if (auto* deleted = std::get_if<std::vector<TDeletedRow>>(&before)) {
        // Back in the order opposite to their removal, each at its old row.
        for (auto row = deleted->rbegin(); row != deleted->rend(); ++row)
            Model->InsertRow(row->Row, row->Color);
        return;
    }
    auto& snapshot = std::get<THistorySnapshot>(before);
    if (snapshot.Comments) *Comments_ = std::move(*snapshot.Comments);
    Model->Replace(std::move(snapshot.Colors));
}

bool THistoryCommands::LoadColorList(const QString& fileName) {
    return ReplaceWithColorList(fileName).has_value();
}

std::optional<THistoryCommands::THistorySnapshot>
THistoryCommands::ReplaceWithColorList(const QString& fileName) {
    QString error;
    std::optional<TLoadedList> list = ReadHistoryFile(fileName, error);
    // The whole file is checked before anything is replaced, so a bad file loses nothing.
    if (!list) {
        if (!error.isEmpty()) Host.ShowError(error);
        return std::nullopt;
    }
    const std::size_t merged = list->MergedNames;
    THistorySnapshot replaced = ReplaceWith(std::move(*list));
    if (merged > 0) Host.ShowNotice(MergedNamesText(merged));
    return replaced;
}

THistoryCommands::THistorySnapshot THistoryCommands::ReplaceWith(TLoadedList list) {
    THistorySnapshot replaced{{}, std::exchange(*Comments_, std::move(list.Comments))};
    const TChangingHistory changing(Changing);
    replaced.Colors = Model->Replace(std::move(list.Colors));
    return replaced;
}

void THistoryCommands::Append(TLoadedList list) {
    // Undo would put back rows by number or a whole list without these.
    ForgetUndo();
    const TChangingHistory changing(Changing);
    for (const TGraphicsColor color : list.Colors) {
        if (Comments_->GetComment(color).empty())
            Comments_->SetComment(color, list.Comments.GetComment(color));
        Model->InsertRow(Model->rowCount(), color);
    }
}

void THistoryCommands::SaveColorList(const QString& fileName, TPaletteFormat format) {
    const TCommentLookup comment = [this](TGraphicsColor c) -> const std::string& {
        return Comments_->GetComment(c);
    };
    const std::string bytes = PaletteFileBytes(
        format, NamedColors(Colors(), comment),
        DefaultPaletteHeader(format, QFileInfo(fileName).completeBaseName().toStdString()),
        [this](TGraphicsColor c) { return Format.Text(c); });
    const qint64 limit = PaletteFileSizeLimit(format);
    switch (WriteFileAtomically(fileName, QByteArray::fromStdString(bytes), false, limit)) {
    case TWriteResult::Written:
        return;
    case TWriteResult::TooLarge:
        Host.ShowError(TooLargeToWriteMessage(fileName, limit));
        return;
    case TWriteResult::FolderNotCreated:
    case TWriteResult::FileNotWritten:
        break;
    }
    Host.ShowError(QStringLiteral("Unable to create file \"%1\"").arg(fileName));
}

void THistoryCommands::Open() {
    if (const auto fileName = Dialogs.AskOpen()) OpenFile(*fileName);
}

void THistoryCommands::OpenFile(const QString& fileName) {
    if (auto replaced = ReplaceWithColorList(fileName)) RememberForUndo(std::move(*replaced));
}

void THistoryCommands::SaveAs() {
    if (Colors().empty()) return;
    if (const auto target = Dialogs.AskSaveAs()) SaveColorList(target->FileName, target->Format);
}
