// SPDX-License-Identifier: MIT
#pragma once

#include "ActionChoice.h"
#include "Application.h"
#include "ColorEditor.h"
#include "ColorList.h"
#include "ColorText.h"
#include "GUIAbout.h"
#include "GUIFontSample.h"
#include "GUIHotkey.h"
#include "GUITypes.h"
#include "GUIWheels.h"
#include "GroupFocus.h"
#include "HistoryCommands.h"
#include "Magnifier.h"
#include "MainLayout.h"
#include "MainTexts.h"
#include "MessageQueue.h"
#include "OS.h"
#include "Palette.h"
#include "Settings.h"
#include "VisionMenu.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TfmColorPicker;
}
class TPickStatus;
class QPainter;

/** The main window: follows the pointer, shows its colour, hosts every menu action. */
class TfmColorPicker : public QMainWindow, private TNotifyWindow {
    Q_OBJECT
public:
    static constexpr QEvent::Type WM_SELECTLANGUAGE = QEvent::Type(1124);
    static constexpr QEvent::Type WM_PICKCOLOR = QEvent::Type(1125);

    using TMessageKind = ::TMessageKind;
    using enum ::TMessageKind;

    explicit TfmColorPicker(std::unique_ptr<TColorSampler> sampler,
                            TSettingsLocation location = TSettingsLocation::ForThisProcess(),
                            QWidget* parent = nullptr);
    ~TfmColorPicker() override;

    TGraphicsColor SampleColor() { return Magnifier->SampleColor(); }
    void RefreshColorTexts();
    void SetPickedColor(TGraphicsColor color, bool addToHistory);
    /** Picks as the hotkey does and adds the colour to the history (the sampler's way). */
    void PickAsHotkey();
    /** Ends the program as a close does, without the question; the settings are kept. */
    void EndWithoutQuestion();
    /**
     * The handler (a callable, or a member function of this window) wrapped for Qt: it takes
     * what the handler takes, and shows what the handler raises in the error box instead of
     * letting it cross Qt's code.
     */
    template <typename Handler> auto Guarded(Handler handler);

    /**
     * Replaces the history and all comments by a colour list or palette file, in whichever
     * format its content shows; a faulty file changes nothing. True when it replaced them.
     */
    bool LoadColorList(const QString& fileName) { return History->LoadColorList(fileName); }
    /** Opens the file into the history as Colour List > Open does. */
    void OpenColorList(const QString& fileName) { History->OpenFile(fileName); }
    /** Writes the history in the format, replacing the file atomically. */
    void SaveColorList(const QString& fileName, TPaletteFormat format) {
        History->SaveColorList(fileName, format);
    }
    const THistoryColors& HistoryColors() const { return History->Colors(); }
    bool FlushStoredHistory() { return History->Kept().Flush(); }
    QString HistoryRowText(TGraphicsColor color) const { return History->RowText(color); }
    TComments& GetComments() { return History->Comments(); }

    /** Shows a message now, or remembers it for the first time the window is shown. */
    void ShowMessage(const QString& text, TMessageKind kind) { Messages.Show(text, kind); }
    /** The seam through which every message box goes; tests answer it directly. */
    TMessageHandler MessageHandler;
    /** Asks the close question; gives OK, and sets the flag when "do not ask again" was ticked. */
    std::function<bool(const QString& text, bool& dontAskAgain)> AskToClose;
    /** Shows a modal dialog and gives its result; tests answer it directly. */
    TRunDialog ExecDialog;

    /** Puts the current language's texts on the window. */
    void ApplyLanguage();
    /** The language dialog; OK selects and applies the chosen language. */
    void ChooseLanguage();

    TGraphicsColor GetCurrentColor() const { return Magnifier->CurrentColor(); }
    TGraphicsColor GetPickedColor() const { return PickedColor; }
    const TColorEditor& GetEditor() const { return *Editor; }
    bool IsCollapsed() const { return Collapsed; }
    std::uint16_t GetHotkey() const { return Hotkey; }
    /** 6, 18, 36 or 54 from the checked action, or 0 when none is checked. */
    int GetNumberOfColors() const { return NumberOfColors->Value(); }
    /** The mixing mode's item index: 0 RGB, 1 HSV, 2 HSL. */
    int GetMixingMode() const { return Editor->MixingMode(); }
    void SetMixingMode(int mode) { Editor->SetMixingMode(mode); }

    void bbExpandClick();
    /** Ctrl with an arrow key moves the pointer one pixel; the key still reaches its control. */
    void NudgePointer(int key, Qt::KeyboardModifiers modifiers);
    /** The close question, unless the user chose not to be asked again; true: close. */
    bool FormCloseQuery();
    /** Writes the kept history for closing; false when it is not kept or could not be written. */
    bool KeptHistoryWritten();

    /** One tick of the pointer-following timer. */
    void TimerTimer();
    /** Recomputes the enabled state of every action, as when the event loop goes idle. */
    void UpdateActions();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreateActionGroups();
    void ConnectHandlers();
    struct TActionHandler {
        QAction* Action;
        void (TfmColorPicker::*Handler)();
    };
    void ConnectActions(std::initializer_list<TActionHandler> handlers);
    /** The design's font at the screen's resolution, for the whole program. */
    void UseDesignFont();
    void ApplyDesignScale();
    /** Takes the notation and the show-hash option from their controls into the format. */
    void TakeValueFormat();
    /** A notation or show-hash choice: every value text shows it. */
    void ValueFormatChosen();
    /** Grows the controls, and the window with them, until every text fits its control. */
    void FitTextWidths();
    void FollowPointer();
    /** The swatch and the magnifier describe the colour they show to screen readers. */
    void DescribePointerColor(const QString& colorText);
    void SelectStartLanguage(const QString& stored);
    void LoadSettings();
    void ApplySettings(const TMainSettings& settings);
    TMainSettings CurrentSettings() const;
    /** Writes the settings file; the error text, or empty when it was written. */
    QString SaveSettings() { return Store.Save(CurrentSettings()); }
    /** Writes the kept history and the settings as the program ends; what failed. */
    QStringList SaveAtEnd();
    void ApplyStayOnTop();
    void UpdateHeight() { Layout->SetHeight(Collapsed); }
    void UpdateExpandGlyph();
    int SelectedHistoryIndex() const { return History->SelectedIndex(); }

