// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TfmSelectLanguage;
}
class QComboBox;

/** The modal choice of the interface language. */
class TfmSelectLanguage : public QDialog {
    Q_OBJECT
public:
    /** Lists the names sorted without regard to case, the current one selected. */
    TfmSelectLanguage(const QStringList& names, const QString& current, QWidget* owner);
    ~TfmSelectLanguage() override;

    QString SelectedLanguage() const;
    QComboBox* LanguageList() const;

private:
    std::unique_ptr<Ui::TfmSelectLanguage> ui;
};
