// SPDX-License-Identifier: MIT
#include "CloseQuestion.h"

#include "Desktop.h"
#include "GUILang.h"
#include "PlainMessageBox.h"

#include <QCheckBox>

// Tries the shell's own question first and falls back to a Qt message box, whose tick goes back to
// the caller through dontAskAgain.
bool ShowCloseQuestion(QWidget* owner, const QString& text, const TRunDialog& run,
                       bool& dontAskAgain) {
    dontAskAgain = false;
    // An optional holding false is an answer too, Cancel; only an empty one leads to the Qt box.
    if (const std::optional<bool> ok = AskCloseQuestionInShell(owner, text)) return *ok;
    TPlainMessageBox box(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel, owner);
    auto* check = new QCheckBox(Language().Translate(QStringLiteral("Do not ask again")), &box);
    box.setCheckBox(check);
    const bool ok = RunDialog(run, box) == QMessageBox::Ok;
    dontAskAgain = check->isChecked();
    return ok;
}