    /** 1, 3 or 5 pixels from the checked action, or 0 when none is checked. */
    int SampleArea() const { return Area->Value(); }
    /** 3, 9 or 15 from the checked action, or 0 for none or Disable. */
    int ZoomFactor() const { return Zoom->Value(); }

    void pbColorPaint(QPainter& painter) { Magnifier->PaintSwatch(painter); }
    void pbZoomPaint(QPainter& painter) { Magnifier->PaintZoom(painter, PointerHiddenText()); }
    void bbCopyClick();

    void SetupHistory();
    void lbDrawClick() { History->PickSelected(); }
    void DeleteSelectedColors() { History->DeleteSelected(); }
    void acCopyExecute() { History->CopySelected(); }
    void acCommentExecute();
    void acClearExecute() { History->ClearAll(); }
    void acOpenExecute() { History->Open(); }
    void acSaveExecute() { History->SaveAs(); }
    void acUndoExecute() { History->Undo(); }
    void acKeepHistoryExecute() { History->Kept().OptionChanged(); }
    void ApplyTypedColor();
    /** The nearest colour name of the picked colour and the gradient's difference. */
    void ShowColorNotes();
    /** Shows what reading a typed value changed at the value box; an empty note hides it. */
    void ShowTypedValueNote(const QString& note);
    int RunDialog(QDialog& dialog) { return ::RunDialog(ExecDialog, dialog); }

    QString HotkeyHintText() const;
    void ShowHotkeyHint();
    void acHotkeysExecute();
    void OpenWheel(TWheelKind kind);
    void acRGBWheelExecute() { OpenWheel(TWheelKind::RGB); }
    void acRYBWheelExecute() { OpenWheel(TWheelKind::RYB); }
    void acAboutExecute() { ShowAboutBox(this, ExecDialog); }
    void acHelpExecute();
    void acTextExecute();

    void PostPickColor() override { QCoreApplication::postEvent(this, new QEvent(WM_PICKCOLOR)); }
    void ShowHotkeyTaken(std::uint16_t hotkey) override {
        ShowMessage(HotkeyTakenText(hotkey), mkWarning);
    }
    void PickedColorArrived(TScreenColor color) override;
    void ShowPickProblem(TPickProblem problem) override;
    /** The message for a problem, the advice to bind pick --add once for good. */
    void TellPickProblem(TPickProblem problem);
    void HotkeyBound(const std::string& trigger) override;
    /** The first start's language question, then what the desktop lacks, in that language. */
    void AskStartLanguage();
    void NativeWindowDestroyed(std::uint64_t window) override;
    /** What the magnifier says where it cannot show the pixels around the pointer. */
    QString PointerHiddenText() const;
    /** Puts the pick status where the pointer's position and colour cannot be shown. */
    void ShowPickStatusLine();

    std::unique_ptr<Ui::TfmColorPicker> ui;
    TSettingsStore Store;
    bool ShortcutsAdviceGiven = false; // to bind pick --add: said once for good
    bool StartLanguageAsked = false;   // the first start's question is still to be answered
    std::vector<TPickProblem> HeldPickProblems; // told once it is
    /** The hotkey as the desktop bound it, where it binds it; empty: it holds none. */
    std::optional<QString> DesktopTrigger;
    TPickStatus* PickStatus = nullptr; // only where the pointer cannot be followed
    TMessageQueue Messages{*this, MessageHandler,
                           [this](QDialog& dialog) { return RunDialog(dialog); }};
    std::optional<TActionChoice> Zoom, Area, NumberOfColors;
    QTimer Timer;
    bool CentredOnce = false;
    bool SavedAtEnd = false;           // by a close, while the window could still say what failed
    std::optional<TMainLayout> Layout; // over the controls, once they are set up

    TValueFormat ValueFormat;            // of every value text the window and its parts show
    std::optional<TMagnifier> Magnifier; // the swatch and the magnifier over the sampler
    TGraphicsColor PickedColor = clNone;
    THistoryCommands* History = nullptr; // the list's commands and files
    bool Collapsed = false;
    std::unique_ptr<TColorSampler> Sampler;
    std::unique_ptr<TColorEditor> Editor; // the mixer, harmonious colours and gradient
    TVisionMenu* Vision = nullptr;        // how the text sample and harmonies are drawn
    QAction* TypedValueNote = nullptr;    // the value box's sign of a clipped or transparent value
    std::uint16_t Hotkey = 0x8058;        // Alt+X
    TQtTranslations QtTranslations;
    TGroupFocus GroupFocus; // Tab stops once at each group of radio buttons
};

template <typename Handler> auto TfmColorPicker::Guarded(Handler handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        return Guarded(std::bind_front(handler, this));
    } else {
        // Constrained, so that Qt passes a signal's arguments as the handler takes them.
        return [ this, handler ]<typename... Args>(
            Args && ... args) requires std::invocable<const Handler&, Args...> {
            try {
                std::invoke(handler, std::forward<Args>(args)...);
            } catch (...) {
                Messages.ShowHandlerError(UnexpectedErrorText(std::current_exception()));
            }
        };
    }
}
