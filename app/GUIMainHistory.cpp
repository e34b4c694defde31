// SPDX-License-Identifier: MIT
// The main window's history: picking, the list and its commands, colour list files.
#include "DesignScale.h"
#include "FileWriting.h"
#include "GUILang.h"
#include "GUIMain.h"
#include "HistoryDelegate.h"
#include "HistoryModel.h"
#include "HistoryView.h"
#include "TypedColor.h"
#include "ui_GUIMain.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>

namespace {

constexpr int DesignDpi = 96;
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
    connect(ui->lbDraw->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!ChangingHistory) lbDrawClick();
    });
    connect(ui->lbDraw, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == RowSelectedAtPress) lbDrawClick();
    });
    connect(ui->acCopy, &QAction::triggered, this, &TfmColorPicker::acCopyExecute);
    connect(ui->acComment, &QAction::triggered, this, &TfmColorPicker::acCommentExecute);
    connect(ui->acDelete, &QAction::triggered, this, &TfmColorPicker::DeleteSelectedColors);
    connect(ui->acClear, &QAction::triggered, this, &TfmColorPicker::acClearExecute);
    connect(ui->acOpen, &QAction::triggered, this, &TfmColorPicker::acOpenExecute);
    connect(ui->acSave, &QAction::triggered, this, &TfmColorPicker::acSaveExecute);
}

const THistoryColors& TfmColorPicker::HistoryColors() const {
    return History->Colors();
}

int TfmColorPicker::SelectedHistoryIndex() const {
    const QModelIndexList selected = ui->lbDraw->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

bool TfmColorPicker::eventFilter(QObject* watched, QEvent* e) {
    // No key is consumed: the controls go on handling them as usual.
    if (watched == ui->edCurrentColor && IsEnterKey(e)) ApplyTypedColor();
    if (watched == ui->lbDraw && IsDeleteKey(e)) DeleteSelectedColors();
    if (watched == ui->lbDraw->viewport() && e->type() == QEvent::MouseButtonPress)
        RowSelectedAtPress = SelectedHistoryIndex();
    // The application sees a key for every widget it passes through; act once, at the target.
    if (e->type() == QEvent::KeyPress && watched->isWidgetType() &&
        watched == QApplication::focusWidget())
        NudgePointer(static_cast<QKeyEvent*>(e)->key(), static_cast<QKeyEvent*>(e)->modifiers());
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
    const TChangingHistory changing(ChangingHistory);
    QItemSelectionModel* selection = ui->lbDraw->selectionModel();
    for (int i = int(HistoryColors().size()) - 1; i >= 0; --i)
        if (selection->isRowSelected(i, {})) History->RemoveRow(i);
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
    QInputDialog dialog(this);
    dialog.setWindowTitle(ui->acComment->text());
    dialog.setLabelText(QString());
    dialog.setTextValue(QString::fromStdString(Comments->GetComment(color)));
    const int result = ExecDialog ? ExecDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return;
    Comments->SetComment(color, dialog.textValue().toStdString());
    ui->lbDraw->viewport()->repaint();
}

void TfmColorPicker::acClearExecute() {
    const TChangingHistory changing(ChangingHistory);
    History->Replace({});
}

void TfmColorPicker::ApplyTypedColor() {
    if (const auto color = ParseTypedColor(ui->edCurrentColor->text().toStdString()))
        SetPickedColor(*color, true);
}

void TfmColorPicker::LoadColorList(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir()) return;

    const QString error = QStringLiteral("%1 is not a correct colour list file").arg(fileName);
    QFile file(fileName);
    // A FIFO or device would block the window or never end; only regular files are lists.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        ShowMessage(error, mkError);
        return;
    }
    const QByteArray bytes = file.readAll();
    TColorListParse parsed = ParseColorList(std::string_view(bytes.constData(), bytes.size()));
    // The whole file is checked before anything is replaced, so a bad file loses nothing.
    if (parsed.BadLine || file.error() != QFileDevice::NoError) {
        ShowMessage(error, mkError);
        return;
    }
    THistoryColors colors;
    Comments->Clear();
    for (TColorListEntry& entry : parsed.Entries) {
        colors.push_back(entry.Color);
        Comments->SetComment(entry.Color, std::move(entry.Comment));
    }
    const TChangingHistory changing(ChangingHistory);
    History->Replace(std::move(colors));
}

void TfmColorPicker::SaveColorList(const QString& fileName, bool html) {
    const TCommentLookup comment = [this](TGraphicsColor c) -> const std::string& {
        return Comments->GetComment(c);
    };
    const std::string text =
        html ? ColorListHtml(HistoryColors(), comment,
                             [this](TGraphicsColor c) { return FormatColorValue(c).toStdString(); })
             : ColorListText(HistoryColors(), comment);
    if (WriteFileAtomically(fileName, QByteArray::fromStdString(text), false) !=
        TWriteResult::Written)
        ShowMessage(QStringLiteral("Unable to create file \"%1\"").arg(fileName), mkError);
}

void TfmColorPicker::acOpenExecute() {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(Language().Translate(QStringLiteral("Colour List")) +
                         QStringLiteral(" (*.txt)"));
    const int result = ExecDialog ? ExecDialog(dialog) : dialog.exec();
    if (result == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        LoadColorList(dialog.selectedFiles().front());
}

void TfmColorPicker::acSaveExecute() {
    if (HistoryColors().empty()) return;
    const QStringList filters{Language().Translate(QStringLiteral("Colour List")) +
                                  QStringLiteral(" (*.txt)"),
                              QStringLiteral("HTML (*.htm)")};
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The suffix follows the format chosen, so a page typed without extension ends in ".htm".
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, &filters](const QString& filter) {
                dialog.setDefaultSuffix(filter == filters[1] ? QStringLiteral("htm")
                                                             : QStringLiteral("txt"));
            });
    const int result = ExecDialog ? ExecDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const qsizetype format = filters.indexOf(dialog.selectedNameFilter());
    if (format >= 0) SaveColorList(dialog.selectedFiles().front(), format == 1);
}
