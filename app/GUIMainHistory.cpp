// SPDX-License-Identifier: MIT
// The main window's history: picking into it, and its commands as the window's handlers.
#include "ColorNotes.h"
#include "GUIMain.h"
#include "Mnemonics.h"
#include "QtConvert.h"
#include "TypedColor.h"
#include "ui_GUIMain.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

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
    History = new THistoryCommands(
        ui->lbDraw, ui->acKeepHistory, Store.Location().StoredHistoryFile(), ValueFormat,
        {this, [this](TGraphicsColor c) { SetPickedColor(c, false); },
         [this](const QString& text) { ShowMessage(text, mkError); },
         [this](QDialog& dialog) { return RunDialog(dialog); },
         [this](const std::function<void()>& handler) { Guarded(handler)(); },
         [this](const QString& text) { ShowMessage(text, mkInformation); }});
    History->SetRowMenu({ui->acCopy, ui->acComment, ui->acDelete});
    ConnectActions({
        {ui->acCopy, &TfmColorPicker::acCopyExecute},
        {ui->acComment, &TfmColorPicker::acCommentExecute},
        {ui->acDelete, &TfmColorPicker::DeleteSelectedColors},
        {ui->acClear, &TfmColorPicker::acClearExecute},
        {ui->acOpen, &TfmColorPicker::acOpenExecute},
        {ui->acSave, &TfmColorPicker::acSaveExecute},
        {ui->acUndo, &TfmColorPicker::acUndoExecute},
        {ui->acKeepHistory, &TfmColorPicker::acKeepHistoryExecute},
    });
}

bool TfmColorPicker::eventFilter(QObject* watched, QEvent* e) {
    // No key is consumed: the controls go on handling them as usual.
    Guarded([this, watched, e] {
        if (watched == ui->edCurrentColor && IsEnterKey(e)) ApplyTypedColor();
        if (watched == ui->lbDraw && IsDeleteKey(e)) DeleteSelectedColors();
        GroupFocus.See(watched, e);
        if (watched == ui->lbDraw->viewport() && e->type() == QEvent::MouseButtonPress)
            History->ViewPressed();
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
    ShowTypedValueNote({});
    ui->edCurrentColor->setText(ValueText(ValueFormat, color));
    Editor->PickedColorChanged(); // swatch, gradient, sliders, harmonious colours
    // The sliders may round the colour (HSV, HSL); the history keeps what they made of it.
    if (addToHistory) History->Add(PickedColor);
}

void TfmColorPicker::ApplyTypedColor() {
    const auto value = ParseTypedValue(ui->edCurrentColor->text().toStdString());
    if (!value) return;
    SetPickedColor(value->Color, true);
    ShowTypedValueNote(::TypedValueNote(*value));
}

void TfmColorPicker::ShowTypedValueNote(const QString& note) {
    // Looked up in the icon theme when first shown: at start the look-up took a fifth of it.
    if (!note.isEmpty() && TypedValueNote->icon().isNull())
        TypedValueNote->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    TypedValueNote->setToolTip(note);
    TypedValueNote->setVisible(!note.isEmpty());
}

void TfmColorPicker::ShowColorNotes() {
    const std::string& separator = ValueFormat.Options.DecimalSeparator;
    ui->lbColorName->setText(NearestNameText(PickedColor, separator));
    ui->lbGradientDifference->setText(GradientDifferenceText(Editor->Gradient(), separator));
}

void TfmColorPicker::acCommentExecute() {
    History->CommentSelected(WithoutMnemonic(ui->acComment->text()));
}
