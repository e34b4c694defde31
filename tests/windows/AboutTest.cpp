// SPDX-License-Identifier: MIT
// The About box, the version text and the two links, opened through a test URL handler.
#include "GUIAbout.h"
#include "GUILang.h"
#include "QtPrinters.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

class TUrlRecorder : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { Opened << url; }

public:
    QList<QUrl> Opened;
};

namespace {

TEST(VersionText, MajorAndMinorOnly) {
    const struct {
        const char* Version;
        const char* Text;
    } cases[] = {{"4.12.3.7", "4.12"}, {"0.1.0", "0.1"}, {"7", "7.0"}, {"", ""}, {"x.y", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(VersionText(c.Version), c.Text) << '"' << c.Version << '"';
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+$").match(ProgramVersionText()).hasMatch())
        << ProgramVersionText().toStdString();
}

TEST(AboutText, FourLinesWithTheLicenceThird) {
    const struct {
        const char* Language;
        const char* Text;
    } cases[] = {
        {"English", "Huespotter\r\nVersion: 4.12\r\nLicence: MIT\r\nHome page: "},
        {"Bulgarian", "Huespotter\r\nВерсия: 4.12\r\nЛиценз: MIT\r\nНачална страница: "},
    };
    for (const auto& c : cases) {
        Language().SelectLanguage(c.Language);
        EXPECT_EQ(AboutText("4.12"), QString::fromUtf8(c.Text)) << c.Language;
    }
    Language().SelectLanguage("English");
    EXPECT_EQ(AboutText(""), "Huespotter\r\nVersion: \r\nLicence: MIT\r\nHome page: ")
        << "no version information";
}

class Links : public testing::Test {
protected:
    void SetUp() override {
        Language().SelectLanguage("English");
        for (const QUrl& url : {HomePageUrl(), OnlineHelpUrl()})
            QDesktopServices::setUrlHandler(url.scheme(), &Recorder, "Open");
    }

    void TearDown() override {
        for (const QUrl& url : {HomePageUrl(), OnlineHelpUrl()})
            QDesktopServices::unsetUrlHandler(url.scheme());
    }

    TUrlRecorder Recorder;
};

TEST_F(Links, AddressesAreAbsoluteWebAddresses) {
    for (const QUrl& url : {HomePageUrl(), OnlineHelpUrl()}) {
        EXPECT_TRUE(url.isValid()) << url.toString().toStdString();
        EXPECT_FALSE(url.host().isEmpty()) << url.toString().toStdString();
        EXPECT_TRUE(url.scheme() == "https" || url.scheme() == "http")
            << url.toString().toStdString();
    }
}

TEST_F(Links, OnlineHelpOpensTheHelpAddress) {
    QStringList told;
    OpenOnlineHelp([&told](const QString& text) { told << text; });
    EXPECT_EQ(Recorder.Opened, QList<QUrl>({OnlineHelpUrl()}));
    EXPECT_TRUE(told.isEmpty()) << "the browser started";
}

TEST_F(Links, TheAboutBoxShowsItsTextAndItsLinkOpensTheHomePage) {
    QWidget owner;
    int shown = 0;
    ShowAboutBox(&owner, [&](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_EQ(dialog.windowTitle(), "About");
        EXPECT_EQ(dialog.findChild<QLabel*>("LabelAbout")->text(), AboutText(ProgramVersionText()));
        auto* www = dialog.findChild<QLabel*>("LabelWww");
        EXPECT_EQ(www->text(), HomePageUrl().host());
        EXPECT_TRUE(www->font().underline());
        EXPECT_EQ(www->cursor().shape(), Qt::PointingHandCursor);

        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(www, Qt::RightButton);
        EXPECT_TRUE(Recorder.Opened.isEmpty()) << "only the left button follows the link";
        QTest::mouseClick(www, Qt::LeftButton);
        EXPECT_EQ(Recorder.Opened, QList<QUrl>({HomePageUrl()}));

        auto* ok = dialog.findChild<QPushButton*>("ButtonOk");
        EXPECT_EQ(ok->text(), "&OK");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return dialog.result();
    });
    EXPECT_EQ(shown, 1);
}

} // namespace

#include "AboutTest.moc"
