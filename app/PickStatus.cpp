// SPDX-License-Identifier: MIT
#include "PickStatus.h"

#include "GUILang.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

struct TStatusText {
    std::optional<TPickProblem> Problem;
    const char* Text;
};

// From nothing missing to the gravest lack: without a bus there is no picker to ask for, and
// without a picker the hotkey has nothing to open.
constexpr TStatusText StatusTexts[] = {
    {std::nullopt, "Pick with the hotkey"},
    {ppNoGlobalShortcuts, "No hotkey: bind pick\u00a0--add to a key"},
    {ppNoScreenPicker, "No colour picker on this desktop"},
    {ppNoSessionBus, "No session bus: no colour picker"},
};

const TStatusText& StatusOf(std::optional<TPickProblem> problem) {
    return *std::ranges::find(StatusTexts, problem, &TStatusText::Problem);
}

} // namespace

QString KeepCommandTogether(QString text) {
    static const QRegularExpression option(QStringLiteral("--(\\w)"));
    return text.replace(option, QStringLiteral("-\u2060-\u2060\\1"));
}

TPickStatus::TPickStatus(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("lbPickStatus"));
    setWordWrap(true);
    setAlignment(Qt::AlignLeading | Qt::AlignTop);
}

void TPickStatus::Report(TPickProblem problem) {
    ShortcutsMissing = ShortcutsMissing || problem == ppNoGlobalShortcuts;
    if (&StatusOf(problem) > &StatusOf(Shown)) Show(problem);
}

void TPickStatus::PickSucceeded() {
    Show(ShortcutsMissing ? std::optional(ppNoGlobalShortcuts) : std::nullopt);
}

void TPickStatus::Show(std::optional<TPickProblem> problem) {
    Shown = problem;
    // With the hotkey set to none, a key bound to pick --add is the way to pick, as on a desktop
    // without shortcuts.
    const std::optional<TPickProblem> said =
        problem || HotkeyChosen ? problem : std::optional(ppNoGlobalShortcuts);
    setText(KeepCommandTogether(Language().Translate(QString::fromUtf8(StatusOf(said).Text))));
}

void TPickStatus::SetHotkey(std::uint16_t hotkey) {
    HotkeyChosen = (hotkey & 0xFF) != 0;
    Show(Shown);
}

QStringList TPickStatus::Texts() {
    QStringList texts;
    for (const TStatusText& status : StatusTexts)
        texts << Language().Translate(QString::fromUtf8(status.Text));
    return texts;
}
