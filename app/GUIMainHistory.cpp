// SPDX-License-Identifier: MIT
// The main window's history: picking, the list and its commands, colour list files.
#include "DesignScale.h"
#include "FileWriting.h"
#include "GUIComment.h"
#include "GUILang.h"
#include "GUIMain.h"
#include "HistoryDelegate.h"
#include "HistoryModel.h"
#include "HistoryView.h"
#include "Palette.h"
#include "SecondaryWindow.h"
#include "TypedColor.h"
#include "ui_GUIMain.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <utility>
#include <limits>
#include <new>
#include <optional>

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

bool IsEnterKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsDeleteKey(const QEvent* e) {
    return e->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(e)->key() == Qt::Key_Delete;
}

struct TLoadedList {
    THistoryColors Colors;
    TComments Comments;
};

// The history a file read gives, or nothing when it is no file of its format or does not fit
// into memory; `format` becomes the format it was read as.
std::optional<TLoadedList> ReadLoadedList(const TFileRead& file, TPaletteFormat& format) {
    try {
        TPaletteRead read =
            ReadPalette(std::string_view(file.Bytes.constData(), file.Bytes.size()), format);
        format = read.Format;
        if (file.Status != TFileRead::Read || !read.Fault.empty()) return std::nullopt;
        TLoadedList list;
        for (TColorListEntry& entry : read.Entries) {
            list.Colors.push_back(entry.Color);
            list.Comments.SetComment(entry.Color, std::move(entry.Comment));
        }
        return list;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace

namespace {

// The message for a file that is not what its content began to say: a faulty colour list keeps
// its fixed, untranslated text.
QString BadFileText(TPaletteFormat format, const QString& fileName) {
    if (format == TPaletteFormat::pfColorList)
        return QStringLiteral("%1 is not a correct colour list file").arg(fileName);
    QString text = Language().Translate(QStringLiteral("%s is not a correct palette file"));
    if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0)
        text.replace(at, 2, fileName);
    return text;
}

} // namespace

void TfmColorPicker::SetupHistory() {
    History = new THistoryModel(this);
    ui->lbDraw->setModel(History);
    ui->lbDraw->setItemDelegate(
        new THistoryDelegate([this](TGraphicsColor color) { return HistoryRowText(color); },
                             ScaledLength(this, HistoryRowHeight, DesignDpi),
                             ScaledLength(this, HistoryTextIndent, DesignDpi), this));

    // Every selection change of the user's picks as it happens: keys, a press of either button,
    // dragging. A click that changed nothing picks on release, so the selected row can be
    // picked again; one that changed the selection has picked already.
    connect(ui->lbDraw->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Guarded([this] {
                if (!ChangingHistory) lbDrawClick();
            }));
    connect(ui->lbDraw, &QAbstractItemView::clicked, this,
            Guarded([this](const QModelIndex& index) {
                if (index.row() == RowSelectedAtPress) lbDrawClick();
            }));
    connect(ui->acCopy, &QAction::triggered, this, Guarded(&TfmColorPicker::acCopyExecute));
    connect(ui->acComment, &QAction::triggered, this,
            Guarded(&TfmColorPicker::acCommentExecute));
    connect(ui->acDelete, &QAction::triggered, this,
            Guarded(&TfmColorPicker::DeleteSelectedColors));
    connect(ui->acClear, &QAction::triggered, this, Guarded(&TfmColorPicker::acClearExecute));
    connect(ui->acOpen, &QAction::triggered, this, Guarded(&TfmColorPicker::acOpenExecute));
    connect(ui->acSave, &QAction::triggered, this, Guarded(&TfmColorPicker::acSaveExecute));
    connect(ui->acUndo, &QAction::triggered, this, Guarded(&TfmColorPicker::acUndoExecute));
    connect(ui->acKeepHistory, &QAction::triggered, this,
            Guarded(&TfmColorPicker::acKeepHistoryExecute));

    // At most one write a second however fast the history changes; the last one at exit.
    StoredHistoryTimer.setSingleShot(true);
    StoredHistoryTimer.setInterval(1000);
    connect(&StoredHistoryTimer, &QTimer::timeout, this,
            Guarded(&TfmColorPicker::WriteStoredHistory));
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(History, signal, this, Guarded(&TfmColorPicker::HistoryChanged));
    connect(History, &QAbstractItemModel::modelReset, this,
            Guarded(&TfmColorPicker::HistoryChanged));
}

const THistoryColors& TfmColorPicker::HistoryColors() const {
    return History->Colors();
}

int TfmColorPicker::SelectedHistoryIndex() const {
    const QModelIndexList selected = ui->lbDraw->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

bool TfmColorPicker::eventFilter(QObject* watched, QEvent* e) {
    // The value box would take Ctrl+Z for its own typing; while the history can be undone,
    // the window's Undo has it.
    if (e->type() == QEvent::ShortcutOverride && watched == ui->edCurrentColor && UndoRecord &&
        static_cast<QKeyEvent*>(e)->matches(QKeySequence::Undo)) {
        e->ignore();
        return true;
    }
    // No other key is consumed: the controls go on handling them as usual.
    Guarded([this, watched, e] {
        if (watched == ui->edCurrentColor && IsEnterKey(e)) ApplyTypedColor();
        if (watched == ui->lbDraw && IsDeleteKey(e)) DeleteSelectedColors();
        if (watched == ui->lbDraw->viewport() && e->type() == QEvent::MouseButtonPress)
            RowSelectedAtPress = SelectedHistoryIndex();
        // The application sees a key for every widget it passes through; act once, at the
        // target.
        if (e->type() == QEvent::KeyPress && watched->isWidgetType() &&
            watched == QApplication::focusWidget())
            NudgePointer(static_cast<QKeyEvent*>(e)->key(),
                         static_cast<QKeyEvent*>(e)->modifiers());
    })();
    return QMainWindow::eventFilter(watched, e);
}

void TfmColorPicker::SetPickedColor(TGraphicsColor color, bool addToHistory) {
    PickedColor = color;
    ui->edCurrentColor->setText(FormatColorValue(color));
    Editor->PickedColorChanged(); // swatch, gradient, sliders, harmonious colours
    // The sliders may round the colour (HSV, HSL); the history keeps what they made of it.
    if (addToHistory) AddToHistory();
}

void TfmColorPicker::AddToHistory() {
    ForgetUndo();
    const TChangingHistory changing(ChangingHistory);
    History->InsertAtTop(PickedColor);
}

QString TfmColorPicker::HistoryRowText(TGraphicsColor color) const {
    const std::string& comment = Comments->GetComment(color);
    const QString value = FormatColorValue(color);
    return comment.empty() ? value : value + u' ' + QString::fromStdString(comment);
}

void TfmColorPicker::lbDrawClick() {
    const int i = SelectedHistoryIndex();
    if (i >= 0) SetPickedColor(History->ColorAt(i), false);
}

void TfmColorPicker::DeleteSelectedColors() {
    QItemSelectionModel* selection = ui->lbDraw->selectionModel();
    // Only the selected rows are visited, from the bottom, so that those still to go keep their
    // numbers; the cost does not grow with the history.
    std::vector<TDeletedRow> deleted;
    for (const QModelIndex& index : selection->selectedRows())
        deleted.push_back({index.row(), History->ColorAt(index.row())});
    if (deleted.empty()) return;
    std::sort(deleted.begin(), deleted.end(),
              [](const TDeletedRow& a, const TDeletedRow& b) { return a.Row > b.Row; });
    const TChangingHistory changing(ChangingHistory);
    for (const TDeletedRow& row : deleted)
        History->RemoveRow(row.Row);
    RememberForUndo(std::move(deleted));
    // The view would select the next row, which a second Delete would remove unchosen.
    selection->clear();
}

void TfmColorPicker::acCopyExecute() {
    const int i = SelectedHistoryIndex();
    if (i >= 0) QGuiApplication::clipboard()->setText(FormatColorValue(History->ColorAt(i)));
}

void TfmColorPicker::acCommentExecute() {
    const int i = SelectedHistoryIndex();
    if (i < 0) return;
    const TGraphicsColor color = History->ColorAt(i);
    TfmComment dialog(ui->acComment->text(), QString::fromStdString(Comments->GetComment(color)),
                      this);
    const int result = ExecDialog ? ExecDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return;
    ForgetUndo();
    Comments->SetComment(color, dialog.textValue().toStdString());
    ui->lbDraw->viewport()->repaint();
    HistoryChanged();
}

void TfmColorPicker::acClearExecute() {
    if (HistoryColors().empty()) return;
    const TChangingHistory changing(ChangingHistory);
    // Moved, not copied, and the comments stay: a long list is cleared at once.
    RememberForUndo(THistorySnapshot{History->Replace({}), std::nullopt});
}

void TfmColorPicker::RememberForUndo(TUndoRecord before) {
    UndoRecord = std::move(before);
}

void TfmColorPicker::ForgetUndo() {
    UndoRecord.reset();
}

void TfmColorPicker::acUndoExecute() {
    if (!UndoRecord) return;
    TUndoRecord before = std::move(*UndoRecord);
    UndoRecord.reset();
    const TChangingHistory changing(ChangingHistory);
    if (auto* deleted = std::get_if<std::vector<TDeletedRow>>(&before)) {
        // Back in the order opposite to their removal, each at its old row.
        for (auto row = deleted->rbegin(); row != deleted->rend(); ++row)
            History->InsertRow(row->Row, row->Color);
        return;
    }
    auto& snapshot = std::get<THistorySnapshot>(before);
    if (snapshot.Comments) *Comments = std::move(*snapshot.Comments);
    History->Replace(std::move(snapshot.Colors));
}

void TfmColorPicker::ApplyTypedColor() {
    if (const auto color = ParseTypedColor(ui->edCurrentColor->text().toStdString()))
        SetPickedColor(*color, true);
}

bool TfmColorPicker::LoadColorList(const QString& fileName) {
    return ReplaceWithColorList(fileName).has_value();
}

std::optional<TfmColorPicker::THistorySnapshot>
TfmColorPicker::ReplaceWithColorList(const QString& fileName) {
    const TFileRead file = ReadWholeFile(fileName);
    if (file.Status == TFileRead::Missing) return std::nullopt;
    TPaletteFormat format = ReadFormatOfFileName(fileName.toStdString());
    std::optional<TLoadedList> list = ReadLoadedList(file, format);
    // The whole file is checked before anything is replaced, so a bad file loses nothing.
    if (!list) {
        ShowMessage(BadFileText(format, fileName), mkError);
        return std::nullopt;
    }
    THistorySnapshot replaced{{}, std::exchange(*Comments, std::move(list->Comments))};
    const TChangingHistory changing(ChangingHistory);
    replaced.Colors = History->Replace(std::move(list->Colors));
    return replaced;
}

void TfmColorPicker::SaveColorList(const QString& fileName, TPaletteFormat format) {
    const TCommentLookup comment = [this](TGraphicsColor c) -> const std::string& {
        return Comments->GetComment(c);
    };
    const std::string bytes = PaletteFileBytes(
        format, HistoryColors(), comment,
        [this](TGraphicsColor c) { return FormatColorValue(c).toStdString(); },
        QFileInfo(fileName).completeBaseName().toStdString());
    if (WriteFileAtomically(fileName, QByteArray::fromStdString(bytes), false) !=
        TWriteResult::Written)
        ShowMessage(QStringLiteral("Unable to create file \"%1\"").arg(fileName), mkError);
}

void TfmColorPicker::acOpenExecute() {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString list = Language().Translate(QStringLiteral("Colour List"));
    dialog.setNameFilters({Language().Translate(QStringLiteral("Colour Lists and Palettes")) +
                               QStringLiteral(" (*.txt *.gpl *.ase)"),
                           list + QStringLiteral(" (*.txt)"), QStringLiteral("GIMP Palette (*.gpl)"),
                           QStringLiteral("Adobe Swatch Exchange (*.ase)")});
    const int result = ExecDialog ? ExecDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    if (auto replaced = ReplaceWithColorList(dialog.selectedFiles().front()))
        RememberForUndo(std::move(*replaced));
}

void TfmColorPicker::acSaveExecute() {
    if (HistoryColors().empty()) return;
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
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(choices[0].Suffix);
    // The suffix follows the format chosen, so a page typed without extension ends in ".htm".
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, &filters, &choices](const QString& filter) {
                if (const qsizetype i = filters.indexOf(filter); i >= 0)
                    dialog.setDefaultSuffix(choices[i].Suffix);
            });
    const int result = ExecDialog ? ExecDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The format follows the filter, whatever extension the name was given.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) SaveColorList(dialog.selectedFiles().front(), choices[chosen].Format);
}

