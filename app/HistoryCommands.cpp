// SPDX-License-Identifier: MIT
#include "HistoryCommands.h"

#include "DesignScale.h"
#include "Desktop.h"
#include "FileWriting.h"
#include "GUIComment.h"
#include "GUILang.h"
#include "HistoryDelegate.h"
#include "HistoryModel.h"
#include "HistoryView.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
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
    explicit TChangingHistory(bool& flag) : flag_(flag), previous_(std::exchange(flag, true)) {}
    ~TChangingHistory() { flag_ = previous_; }

private:
    bool& flag_;
    bool previous_;
};

struct TLoadedList {
    THistoryColors Colors;
    TComments Comments;
    /** Names of repeated colours left out, each colour keeping its first one. */
    std::size_t MergedNames = 0;
    /** Why the file gave nothing; empty when it was read. */
    std::string Fault;
};

// The history a file read gives, or why it gives none (no file of its format, or one that does
// not fit into memory); `format` becomes the format it was read as.
TLoadedList ReadLoadedList(const TFileRead& file, TPaletteFormat& format) {
    try {
        TPaletteRead read =
            ReadPalette(std::string_view(file.Bytes.constData(), file.Bytes.size()), format);
        format = read.Format;
        TLoadedList list;
        if (file.Status != TFileRead::Read) list.Fault = file.Error.toStdString();
        if (!read.Fault.empty()) list.Fault = std::move(read.Fault);
        if (!list.Fault.empty()) return list;
        list.MergedNames = KeepFirstNames(read.Entries, list.Comments);
        for (const TColorListEntry& entry : read.Entries)
            list.Colors.push_back(entry.Color);
        return list;
    } catch (const std::bad_alloc&) {
        return {{}, {}, 0, "it does not fit into memory"};
    }
}

QString WithArgument(QString text, const QString& argument) {
    if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0)
        text.replace(at, 2, argument);
    return text;
}

// The message for a file that is not what its content began to say, with the reason, as the
// palette command gives it: a faulty colour list keeps its fixed, untranslated text.
QString BadFileText(TPaletteFormat format, const QString& fileName, const std::string& fault) {
    const QString text =
        format == TPaletteFormat::pfColorList
            ? QStringLiteral("%1 is not a correct colour list file").arg(fileName)
            : WithArgument(Language().Translate(QStringLiteral("%s is not a correct palette file")),
                           fileName);
    return text + QStringLiteral(": ") + QString::fromStdString(fault);
}

QString MergedNamesText(std::size_t merged) {
    return WithArgument(Language().Translate(QStringLiteral(
                            "Repeated colours in this file have different names, and the history "
                            "keeps one name per colour: the first. Names merged: %s")),
                        QString::number(merged));
}

} // namespace

