// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"

#include <QLabel>
#include <optional>

/**
 * The text with each option of a command (--add) kept whole: a line may break after a hyphen,
 * so word joiners go between its hyphens and its name, which render as nothing.
 */
QString KeepCommandTogether(QString text);

/**
 * The line under the swatch where the pointer cannot be followed: how to pick, or what the
 * desktop lacks for it. It wraps within the room of the pointer's position and colour lines.
 */
class TPickStatus : public QLabel {
    Q_OBJECT
public:
    explicit TPickStatus(QWidget* parent);

    /** Takes what the desktop lacks; the line says the gravest of what it was told. */
    void Report(TPickProblem problem);
    /** A pick brought a colour: the picker and the bus are there, whatever was said before. */
    void PickSucceeded();
    /** Says how to pick when nothing is missing, else what is, in the current language. */
    void Show(std::optional<TPickProblem> problem);
    /** The same in a newly chosen language. */
    void Retranslate() { Show(Shown); }
    /** Takes the window's hotkey; without one, there is no hotkey to pick with. */
    void SetHotkey(std::uint16_t hotkey);
    /** Every text the line may say, in the current language, for the room to fit them all. */
    static QStringList Texts();

private:
    std::optional<TPickProblem> Shown;
    bool ShortcutsMissing = false;
    bool HotkeyChosen = true;
};
