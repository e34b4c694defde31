// SPDX-License-Identifier: MIT
#include "GUIMain.h"

#include "Accessible.h"
#include "AccessibleInterfaces.h"
#include "DesignScale.h"
#include "GUIHotkey.h"
#include "GUILang.h"
#include "GUISelectLanguage.h"
#include "Glyphs.h"
#include "Mnemonics.h"
#include "PickStatus.h"
#include "QtConvert.h"
#include "VirtualKeys.h"
#include "ui_GUIMain.h"

#include <QAbstractEventDispatcher>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

constexpr int DesignFontPixels = 11;

} // namespace

TfmColorPicker::TfmColorPicker(std::unique_ptr<TColorSampler> sampler, TSettingsLocation location,
                               QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfmColorPicker>()), Store(std::move(location)) {
    InstallAccessibleInterfaces();
    // Before the controls exist, so that each lays out its text once, in the font it shows.
    UseDesignFont();
    ui->setupUi(this);
    Layout.emplace(*ui);
    CreateActionGroups();
    ConnectHandlers();
    ApplyDesignScale();
    ValueFormat.Options.DecimalSeparator = QLocale::system().decimalPoint().toStdString();
    TakeValueFormat();

    Editor = std::make_unique<TColorEditor>(
        TColorEditorControls{ui->rbMixRGB, ui->rbMixHSV, ui->rbMixHSL, ui->sbRValue, ui->sbGValue,
                             ui->sbBValue, ui->lbRValue, ui->lbGValue, ui->lbBValue, ui->rbContrast,
                             ui->rbSimilar, ui->pbPickedColor, ui->pbHarmonicColors,
                             ui->pbGradient},
        PickedColor);
    Editor->ColorText = [this](TGraphicsColor color) { return ValueText(ValueFormat, color); };
    Vision = new TVisionMenu(*ui->mmiOptions);
    connect(Vision, &TVisionMenu::VisionChanged, this,
            Guarded([this](TVision vision) { Editor->SetVision(vision); }));
    Editor->OnColorsChanged = Guarded(&TfmColorPicker::ShowColorNotes);
    TypedValueNote = ui->edCurrentColor->addAction(QIcon(), QLineEdit::TrailingPosition);
    TypedValueNote->setVisible(false);

    Sampler = std::move(sampler);
    Magnifier.emplace(*Sampler, *ui->pbColor, *ui->pbZoom, *Area, *Zoom);
    if (!Sampler->FollowsPointer()) ShowPickStatusLine();
    SetupHistory();
    LoadSettings();
    ApplyLanguage();
    Sampler->SetHotkey(this, Hotkey);
    if (PickStatus) PickStatus->SetHotkey(Hotkey);
    UpdateHeight();
    UpdateExpandGlyph();
    // One filter for the whole program: NudgePointer sees the keys of all its windows, and the
    // value box and the history list their Enter and Delete keys.
    qApp->installEventFilter(this);

    Timer.setInterval(100);
    connect(&Timer, &QTimer::timeout, this, Guarded(&TfmColorPicker::TimerTimer));
    Timer.start();
}

namespace {

// What went wrong with one of the saves at the end, or nothing: no exception may leave the
// destructor, not even a lack of memory.
template <typename Save> QString EndError(Save save) {
    try {
        return save();
    } catch (...) {
        return UnexpectedErrorText(std::current_exception());
    }
}

} // namespace

QStringList TfmColorPicker::SaveAtEnd() {
    QStringList errors{EndError([this] {
                           // Empty when the window said it already.
                           return FlushStoredHistory() ? QString() : History->Kept().TakeFailure();
                       }),
                       EndError([this] { return SaveSettings(); })};
    errors.removeAll(QString());
    SavedAtEnd = true;
    return errors;
}

TfmColorPicker::~TfmColorPicker() {
    // Ended without a close (a signal): the window is going away, so the messages can neither
    // wait for it nor stand over it.
    if (!SavedAtEnd)
        for (const QString& error : SaveAtEnd())
            Messages.ShowAfterOwner(error, mkError);
    Timer.stop();
    Magnifier.reset();
    Sampler.reset();
    Editor.reset(); // before the widgets it paints
}

