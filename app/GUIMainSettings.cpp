// SPDX-License-Identifier: MIT
// The main window's settings, its two states and the close question.
#include "Accessible.h"
#include "CloseQuestion.h"
#include "GUILang.h"
#include "GUIMain.h"
#include "Glyphs.h"
#include "ui_GUIMain.h"

#include <QCloseEvent>
#include <QFileInfo>

void TfmColorPicker::LoadSettings() {
    const TMainSettings settings = Store.Load();
    ApplySettings(settings);
    SelectStartLanguage(settings.Language);
    if (Store.FileKept()) ShowMessage(Store.UnreadableText(), mkWarning);

    ApplyStayOnTop();
    History->LoadAtStart(ReplaceExtension(Store.Location().ProgramPath, QStringLiteral(".txt")));
}

void TfmColorPicker::ApplySettings(const TMainSettings& settings) {
    NumberOfColors->CheckValue(settings.NumberOfColours);
    ui->cmbDisplayType->setCurrentIndex(settings.ColorChart);
    Hotkey = settings.Hotkey;
    Zoom->CheckIndex(ZoomItemOfState(settings.ZoomState));
    ui->acStayOnTop->setChecked(settings.EnableOnTop);
    Collapsed = !settings.Expand;
    SetMixingMode(settings.MixMode);
    ui->acShowHash->setChecked(settings.ShowHashInHtml);
    ui->acKeepHistory->setChecked(settings.KeepHistory);
    ShortcutsAdviceGiven = settings.ShortcutsAdviceGiven;
    Area->CheckIndex(settings.PickingArea);
    Vision->SetVision(VisionOf(settings.VisionDeficiency, settings.VisionSeverity));
}

TMainSettings TfmColorPicker::CurrentSettings() const {
    TMainSettings settings;
    settings.ColorChart = ui->cmbDisplayType->currentIndex();
    settings.Hotkey = Hotkey;
    settings.ZoomState = ZoomStateOfItem(Zoom->CheckedIndex());
    settings.EnableOnTop = ui->acStayOnTop->isChecked();
    settings.Expand = !Collapsed;
    settings.Language = Language().LanguageName();
    settings.MixMode = GetMixingMode();
    settings.ShowHashInHtml = ui->acShowHash->isChecked();
    settings.NumberOfColours = GetNumberOfColors();
    settings.PickingArea = Area->CheckedIndex();
    settings.KeepHistory = ui->acKeepHistory->isChecked();
    settings.ShortcutsAdviceGiven = ShortcutsAdviceGiven;
    settings.VisionDeficiency = Vision->Vision().Deficiency;
    settings.VisionSeverity = Vision->Vision().Severity;
    return settings;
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
    SetAccessibleName(*ui->bbExpand,
                      Language().Translate(Collapsed ? QStringLiteral("Show the colour editor")
                                                     : QStringLiteral("Hide the colour editor")));
}

bool TfmColorPicker::FormCloseQuery() {
    // A history that is kept is not lost by closing, so there is nothing to ask.
    if (KeptHistoryWritten() || Store.IsCloseQuestionSuppressed()) return true;
    const QString text = Language().Translate(QStringLiteral(
        "Are you sure you want to close Huespotter? All picked colors will be lost unless you "
        "saved the color history."));
    bool dontAskAgain = false;
    const bool ok = AskToClose ? AskToClose(text, dontAskAgain)
                               : ShowCloseQuestion(this, text, ExecDialog, dontAskAgain);
    if (dontAskAgain) Store.SuppressCloseQuestion();
    return ok;
}

// Said while the window is still there, before the question that a lost history needs.
bool TfmColorPicker::KeptHistoryWritten() {
    TKeptHistory& kept = History->Kept();
    if (!kept.IsOn()) return false;
    if (kept.Flush()) return true;
    if (const QString failure = kept.TakeFailure(); !failure.isEmpty())
        ShowMessage(failure, mkError);
    return false;
}

void TfmColorPicker::closeEvent(QCloseEvent* e) {
    e->setAccepted(FormCloseQuery());
    if (!e->isAccepted()) return;
    // Saved while the window shows, so that what fails is said over it and the user reads it.
    for (const QString& error : SaveAtEnd())
        Messages.ShowNow(error, mkError);
    // An open wheel or text sample would keep the program, its hotkey and its channel alive.
    EndWithoutQuestion();
}
