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

/** The product's home page, set when the program is configured; empty when it has none. */
QUrl HomePageUrl();
/** The help page installed with the program (the manual page as HTML), as a local file. */
QUrl HelpPageUrl();

/** "major.minor" of a dotted version such as "4.12.3.7"; empty for an empty version. */
QString VersionText(const QString& version);
/** The version text of this program. */
QString ProgramVersionText();

/**
 * The About box's lines, CR LF between them; with a home page a fourth, which ends after
 * "Home Page: ".
 */
QString AboutText(const QString& versionText, const QUrl& homePage = HomePageUrl());

/** The modal About box: logo, the About text and a link to the home page, if there is one. */
class TfmAbout : public QDialog {
    Q_OBJECT
public:
    TfmAbout(const QString& aboutText, QWidget* owner, const QUrl& homePage = HomePageUrl());
    ~TfmAbout() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LabelWwwClick();

    std::unique_ptr<Ui::TfmAbout> ui;
    QUrl HomePage;
};

/** Shows the About box over the owner through the dialog seam. */
void ShowAboutBox(QWidget* owner, const TRunDialog& run);

/** The message that no browser could be started, with the address for the user to copy. */
QString NoBrowserText(const QUrl& address);

/**
 * Opens the address in the default browser; when none takes it, says so through tell, unless
 * the context is gone by then.
 */
void OpenAddress(const QUrl& address, const QObject* context, const TShowMessage& tell);

/** Opens the help page in the default browser, as OpenAddress does. */
void OpenOnlineHelp(const QObject* context, const TShowMessage& tell);