void TfmColorPicker::CreateActionGroups() {
    Zoom = TActionChoice(
        this, {{ui->acZoom3x, 3}, {ui->acZoom9x, 9}, {ui->acZoom15x, 15}, {ui->acZoomDisable, 0}});
    Area = TActionChoice(this, {{ui->acColorPickingArea1Px, 1},
                                {ui->acColorPickingArea3Px, 3},
                                {ui->acColorPickingArea5Px, 5}});
    // A new zoom or sample area shows at once, without waiting for the pointer to move.
    for (const TActionChoice* screenView : {&*Zoom, &*Area})
        connect(screenView->Group(), &QActionGroup::triggered, this, Guarded([this] {
                    ui->pbZoom->update();
                    ui->pbColor->update();
                }));
    // Each action's tag is its number, as designed.
    const auto tagged = [](QAction* action) {
        return std::pair{action, action->property("tag").toInt()};
    };
    NumberOfColors =
        TActionChoice(this, {tagged(ui->acNumberOfColors6), tagged(ui->acNumberOfColors18),
                             tagged(ui->acNumberOfColors36), tagged(ui->acNumberOfColors54)});
}

void TfmColorPicker::ConnectHandlers() {
    ui->pbColor->OnPaint = Guarded(&TfmColorPicker::pbColorPaint);
    ui->pbZoom->OnPaint = Guarded(&TfmColorPicker::pbZoomPaint);
    // Both paint every pixel of theirs: a tick repaints them alone, not the window beneath too.
    for (QWidget* box : {static_cast<QWidget*>(ui->pbColor), static_cast<QWidget*>(ui->pbZoom)})
        box->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(ui->bbCopy, &QPushButton::clicked, this, Guarded(&TfmColorPicker::bbCopyClick));
    connect(ui->bbExpand, &QPushButton::clicked, this, Guarded(&TfmColorPicker::bbExpandClick));
    connect(ui->cmbDisplayType, &QComboBox::currentIndexChanged, this,
            Guarded(&TfmColorPicker::ValueFormatChosen));
    // Toggled, not triggered: the stored choice, checked by the settings, reaches the format too.
    connect(ui->acShowHash, &QAction::toggled, this, Guarded(&TfmColorPicker::ValueFormatChosen));
    ConnectActions({
        {ui->acLanguage, &TfmColorPicker::ChooseLanguage},
        {ui->acHotkeys, &TfmColorPicker::acHotkeysExecute},
        {ui->acStayOnTop, &TfmColorPicker::ApplyStayOnTop},
        {ui->acRGBWheel, &TfmColorPicker::acRGBWheelExecute},
        {ui->acRYBWheel, &TfmColorPicker::acRYBWheelExecute},
        {ui->acText, &TfmColorPicker::acTextExecute},
        {ui->acAbout, &TfmColorPicker::acAboutExecute},
        {ui->acHelp, &TfmColorPicker::acHelpExecute},
    });
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                Guarded(&TfmColorPicker::UpdateActions));
}

void TfmColorPicker::UseDesignFont() {
    const QFont font = DesignFont(this, DesignFontPixels);
    QApplication::setFont(font);
    setFont(font);
}

// The texts are fitted once the language is applied.
void TfmColorPicker::ApplyDesignScale() {
    Layout->ScaleDesign();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons))
        ui->bbCopy->setIcon(CopyValueGlyph());
}

void TfmColorPicker::TakeValueFormat() {
    ValueFormat.Notation = ui->cmbDisplayType->currentIndex();
    ValueFormat.Options.ShowHash = ui->acShowHash->isChecked();
}

void TfmColorPicker::ValueFormatChosen() {
    TakeValueFormat();
    FitTextWidths(); // a notation's texts may need a wider window than another's
    History->FormatChanged();
    Editor->ColorTextsChanged();
    RefreshColorTexts();
}

void TfmColorPicker::TimerTimer() {
    if (isMinimized()) return;
    try {
        FollowPointer();
    } catch (...) {
        // The screen is gone for good; one report, not ten a second.
        Timer.stop();
        throw;
    }
}

void TfmColorPicker::FollowPointer() {
    if (!Magnifier->FollowPointer()) return;
    const TPoint p = Magnifier->LastPos();
    ui->lbPosition->ShowText(QStringLiteral("[%1, %2]").arg(p.X).arg(p.Y));
    const QString colorText = ValueText(ValueFormat, Magnifier->CurrentColor());
    // Told to screen readers only when it changes: a moving pointer mostly keeps its colour.
    if (ui->lbColor->ShowText(colorText)) DescribePointerColor(colorText);
}

