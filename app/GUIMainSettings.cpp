// SPDX-License-Identifier: MIT
// The main window's settings file, its two states and the close question.
#include "Desktop.h"
#include "GUILang.h"
#include "GUIMain.h"
#include "Glyphs.h"
#include "HistoryCommands.h"
#include "ui_GUIMain.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPainter>

namespace {

// Checks the action of the list at `index`, or none of them for any other index. (An exclusive
// group keeps the user from unchecking its last action, not the program.)
void CheckOneOf(std::initializer_list<QAction*> actions, int index) {
    int i = 0;
    for (QAction* action : actions)
        action->setChecked(i++ == index);
}

// The index of the checked action or button of the list, or -1.
template <typename T> int CheckedIndex(std::initializer_list<T*> items) {
    int i = 0;
    for (const T* item : items) {
        if (item->isChecked()) return i;
        ++i;
    }
    return -1;
}

} // namespace

void TfmColorPicker::LoadSettings() {
    const TMainSettings settings = Store.Load();
    ApplySettings(settings);
    SelectStartLanguage(settings.Language);
    if (Store.FileKept()) ShowMessage(Store.UnreadableText(), mkWarning);

    ApplyStayOnTop();
    History->LoadAtStart(ReplaceExtension(Store.Location().ProgramPath, QStringLiteral(".txt")));
}

void TfmColorPicker::ApplySettings(const TMainSettings& settings) {
    CheckOneOf({ui->acNumberOfColors6, ui->acNumberOfColors18, ui->acNumberOfColors36,
                ui->acNumberOfColors54},
               [](int n) {
                   return n == 6 ? 0 : n == 18 ? 1 : n == 36 ? 2 : n == 54 ? 3 : -1;
               }(settings.NumberOfColours));
    ui->cmbDisplayType->setCurrentIndex(settings.ColorChart);
    Hotkey = settings.Hotkey;
    const int zoom = settings.ZoomState;
    CheckOneOf({ui->acZoom3x, ui->acZoom9x, ui->acZoom15x, ui->acZoomDisable},
               zoom >= 1 && zoom <= 3 ? zoom - 1 : 3);
    ui->acStayOnTop->setChecked(settings.EnableOnTop);
    Collapsed = !settings.Expand;
    SetMixingMode(settings.MixMode);
    ui->acShowHash->setChecked(settings.ShowHashInHtml);
    ui->acKeepHistory->setChecked(settings.KeepHistory);
    ShortcutsAdviceGiven = settings.ShortcutsAdviceGiven;
    CheckOneOf({ui->acColorPickingArea1Px, ui->acColorPickingArea3Px, ui->acColorPickingArea5Px},
               settings.PickingArea);
}

TMainSettings TfmColorPicker::CurrentSettings() const {
    TMainSettings settings;
    settings.ColorChart = ui->cmbDisplayType->currentIndex();
    settings.Hotkey = Hotkey;
    settings.ZoomState = CheckedIndex({ui->acZoom3x, ui->acZoom9x, ui->acZoom15x}) + 1;
    settings.EnableOnTop = ui->acStayOnTop->isChecked();
    settings.Expand = !Collapsed;
    settings.Language = Language().LanguageName();
    settings.MixMode = GetMixingMode();
    settings.ShowHashInHtml = ui->acShowHash->isChecked();
    settings.NumberOfColours = GetNumberOfColors();
    settings.PickingArea = CheckedIndex(
        {ui->acColorPickingArea1Px, ui->acColorPickingArea3Px, ui->acColorPickingArea5Px});
    settings.KeepHistory = ui->acKeepHistory->isChecked();
    settings.ShortcutsAdviceGiven = ShortcutsAdviceGiven;
    return settings;
}

QString TfmColorPicker::SaveSettings() {
    return Store.Save(CurrentSettings());
}

int TfmColorPicker::GetNumberOfColors() const {
    for (const QAction* action : NumberOfColorsGroup->actions())
        if (action->isChecked()) return action->property("tag").toInt();
    return 0;
}

int TfmColorPicker::GetMixingMode() const {
    return Editor->MixingMode();
}

void TfmColorPicker::SetMixingMode(int mode) {
    Editor->SetMixingMode(mode);
}

void TfmColorPicker::ApplyStayOnTop() {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, ui->acStayOnTop->isChecked());
    if (visible) show(); // a change of window flags hides the window
    Sampler->SetHotkey(this, Hotkey);
}

void TfmColorPicker::NudgePointer(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::ControlModifier)) return;
    const TPoint p = Sampler->CursorPos();
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (dx != 0 || dy != 0) Sampler->SetCursorPos({p.X + dx, p.Y + dy});
}

void TfmColorPicker::bbExpandClick() {
    Collapsed = !Collapsed;
    UpdateHeight();
    UpdateExpandGlyph();
}

void TfmColorPicker::UpdateExpandGlyph() {
    ui->bbExpand->setIcon(ExpandGlyph(!Collapsed));
    ui->bbExpand->setIconSize(QSize(12, 12));
}

bool TfmColorPicker::FormCloseQuery() {
    // A history that is kept is not lost by closing, so there is nothing to ask.
    if (ui->acKeepHistory->isChecked() || Store.IsCloseQuestionSuppressed()) return true;
    const QString text = Language().Translate(QStringLiteral(
        "Are you sure you want to close Huespotter? All picked colors will be lost unless you "
        "saved the color history."));
    bool dontAskAgain = false;
    bool ok;
    if (AskToClose) {
        ok = AskToClose(text, dontAskAgain);
    } else {
        ok = ShowCloseQuestion(this, text, ExecDialog, dontAskAgain);
    }
    if (dontAskAgain) Store.SuppressCloseQuestion();
    return ok;
}

void TfmColorPicker::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery())
        e->accept();
    else
        e->ignore();
}
