// SPDX-License-Identifier: MIT
#pragma once

#include "RunDialog.h"
#include "SecondaryWindow.h"

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace Ui {
class TfmAbout;
}

/** The product's home page and its online help, set when the program is configured. */
QUrl HomePageUrl();
QUrl OnlineHelpUrl();

/** "major.minor" of a dotted version such as "4.12.3.7"; empty for an empty version. */
QString VersionText(const QString& version);
/** The version text of this program. */
QString ProgramVersionText();

/** The About box's four lines, CR LF between them; the last ends after "Home Page: ". */
QString AboutText(const QString& versionText);

/** The modal About box: logo, the About text and a link to the home page. */
class TfmAbout : public QDialog {
    Q_OBJECT
public:
    TfmAbout(const QString& aboutText, QWidget* owner);
    ~TfmAbout() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LabelWwwClick();

    std::unique_ptr<Ui::TfmAbout> ui;
};

/** Shows the About box over the owner through the dialog seam. */
void ShowAboutBox(QWidget* owner, const TRunDialog& run);

/** The message that no browser could be started, with the address for the user to copy. */
QString NoBrowserText(const QUrl& address);

/** Opens the online help in the default browser; when none starts, says so through tell. */
void OpenOnlineHelp(const TShowMessage& tell);