void TfmColorPicker::DescribePointerColor(const QString& colorText) {
    SetAccessibleDescription(*ui->pbColor, colorText);
    SetAccessibleDescription(*ui->pbZoom, colorText);
}

void TfmColorPicker::UpdateActions() {
    const int count = int(HistoryColors().size());
    const bool selected = SelectedHistoryIndex() >= 0;
    for (QAction* action : {ui->acCopy, ui->acDelete, ui->acComment})
        action->setEnabled(selected);
    for (QAction* action : {ui->acSave, ui->acClear})
        action->setEnabled(count > 0);
    ui->acUndo->setEnabled(History->CanUndo());
    ui->acText->setEnabled(count > 1);
}

void TfmColorPicker::RefreshColorTexts() {
    ui->edCurrentColor->setText(ValueText(ValueFormat, PickedColor));
    if (isVisible()) {
        ui->edCurrentColor->setFocus();
        ui->edCurrentColor->selectAll();
    }
}

void TfmColorPicker::bbCopyClick() {
    QLineEdit* edit = ui->edCurrentColor;
    if (!edit->hasSelectedText()) edit->selectAll();
    QGuiApplication::clipboard()->setText(edit->selectedText());
}

void TfmColorPicker::ConnectActions(std::initializer_list<TActionHandler> handlers) {
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, Guarded(handler));
}

void TfmColorPicker::acHelpExecute() {
    OpenOnlineHelp(this, [this](const QString& text) { ShowMessage(text, mkWarning); });
}

void TfmColorPicker::OpenWheel(TWheelKind kind) {
    OpenColorWheel(PickedColor, kind, GetNumberOfColors(), this,
                   [this](const QString& text) { ShowMessage(text, mkInformation); });
}

void TfmColorPicker::PickAsHotkey() {
    // A pick that starts the window comes before the first tick has read the pointer.
    FollowPointer();
    Sampler->RequestPick();
}

void TfmColorPicker::EndWithoutQuestion() {
    // Ends every event loop, a modal dialog's too; the settings are saved as the window goes.
    QCoreApplication::exit(0);
}

// Another program destroyed the window: what is left could never be shown again, yet it would
// hold the single-instance channel. Qt destroys windows too, its own menus and this one when it
// makes it anew (stay on top): once it is done, the window it shows must still be there.
void TfmColorPicker::NativeWindowDestroyed(std::uint64_t) {
    QTimer::singleShot(0, this, [this] {
        const QWindow* window = windowHandle();
        // The window's own id: the widget's copy of it may be out of date after Qt made it anew.
        if (window && window->handle() && !Sampler->NativeWindowExists(window->winId()))
            EndWithoutQuestion();
    });
}

// The desktop's picker brought it: the swatch shows it, as the pointer's colour cannot be
// followed.
void TfmColorPicker::PickedColorArrived(TScreenColor color) {
    if (PickStatus) PickStatus->PickSucceeded();
    Magnifier->ShowColor(color);
    DescribePointerColor(ValueText(ValueFormat, color));
    SetPickedColor(color, true);
}

void TfmColorPicker::ShowPickProblem(TPickProblem problem) {
    if (PickStatus) PickStatus->Report(problem);
    // Without shortcuts no combination is bound, whatever the options say.
    if (problem == ppNoGlobalShortcuts) HotkeyBound({});
    if (StartLanguageAsked) return HeldPickProblems.push_back(problem);
    TellPickProblem(problem);
}

void TfmColorPicker::TellPickProblem(TPickProblem problem) {
    // The desktop lacks them for every start, a start by the very key bound to pick --add too.
    if (problem == ppNoGlobalShortcuts && std::exchange(ShortcutsAdviceGiven, true)) return;
    // As written, without the status line's joiners: a copy of the box's text keeps a command
    // that runs.
    ShowMessage(Language().Translate(QString::fromUtf8(PickProblemText(problem))), mkWarning);
}

void TfmColorPicker::HotkeyBound(const std::string& trigger) {
    const bool hintShown = ui->edCurrentColor->text() == HotkeyHintText();
    DesktopTrigger = QString::fromStdString(trigger);
    FitTextWidths();
    if (hintShown) ShowHotkeyHint();
}