QString TfmColorPicker::StoredHistoryFile() const {
    return Store.Location().StoredHistoryFile();
}

void TfmColorPicker::HistoryChanged() {
    if (!ui->acKeepHistory->isChecked()) return;
    StoredHistoryDirty = true;
    if (!StoredHistoryTimer.isActive()) StoredHistoryTimer.start();
}

bool TfmColorPicker::FlushStoredHistory() {
    StoredHistoryTimer.stop();
    if (!ui->acKeepHistory->isChecked() || !StoredHistoryDirty) return true;
    const QString path = StoredHistoryFile();
    const std::string text = ColorListText(HistoryColors(), [this](TGraphicsColor c) -> const std::string& {
        return Comments->GetComment(c);
    });
    if (WriteFileAtomically(path, QByteArray::fromStdString(text), true) != TWriteResult::Written)
        return false;
    StoredHistoryDirty = false;
    return true;
}

void TfmColorPicker::WriteStoredHistory() {
    const bool written = FlushStoredHistory();
    // Said once, not every second; the next change tries again.
    if (!written && !StoredHistoryFailed)
        ShowMessage(QStringLiteral("Unable to create file \"%1\"").arg(StoredHistoryFile()), mkError);
    StoredHistoryFailed = !written;
}

void TfmColorPicker::LoadStoredHistory() {
    const QString path = StoredHistoryFile();
    if (LoadColorList(path) || !QFileInfo(path).isFile()) return;
    // A faulty file is kept aside, so that the next write cannot take it away.
    const QString aside = path + QStringLiteral(".bad");
    QFile::remove(aside);
    QFile::rename(path, aside);
}

void TfmColorPicker::acKeepHistoryExecute() {
    if (ui->acKeepHistory->isChecked()) {
        // What is there now is kept too, not only what changes from here on.
        StoredHistoryDirty = true;
        WriteStoredHistory();
    } else {
        StoredHistoryTimer.stop();
        StoredHistoryDirty = false;
    }
}
