// SPDX-License-Identifier: MIT
#include "GUISelectLanguage.h"

#include "Accessible.h"
#include "DesignScale.h"
#include "ui_GUISelectLanguage.h"

namespace {

constexpr int FontPixels = 11;

} // namespace

TfmSelectLanguage::TfmSelectLanguage(const QStringList& names, const QString& current,
                                     QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfmSelectLanguage>()) {
    ui->setupUi(this);
    ScaleFromDesignDpi(this, DesignDpi);
    setFixedSize(size());
    setFont(DesignFont(this, FontPixels));
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    ui->cmbLanguage->addItems(sorted);
    // In English, as the menu item that opens it: found whatever language is on.
    SetComboBoxName(*ui->cmbLanguage, QStringLiteral("Language"));
    for (int i = 0; i < sorted.size(); ++i)
        if (sorted[i].compare(current, Qt::CaseInsensitive) == 0)
            ui->cmbLanguage->setCurrentIndex(i);
}

TfmSelectLanguage::~TfmSelectLanguage() = default;

QString TfmSelectLanguage::SelectedLanguage() const {
    return ui->cmbLanguage->currentText();
}

QComboBox* TfmSelectLanguage::LanguageList() const {
    return ui->cmbLanguage;
}