QString TfmColorPicker::PointerHiddenText() const {
    return Language().Translate(QStringLiteral("Wayland hides the pointer"));
}

void TfmColorPicker::FitTextWidths() {
    Layout->FitTexts(HotkeyHintText(), ValueFormat,
                     PickStatus ? TPickStatus::Texts() : QStringList());
    if (PickStatus) PickStatus->setGeometry(Layout->PickStatusRoom());
}

void TfmColorPicker::ShowPickStatusLine() {
    ui->lbPosition->hide();
    ui->lbColor->hide();
    PickStatus = new TPickStatus(ui->pnClient);
    PickStatus->setGeometry(Layout->PickStatusRoom());
}

QString TfmColorPicker::HotkeyHintText() const {
    return WithoutMnemonic(ui->acHotkeys->text()) + QStringLiteral(": ") +
           DesktopTrigger.value_or(QString::fromStdString(HotkeyText(Hotkey)));
}

void TfmColorPicker::ShowHotkeyHint() {
    ui->edCurrentColor->ShowText(HotkeyHintText());
}

void TfmColorPicker::acHotkeysExecute() {
    TfmHotKey dialog(Hotkey, this);
    // Unregistered while the dialog is open, so the current combination reaches it as a key.
    Sampler->SetHotkey(this, 0);
    try {
        if (RunDialog(dialog) == QDialog::Accepted) {
            Hotkey = dialog.GetHotkey();
            // Until the desktop says what it bound; one without shortcuts binds none.
            if (DesktopTrigger && !DesktopTrigger->isEmpty()) DesktopTrigger.reset();
            FitTextWidths();
            ShowHotkeyHint();
            if (PickStatus) PickStatus->SetHotkey(Hotkey);
        }
    } catch (...) {
        Sampler->SetHotkey(this, Hotkey);
        throw;
    }
    Sampler->SetHotkey(this, Hotkey);
}

bool TfmColorPicker::event(QEvent* e) {
    if (e->type() == WM_PICKCOLOR) Guarded([this] { SetPickedColor(SampleColor(), true); })();
    if (e->type() == WM_SELECTLANGUAGE) Guarded (&TfmColorPicker::AskStartLanguage)();
    return QMainWindow::event(e);
}

void TfmColorPicker::SelectStartLanguage(const QString& stored) {
    try {
        Language().SelectLanguage(stored);
    } catch (const TNoSuchLanguage&) {
        // The user confirms the guess from the locale once the window runs.
        Language().SelectLanguage(DefaultLanguageName());
        StartLanguageAsked = true;
        QCoreApplication::postEvent(this, new QEvent(WM_SELECTLANGUAGE));
    }
}

void TfmColorPicker::ApplyLanguage() {
    QtTranslations.Load();
    Vision->Retranslate(); // before the menus get their mnemonics
    TranslateMainWindow(*ui);
    UpdateExpandGlyph();
    Editor->Retranslate();
    ShowColorNotes();
    // Menus and the texts inside controls follow a right-to-left language; the designed
    // positions of the controls stay.
    const bool rightToLeft = Language().Translate(QStringLiteral("Options")).isRightToLeft();
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    FitTextWidths();
    ShowHotkeyHint();
    if (PickStatus) {
        PickStatus->Retranslate();
        ui->pbZoom->update();
    }
}

void TfmColorPicker::acTextExecute() {
    TfmFontSample* sample = OpenFontSample(History->TextSamples(), this, Vision->Vision());
    connect(Vision, &TVisionMenu::VisionChanged, sample, &TfmFontSample::SetVision);
}

void TfmColorPicker::ChooseLanguage() {
    TfmSelectLanguage dialog(Language().ReadSections(), Language().LanguageName(), this);
    if (RunDialog(dialog) != QDialog::Accepted) return;
    Language().SelectLanguage(dialog.SelectedLanguage());
    ApplyLanguage();
}

void TfmColorPicker::AskStartLanguage() {
    ChooseLanguage();
    StartLanguageAsked = false;
    for (const TPickProblem problem : std::exchange(HeldPickProblems, {}))
        TellPickProblem(problem);
}

void TfmColorPicker::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    SavedAtEnd = false; // shown again after a close: what changes from now on is saved again
    if (!CentredOnce) {
        CentredOnce = true;
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    Messages.OwnerShown();
}
