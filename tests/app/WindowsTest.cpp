// SPDX-License-Identifier: MIT
// The secondary windows as the main window's menus open them.
#include "GUIAbout.h"
#include "GUIFontSample.h"
#include "GUIWheels.h"
#include "MainWindowFixture.h"
#include "QtConvert.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

namespace {

// An xdg-open of the test's own, first on the search path: it notes each address it is given
// and ends with the status, as the real one does (3: no browser to be found). Without a status,
// there is none on the search path.
class TOpener {
public:
    explicit TOpener(std::optional<int> status) : SavedPath(qgetenv("PATH")) {
        if (status) {
            QFile script(Folder.filePath("xdg-open"));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n")
                             .arg(Folder.filePath("opened"))
                             .arg(*status)
                             .toUtf8());
            script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", Folder.path().toLocal8Bit());
    }
    ~TOpener() { qputenv("PATH", SavedPath); }

    /** The addresses given so far. */
    QStringList Opened() const {
        QFile file(Folder.filePath("opened"));
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList();
    }

private:
    QTemporaryDir Folder;
    QByteArray SavedPath;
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

TEST_F(SecondaryWindows, TheColourVisionChoiceReachesTheHarmoniesAndEveryTextSample) {
    constexpr TGraphicsColor Red = 0x0000FF, Green = 0x00FF00;
    Window->bbExpandClick();
    Window->SetPickedColor(Red, true);
    Window->SetPickedColor(Green, true);
    Window->UpdateActions();
    EXPECT_TRUE(Action("acVisionNormal")->isChecked()) << "normal vision at first";
    EXPECT_FALSE(Child<QMenu>("mmiSeverity")->isEnabled());
    Action("acText")->trigger();
    // The sample shows the first history row, the newest pick, on the second.
    const auto sampleBackground = [](TfmFontSample* sample) {
        QLabel* body = sample->findChild<QLabel*>(QStringLiteral("lbBody"));
        return ToGraphicsColor(body->palette().color(QPalette::Window));
    };
    const auto firstHarmony = [this] {
        return ToGraphicsColor(QColor(Grab("pbHarmonicColors").pixel(2, 16)));
    };
    const TGraphicsColor firstContrasting = ContrastingColors(Green)[0];
    const struct {
        const char* Name;
        const char* Item;
        TVision Vision;
        bool Degrees;
    } cases[] = {
        {"deuteranopia", "acVisionDeutan", {vdDeutan, 10}, true},
        {"its severity", "acSeverity30", {vdDeutan, 3}, true},
        {"another deficiency keeps the severity", "acVisionProtan", {vdProtan, 3}, true},
        {"achromatopsia has no degrees", "acVisionAchromatopsia", {vdAchromatopsia, 3}, false},
        {"tritanomaly", "acVisionTritan", {vdTritan, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Action(c.Item)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(Child<QMenu>("mmiSeverity")->isEnabled(), c.Degrees);
        EXPECT_EQ(firstHarmony(), SeenWith(c.Vision, firstContrasting));
        Action("acText")->trigger(); // a sample opened now starts with the choice
        const QList<TfmFontSample*> samples = OpenWindows<TfmFontSample>();
        EXPECT_GE(samples.size(), 2);
        for (TfmFontSample* sample : samples)
            EXPECT_EQ(sampleBackground(sample), SeenWith(c.Vision, Red));
    }

    Window.reset(); // the choice is kept
    TfmColorPicker restarted(std::make_unique<TTestSampler>(TRect{0, 0, 10, 10}), Location());
    restarted.ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_TRUE(restarted.findChild<QAction*>(QStringLiteral("acVisionTritan"))->isChecked());
    EXPECT_TRUE(restarted.findChild<QAction*>(QStringLiteral("acSeverity30"))->isChecked());
}

TEST_F(SecondaryWindows, AboutAndHelpReachTheirPages) {
    int aboutShown = 0;
    AnswerOtherDialog = [&aboutShown](QDialog& dialog) {
        aboutShown += dynamic_cast<TfmAbout*>(&dialog) != nullptr;
        return int(QDialog::Accepted);
    };
    Action("acAbout")->trigger();
    EXPECT_EQ(aboutShown, 1);

    const TOpener opener(0);
    Action("acHelp")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.Opened().isEmpty(); }, 10000));
    EXPECT_EQ(opener.Opened(), QStringList({HelpPageUrl().toString()}));
    EXPECT_TRUE(QFile::exists(HelpPageUrl().toLocalFile()));
    RunEventLoopUntilIdle();
    EXPECT_TRUE(Messages.isEmpty()) << "the browser took it";

    // The About box's link, where a home page is given; only the left button follows it.
    const QUrl home(QStringLiteral("https://huespotter.test/"));
    TfmAbout about(AboutText(ProgramVersionText(), home), Window.get(), home);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    auto* www = about.findChild<QLabel*>("LabelWww");
    QTest::mouseClick(www, Qt::RightButton);
    QTest::mouseClick(www, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opener.Opened().size() == 2; }, 10000));
    EXPECT_EQ(opener.Opened().back(), home.toString());
}

// Online Help where no browser takes the address: the message gives it to copy.
TEST_F(SecondaryWindows, OnlineHelpWithoutABrowserSaysSoAndGivesTheAddressToCopy) {
    const struct {
        const char* Name;
        std::optional<int> OpenerStatus;
        const char* Language;
        const char* Start;
    } cases[] = {
        {"no xdg-open", std::nullopt, "English", "No web browser could be started."},
        {"xdg-open without a browser", 3, "German", "Es konnte kein Webbrowser gestartet werden."},
        {"xdg-open that fails", 1, "English", "No web browser could be started."},
    };
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        const TOpener opener(c.OpenerStatus);
        Language().SelectLanguage(c.Language);
        Messages.clear();
        Action("acHelp")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, 10000));
        RunEventLoopUntilIdle();
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages.front().startsWith(QString::fromUtf8(c.Start)))
            << Messages.front().toStdString();
        EXPECT_TRUE(Messages.front().endsWith("\n" + HelpPageUrl().toString()))
            << Messages.front().toStdString();
        EXPECT_EQ(Messages.front(), NoBrowserText(HelpPageUrl()));
        EXPECT_EQ(opener.Opened().size(), c.OpenerStatus ? 1 : 0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        checkRow(c);
    }
    Language().SelectLanguage("English");
}

} // namespace
