// SPDX-License-Identifier: MIT
#include "GUIAbout.h"

#include "DesignScale.h"
#include "GUILang.h"
#include "PlainMessageBox.h"
#include "ProgramVersion.h"
#include "ui_GUIAbout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QMouseEvent>
#include <QVersionNumber>

namespace {

constexpr QSize DesignSize(221, 134);
constexpr int FontPixels = 11;
constexpr int LogoSize = 32;

void OpenAddress(const QUrl& address, const TShowMessage& tell) {
    if (!QDesktopServices::openUrl(address)) tell(NoBrowserText(address));
}

} // namespace

QString NoBrowserText(const QUrl& address) {
    return Language().Translate(QStringLiteral(
               "No web browser could be started. Open this address in a browser yourself:")) +
           QStringLiteral("\n\n") + address.toString();
}

QUrl HomePageUrl() {
    return QUrl(QStringLiteral(HUESPOTTER_HOME_PAGE));
}

QUrl OnlineHelpUrl() {
    return QUrl(QStringLiteral(HUESPOTTER_HELP_URL));
}

QString VersionText(const QString& version) {
    const QVersionNumber number = QVersionNumber::fromString(version);
    if (number.isNull()) return {};
    return QStringLiteral("%1.%2").arg(number.majorVersion()).arg(number.minorVersion());
}

QString ProgramVersionText() {
    return VersionText(ProgramVersion());
}

QString AboutText(const QString& versionText) {
    const auto translate = [](const char* text) {
        return Language().Translate(QString::fromLatin1(text));
    };
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("Huespotter") + lineBreak + translate("Version") + QStringLiteral(": ") +
           versionText + lineBreak + translate("Licence") + QStringLiteral(": MIT") + lineBreak +
           translate("Home Page") + QStringLiteral(": ");
}

TfmAbout::TfmAbout(const QString& aboutText, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfmAbout>()) {
    ui->setupUi(this);
    ScaleFromDesignDpi(this, DesignDpi);
    setFont(DesignFont(this, FontPixels));
    setWindowTitle(Language().Translate(QStringLiteral("About")));
    ui->imLogo->setPixmap(
        QApplication::windowIcon().pixmap(ScaledLength(this, LogoSize, DesignDpi)));
    ui->LabelAbout->setText(aboutText);

    ui->LabelWww->setText(HomePageUrl().host());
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
    OpenAddress(HomePageUrl(), [this](const QString& text) {
        TPlainMessageBox(QMessageBox::Warning, text, QMessageBox::Ok, this).exec();
    });
}

void ShowAboutBox(QWidget* owner, const TRunDialog& run) {
    TfmAbout about(AboutText(ProgramVersionText()), owner);
    RunDialog(run, about);
}

void OpenOnlineHelp(const TShowMessage& tell) {
    OpenAddress(OnlineHelpUrl(), tell);
}