THistoryCommands::THistoryCommands(THistoryView* view, QAction* keepHistory, QString storedFile,
                                   THistoryHost host)
    : QObject(view), View(view), KeepHistory(keepHistory), StoredFile(std::move(storedFile)),
      Host(std::move(host)), Comments_(std::make_unique<TComments>()),
      Model(new THistoryModel(this)) {
    View->setModel(Model);
    View->setItemDelegate(
        new THistoryDelegate([this](TGraphicsColor color) { return RowText(color); },
                             ScaledLength(View, HistoryRowHeight, DesignDpi),
                             ScaledLength(View, HistoryTextIndent, DesignDpi), this));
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

// At most one write a second however fast the history changes; the last one at exit.
void THistoryCommands::ConnectStoredHistory() {
    StoredHistoryTimer.setSingleShot(true);
    StoredHistoryTimer.setInterval(1000);
    connect(&StoredHistoryTimer, &QTimer::timeout, this,
            [this] { Host.Guard([this] { WriteStoredHistory(); }); });
    const auto changed = [this] { Host.Guard([this] { HistoryChanged(); }); };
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
        samples.push_back(
            {color, Host.ValueText(color), QString::fromStdString(Comments_->GetComment(color))});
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
    if (KeepHistory->isChecked() && (!beside.exists() || beside.isDir()))
        LoadStoredHistory();
    else
        LoadColorList(besideProgram);
    // What was just read is no change to write back.
    StoredHistoryTimer.stop();
    StoredHistoryDirty = false;
}

QString THistoryCommands::RowText(TGraphicsColor color) const {
    const std::string& comment = Comments_->GetComment(color);
    const QString value = Host.ValueText(color);
    return comment.empty() ? value : value + u' ' + QString::fromStdString(comment);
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
    if (i >= 0) QGuiApplication::clipboard()->setText(Host.ValueText(Model->ColorAt(i)));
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
    HistoryChanged();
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
    const TFileRead file = ReadWholeFile(fileName);
    if (file.Status == TFileRead::Missing) return std::nullopt;
    TPaletteFormat format = ReadFormatOfFileName(fileName.toStdString());
    TLoadedList list = ReadLoadedList(file, format);
    // The whole file is checked before anything is replaced, so a bad file loses nothing.
    if (!list.Fault.empty()) {
        Host.ShowError(BadFileText(format, fileName, list.Fault));
        return std::nullopt;
    }
    THistorySnapshot replaced{{}, std::exchange(*Comments_, std::move(list.Comments))};
    const TChangingHistory changing(Changing);
    replaced.Colors = Model->Replace(std::move(list.Colors));
    if (list.MergedNames > 0) Host.ShowNotice(MergedNamesText(list.MergedNames));
    return replaced;
}

void THistoryCommands::SaveColorList(const QString& fileName, TPaletteFormat format) {
    const TCommentLookup comment = [this](TGraphicsColor c) -> const std::string& {
        return Comments_->GetComment(c);
    };
    const std::string bytes = PaletteFileBytes(
        format, NamedColors(Colors(), comment),
        DefaultPaletteHeader(format, QFileInfo(fileName).completeBaseName().toStdString()),
        [this](TGraphicsColor c) { return Host.ValueText(c).toStdString(); });
    if (WriteFileAtomically(fileName, QByteArray::fromStdString(bytes), false) !=
        TWriteResult::Written)
        Host.ShowError(QStringLiteral("Unable to create file \"%1\"").arg(fileName));
}

void THistoryCommands::Open() {
    QFileDialog dialog(Host.Owner, {}, FileDialogStartFolder());
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString list = Language().Translate(QStringLiteral("Colour List"));
    dialog.setNameFilters({Language().Translate(QStringLiteral("Colour Lists and Palettes")) +
                               QStringLiteral(" (*.txt *.gpl *.ase)"),
                           list + QStringLiteral(" (*.txt)"),
                           QStringLiteral("GIMP Palette (*.gpl)"),
                           QStringLiteral("Adobe Swatch Exchange (*.ase)")});
    const int result = Host.RunDialog(dialog);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenFile(dialog.selectedFiles().front());
}

void THistoryCommands::OpenFile(const QString& fileName) {
    if (auto replaced = ReplaceWithColorList(fileName)) RememberForUndo(std::move(*replaced));
}

void THistoryCommands::SaveAs() {
    if (Colors().empty()) return;
    const struct {
        QString Filter;
        QString Suffix;
        TPaletteFormat Format;
    } choices[] = {
        {Language().Translate(QStringLiteral("Colour List")) + QStringLiteral(" (*.txt)"),
         QStringLiteral("txt"), TPaletteFormat::pfColorList},
        {QStringLiteral("HTML (*.htm)"), QStringLiteral("htm"), TPaletteFormat::pfHtml},
        {QStringLiteral("GIMP Palette (*.gpl)"), QStringLiteral("gpl"), TPaletteFormat::pfGimp},
        {QStringLiteral("Adobe Swatch Exchange (*.ase)"), QStringLiteral("ase"),
         TPaletteFormat::pfAse},
        {QStringLiteral("CSS (*.css)"), QStringLiteral("css"), TPaletteFormat::pfCss},
    };
    QStringList filters;
    for (const auto& choice : choices)
        filters << choice.Filter;
    QFileDialog dialog(Host.Owner, {}, FileDialogStartFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(choices[0].Suffix);
    // The suffix follows the format chosen, so a page typed without extension ends in ".htm".
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, &filters, &choices](const QString& filter) {
                if (const qsizetype i = filters.indexOf(filter); i >= 0)
                    dialog.setDefaultSuffix(choices[i].Suffix);
            });
    const int result = Host.RunDialog(dialog);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // A known extension in the name chooses the format; the filter only for a name without one.
    const QString fileName = dialog.selectedFiles().front();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (const auto named = PaletteFormatOfFileName(QFileInfo(fileName).fileName().toStdString()))
        SaveColorList(fileName, *named);
    else if (chosen >= 0)
        SaveColorList(fileName, choices[chosen].Format);
}

void THistoryCommands::HistoryChanged() {
    if (!KeepHistory->isChecked()) return;
    StoredHistoryDirty = true;
    if (!StoredHistoryTimer.isActive()) StoredHistoryTimer.start();
}

bool THistoryCommands::FlushStoredHistory() {
    StoredHistoryTimer.stop();
    if (!KeepHistory->isChecked() || !StoredHistoryDirty) return true;
    const QString path = StoredFile;
    const std::string text =
        ColorListText(Colors(), [this](TGraphicsColor c) -> const std::string& {
            return Comments_->GetComment(c);
        });
    if (WriteFileAtomically(path, QByteArray::fromStdString(text), true) != TWriteResult::Written)
        return false;
    StoredHistoryDirty = false;
    return true;
}

void THistoryCommands::WriteStoredHistory() {
    const bool written = FlushStoredHistory();
    // Said once, not every second; the next change tries again.
    if (!written && !StoredHistoryFailed)
        Host.ShowError(QStringLiteral("Unable to create file \"%1\"").arg(StoredFile));
    StoredHistoryFailed = !written;
}

void THistoryCommands::LoadStoredHistory() {
    const QString path = StoredFile;
    if (LoadColorList(path) || !QFileInfo(path).isFile()) return;
    // A faulty file is kept aside, so that the next write cannot take it away.
    const QString aside = path + QStringLiteral(".bad");
    QFile::remove(aside);
    QFile::rename(path, aside);
}

void THistoryCommands::KeepHistoryChanged() {
    if (KeepHistory->isChecked()) {
        // What is there now is kept too, not only what changes from here on.
        StoredHistoryDirty = true;
        WriteStoredHistory();
    } else {
        StoredHistoryTimer.stop();
        StoredHistoryDirty = false;
    }
}
