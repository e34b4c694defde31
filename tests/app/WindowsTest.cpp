// SPDX-License-Identifier: MIT
// The secondary windows as the main window's menus open them.
#include "GUIAbout.h"
#include "GUIFontSample.h"
#include "GUIWheels.h"
#include "MainWindowFixture.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

class SecondaryWindows : public MainWindow {
public:
    template <typename T> QList<T*> OpenWindows() {
        QList<T*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) windows << t;
        return windows;
    }
    void CloseAll() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Window.get()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void TearDown() override { CloseAll(); }
};

TEST_F(SecondaryWindows, WheelsOpenForAColourAndRefuseGreys) {
    Window->SetPickedColor(0x808080, false);
    Action("acRGBWheel")->trigger();
    EXPECT_EQ(Messages.size(), 1) << "a grey has no wheel";
    EXPECT_TRUE(OpenWindows<TfmWheels>().isEmpty());

    Window->SetPickedColor(0x0000FF, false);
    Action("acRGBWheel")->trigger();
    Action("acRYBWheel")->trigger();
    EXPECT_EQ(OpenWindows<TfmWheels>().size(), 2) << "each opening is a window of its own";
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(SecondaryWindows, TheTextSampleNeedsTwoColours) {
    Window->SetPickedColor(0x0000FF, true);
    Window->UpdateActions();
    EXPECT_FALSE(Action("acText")->isEnabled());
    Window->SetPickedColor(0x00FF00, true);
    Window->UpdateActions();
    EXPECT_TRUE(Action("acText")->isEnabled());
    Action("acText")->trigger();
    EXPECT_EQ(OpenWindows<TfmFontSample>().size(), 1);
}

TEST_F(SecondaryWindows, AboutAndHelpReachTheirPages) {
    int aboutShown = 0;
    AnswerOtherDialog = [&aboutShown](QDialog& dialog) {
        aboutShown += dynamic_cast<TfmAbout*>(&dialog) != nullptr;
        return int(QDialog::Accepted);
    };
    Action("acAbout")->trigger();
    EXPECT_EQ(aboutShown, 1);

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "Open");
    Action("acHelp")->trigger();
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(catcher.Opened, QList<QUrl>({OnlineHelpUrl()}));
}

// No browser to be found: none named by the environment and nothing on the search path.
class WithoutABrowser : public SecondaryWindows {
public:
    void SetUp() override {
        SecondaryWindows::SetUp();
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"})
            Saved.emplace_back(name, qgetenv(name));
        qputenv("PATH", EmptyFolder.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    void TearDown() override {
        for (const auto& [name, value] : Saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        SecondaryWindows::TearDown();
    }

    QTemporaryDir EmptyFolder;
    std::vector<std::pair<const char*, QByteArray>> Saved;
};

TEST_F(WithoutABrowser, OnlineHelpSaysSoAndGivesTheAddressToCopy) {
    const struct {
        const char* Language;
        const char* Start;
    } cases[] = {{"English", "No web browser could be started."},
                 {"German", "Es konnte kein Webbrowser gestartet werden."}};
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        Language().SelectLanguage(c.Language);
        Messages.clear();
        Action("acHelp")->trigger();
        ASSERT_EQ(Messages.size(), 1) << c.Language;
        EXPECT_TRUE(Messages.front().startsWith(QString::fromUtf8(c.Start)))
            << Messages.front().toStdString();
        EXPECT_TRUE(Messages.front().endsWith("\n" + OnlineHelpUrl().toString()))
            << Messages.front().toStdString();
        EXPECT_EQ(Messages.front(), NoBrowserText(OnlineHelpUrl()));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        checkRow(c);
    }
    Language().SelectLanguage("English");
}

} // namespace

#include "WindowsTest.moc"
