// SPDX-License-Identifier: MIT
#include "GUIAbout.h"

#include "DesignScale.h"
#include "Desktop.h"
#include "GUILang.h"
#include "PlainMessageBox.h"
#include "ProgramVersion.h"
#include "ui_GUIAbout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QVersionNumber>

namespace {

constexpr QSize DesignSize(221, 134);
constexpr int FontPixels = 11;
constexpr int LogoSize = 32;

} // namespace

QString NoBrowserText(const QUrl& address) {
    return Language().Translate(QStringLiteral(
               "No web browser could be started. Open this address in a browser yourself:")) +
           QStringLiteral("\n\n") + address.toString();
}

QUrl HomePageUrl() {
    return QUrl(QStringLiteral(HUESPOTTER_HOME_PAGE));
}

QUrl HelpPageUrl() {
    return QUrl::fromLocalFile(QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(HUESPOTTER_HELP_PAGE)));
}

QString VersionText(const QString& version) {
    const QVersionNumber number = QVersionNumber::fromString(version);
    if (number.isNull()) return {};
    return QStringLiteral("%1.%2").arg(number.majorVersion()).arg(number.minorVersion());
}

QString ProgramVersionText() {
    return VersionText(ProgramVersion());
}

QString AboutText(const QString& versionText, const QUrl& homePage) {
    const auto translate = [](const char* text) {
        return Language().Translate(QString::fromLatin1(text));
    };
    const QString lineBreak = QStringLiteral("\r\n");
    const QString text = QStringLiteral("Huespotter") + lineBreak + translate("Version") +
                         QStringLiteral(": ") + versionText + lineBreak + translate("Licence") +
                         QStringLiteral(": MIT");
    return homePage.isEmpty() ? text
                              : text + lineBreak + translate("Home Page") + QStringLiteral(": ");
}

TfmAbout::TfmAbout(const QString& aboutText, QWidget* owner, const QUrl& homePage)
    : QDialog(owner), ui(std::make_unique<Ui::TfmAbout>()), HomePage(homePage) {
    ui->setupUi(this);
    ScaleFromDesignDpi(this, DesignDpi);
    setFont(DesignFont(this, FontPixels));
    setWindowTitle(Language().Translate(QStringLiteral("About")));
    ui->imLogo->setPixmap(
        QApplication::windowIcon().pixmap(ScaledLength(this, LogoSize, DesignDpi)));
    ui->LabelAbout->setText(aboutText);

    ui->LabelWww->setText(HomePage.host());
    ui->LabelWww->setVisible(!HomePage.isEmpty());
    QFont link = ui->LabelWww->font();
    link.setUnderline(true);
    ui->LabelWww->setFont(link);
    QPalette blue = ui->LabelWww->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    ui->LabelWww->setPalette(blue);
    ui->LabelWww->installEventFilter(this);

    setFixedSize(ScaledSize(this, DesignSize, DesignDpi).expandedTo(minimumSizeHint()));
}

TfmAbout::~TfmAbout() = default;

bool TfmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->LabelWww && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        LabelWwwClick();
    return QDialog::eventFilter(watched, event);
}

void TfmAbout::LabelWwwClick() {
    OpenAddress(HomePage, this, [this](const QString& text) {
        TPlainMessageBox(QMessageBox::Warning, text, QMessageBox::Ok, this).exec();
    });
}

void ShowAboutBox(QWidget* owner, const TRunDialog& run) {
    TfmAbout about(AboutText(ProgramVersionText()), owner);
    RunDialog(run, about);
}

void OpenAddress(const QUrl& address, const QObject* context, const TShowMessage& tell) {
    const QString opener = AddressOpener();
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(address)) tell(NoBrowserText(address));
        return;
    }
    // Qt would report success as soon as the opener started; its exit status tells whether a
    // browser took the address. A browser that the opener waits for keeps it running meanwhile.
    auto* process = new QProcess(QCoreApplication::instance());
    const auto failed = [address, tell] { tell(NoBrowserText(address)); };
    QObject::connect(process, &QProcess::finished, context,
                     [failed](int status, QProcess::ExitStatus how) {
                         if (how != QProcess::NormalExit || status != 0) failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [failed](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) failed();
                     });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) process->deleteLater();
                     });
    process->start(opener, {address.toString()});
}

void OpenOnlineHelp(const QObject* context, const TShowMessage& tell) {
    OpenAddress(HelpPageUrl(), context, tell);
}
