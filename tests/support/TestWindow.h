// SPDX-License-Identifier: MIT
#pragma once

#include "GUIMain.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

/**
 * The window on the sampler and settings, shown, as the program makes it: what it says is added
 * to `messages`, its dialogs go to `answer` (cancelled when there is none).
 */
inline std::unique_ptr<TfmColorPicker> ShowWindow(std::unique_ptr<TColorSampler> sampler,
                                                  const TSettingsLocation& location,
                                                  QStringList& messages,
                                                  std::function<int(QDialog&)> answer = {}) {
    auto window = std::make_unique<TfmColorPicker>(std::move(sampler), location);
    window->MessageHandler = [&messages](const QString& text, TfmColorPicker::TMessageKind) {
        messages << text;
    };
    window->ExecDialog = [answer = std::move(answer)](QDialog& dialog) {
        return answer ? answer(dialog) : int(QDialog::Rejected);
    };
    window->show();
    return window;
}
