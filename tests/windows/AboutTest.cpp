// SPDX-License-Identifier: MIT
// The About box, the version text and the help page that the program finds beside it.
#include "GUIAbout.h"
#include "GUILang.h"
#include "QtPrinters.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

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

TEST(AboutText, ThreeLinesAndTheHomePageOnlyWhereThereIsOne) {
    const QUrl home(QStringLiteral("https://huespotter.test/"));
    const struct {
        const char* Language;
        QUrl HomePage;
        const char* Text;
    } cases[] = {
        {"English", home, "Huespotter\r\nVersion: 4.12\r\nLicence: MIT\r\nHome page: "},
        {"Bulgarian", home, "Huespotter\r\nВерсия: 4.12\r\nЛиценз: MIT\r\nНачална страница: "},
        {"English", QUrl(), "Huespotter\r\nVersion: 4.12\r\nLicence: MIT"},
    };
    for (const auto& c : cases) {
        Language().SelectLanguage(c.Language);
        EXPECT_EQ(AboutText("4.12", c.HomePage), QString::fromUtf8(c.Text)) << c.Language;
    }
    Language().SelectLanguage("English");
    EXPECT_EQ(AboutText("", QUrl()), "Huespotter\r\nVersion: \r\nLicence: MIT")
        << "no version information";
}

TEST(HelpPage, IsTheManualPageAsHtmlWhereTheProgramFindsIt) {
    const QUrl page = HelpPageUrl();
    ASSERT_TRUE(page.isLocalFile()) << page.toString().toStdString();
    QFile file(page.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toString().toStdString();
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    for (const char* part : {"HUESPOTTER(1)", "SYNOPSIS", "ENVIRONMENT"})
        EXPECT_TRUE(html.contains(part)) << part;
}

TEST(AboutBox, LinksOnlyToAHomePageThatExists) {
    Language().SelectLanguage("English");
    const struct {
        const char* Name;
        QUrl HomePage;
    } cases[] = {{"without a home page", QUrl()},
                 {"with one", QUrl(QStringLiteral("https://huespotter.test/"))},
                 {"as configured", HomePageUrl()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget owner;
        TfmAbout about(AboutText(ProgramVersionText(), c.HomePage), &owner, c.HomePage);
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        EXPECT_EQ(about.parentWidget(), &owner);
        EXPECT_EQ(about.windowTitle(), "About");
        EXPECT_EQ(about.findChild<QLabel*>("LabelAbout")->text(),
                  AboutText(ProgramVersionText(), c.HomePage));
        auto* www = about.findChild<QLabel*>("LabelWww");
        EXPECT_EQ(www->isVisible(), !c.HomePage.isEmpty());
        EXPECT_EQ(www->text(), c.HomePage.host());
        EXPECT_TRUE(www->font().underline());
        EXPECT_EQ(www->cursor().shape(), Qt::PointingHandCursor);

        auto* ok = about.findChild<QPushButton*>("ButtonOk");
        EXPECT_EQ(ok->text(), "&OK");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
}

} // namespace
