// SPDX-License-Identifier: MIT
#pragma once

#include "ColorText.h"
#include "OS.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

namespace Ui {
class TfmColorPicker;
}
class QActionGroup;
class QDialog;
class QPainter;

/** The main window: follows the pointer, shows its colour, hosts every menu action. */
class TfmColorPicker : public QMainWindow, private TNotifyWindow {
    Q_OBJECT
public:
    static constexpr QEvent::Type WM_SELECTLANGUAGE = QEvent::Type(1124);
    static constexpr QEvent::Type WM_PICKCOLOR = QEvent::Type(1125);

    /** A modal message: the text and whether it is a warning rather than information. */
    using TMessageHandler = std::function<void(const QString& text, bool warning)>;

    explicit TfmColorPicker(std::unique_ptr<TColorSampler> sampler, QWidget* parent = nullptr);
    ~TfmColorPicker() override;

    /** The colour at LastPos over the checked sample area; 0 without reading when none is. */
    TGraphicsColor SampleColor();
    /** The text of c in the selected notation, with the show-hash option. */
    QString FormatColorValue(TGraphicsColor c) const;
    void RefreshColorTexts();
    void SetPickedColor(TGraphicsColor color, bool addToHistory);

    /** Shows a message now, or remembers it for the first time the window is shown. */
    void ShowMessage(const QString& text, bool warning);
    /** The seam through which every message box goes; tests answer it directly. */
    TMessageHandler MessageHandler;
    /** Shows a modal dialog and gives its result; tests answer it directly. */
    std::function<int(QDialog& dialog)> ExecDialog;

    /** Puts the current language's texts on the window. */
    void ApplyLanguage();
    /** The language dialog; OK selects and applies the chosen language. */
    void ChooseLanguage();

    TPoint GetLastPos() const { return LastPos; }
    TGraphicsColor GetCurrentColor() const { return CurrentColor; }
    TGraphicsColor GetPickedColor() const { return PickedColor; }
    TColorSampler& GetSampler() { return *Sampler; }

    /** One tick of the pointer-following timer. */
    void TimerTimer();
    /** Recomputes the enabled state of every action, as when the event loop goes idle. */
    void UpdateActions();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreateActionGroups();
    void ConnectHandlers();
    void ApplyDesignScale();
    void FollowPointer();
    void SelectStartLanguage(const QString& stored);
    void FitTextWidths();
    int SelectedHistoryIndex() const;

    int SampleArea() const;
    int ZoomFactor() const;

    void pbColorPaint(QPainter& painter);
    void pbZoomPaint(QPainter& painter);
    void bbCopyClick();
    void AddToHistory(TGraphicsColor color);
    void FlushPendingMessages();

    void PostPickColor() override;
    void ShowHotkeyTaken(std::uint16_t hotkey) override;

    std::unique_ptr<Ui::TfmColorPicker> ui;
    QActionGroup* ZoomGroup = nullptr;
    QActionGroup* AreaGroup = nullptr;
    QActionGroup* NumberOfColorsGroup = nullptr;
    QTimer Timer;
    std::vector<std::pair<QString, bool>> PendingMessages;
    bool CentredOnce = false;

    TPoint LastPos;
    TGraphicsColor CurrentColor = 0;
    TGraphicsColor PickedColor = clNone;
    TGraphicsColor GradientStart = clWhite;
    TGraphicsColor GradientEnd = clBlack;
    bool Collapsed = false;
    std::unique_ptr<TColorSampler> Sampler;
    std::uint16_t Hotkey = 0x8058; // Alt+X
    std::string DecimalSeparator;
};
