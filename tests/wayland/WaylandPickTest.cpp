// SPDX-License-Identifier: MIT
// Picking in a real Wayland session: headless sway, the desktop portal over a real session bus,
// a window of a known colour under the pixel that the portal's picker reads. Run by session.sh.
#include "GUILang.h"
#include "GUIMain.h"
#include "Process.h"
#include "SingleInstance.h"

#include <QDBusConnection>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The colour window's 200, 50, 100, red in the lowest byte.
constexpr TGraphicsColor ShownColor = 0x6432C8;
constexpr int WaitMs = 20000;

// Runs a short helper program; its standard output, or nothing when it failed.
std::optional<QString> RunHelper(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(WaitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString ProblemText(TPickProblem problem) {
    return Language().Translate(QString::fromUtf8(PickProblemText(problem)));
}

// The colour at the pixel that the stub picker answers, as the compositor shows it now.
std::optional<TGraphicsColor> ScreenPixel() {
    QProcess grim;
    grim.start("grim", {"-g", "10,10 1x1", "-t", "ppm", "-"});
    if (!grim.waitForFinished(WaitMs) || grim.exitCode() != 0) return std::nullopt;
    const QByteArray ppm = grim.readAllStandardOutput();
    if (ppm.size() < 3) return std::nullopt;
    const auto channel = [&](int i) {
        return TGraphicsColor(std::uint8_t(ppm[ppm.size() - 3 + i]));
    };
    return channel(0) | channel(1) << 8 | channel(2) << 16;
}

// The codes of the portal's answers to this process: the window itself gives no sign when a
// pick ends without a colour, and a pick asked for while one is open is dropped.
class TPortalResponses : public QObject {
    Q_OBJECT
public:
    TPortalResponses() {
        QDBusConnection::sessionBus().connect(
            QStringLiteral("org.freedesktop.portal.Desktop"), QString(),
            QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
            SLOT(Response(uint, QVariantMap)));
    }
    QList<uint> Codes;
public slots:
    void Response(uint code, const QVariantMap&) { Codes << code; }
};

class WaylandPick : public testing::Test {
public:
    void SetUp() override {
        TSamplerChoice choice = CreateColorSampler();
        ASSERT_FALSE(choice.Sampler->FollowsPointer()) << "not a Wayland session";
        Window = std::make_unique<TfmColorPicker>(
            std::move(choice.Sampler),
            TSettingsLocation{QCoreApplication::applicationFilePath(), {}, Home.path(), nullptr, {}});
        Window->MessageHandler = [this](const QString& text, TfmColorPicker::TMessageKind) {
            Messages << text;
        };
        // The language question of a first start, answered as if cancelled.
        Window->ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
        Window->show();
        // Full screen over everything, so that the picked pixel is the known colour.
        Shown.setAutoFillBackground(true);
        Shown.setPalette(QPalette(QColor(200, 50, 100)));
        Shown.showFullScreen();
        // Exposed is not yet drawn: the compositor shows the colour some frames later.
        ASSERT_TRUE(QTest::qWaitFor([] { return ScreenPixel() == ShownColor; }, WaitMs));
    }

    bool WaitForHistory(std::size_t size) {
        return QTest::qWaitFor([&] { return Window->HistoryColors().size() >= size; }, WaitMs);
    }

    QTemporaryDir Home;
    QWidget Shown;
    std::unique_ptr<TfmColorPicker> Window;
    QStringList Messages;
};

using WlrPortal = WaylandPick;

TEST_F(WlrPortal, PickAddFromAnotherStartAddsTheClickedColour) {
    TSingleInstance instance;
    ASSERT_TRUE(instance.Claim());
    QObject::connect(&instance, &TSingleInstance::PickRequested, Window.get(),
                     &TfmColorPicker::PickAsHotkey);
    QProcess add;
    add.start(QStringLiteral(HUESPOTTER_BINARY), {QStringLiteral("pick"), QStringLiteral("--add")});
    ASSERT_TRUE(add.waitForFinished(WaitMs));
    EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();

    ASSERT_TRUE(WaitForHistory(1));
    EXPECT_EQ(Window->HistoryColors(), THistoryColors{ShownColor});
    EXPECT_EQ(Window->GetPickedColor(), ShownColor);
    EXPECT_FALSE(Messages.contains(ProblemText(ppNoScreenPicker)));
}

TEST_F(WlrPortal, TheLabelsSayThePointerCannotBeFollowed) {
    Window->TimerTimer();
    const QString line =
        Language().Translate(QStringLiteral("Wayland hides the pointer: pick with the hotkey"));
    EXPECT_EQ(Window->findChild<QLabel*>("lbPosition")->text(), line);
    EXPECT_EQ(Window->findChild<QLabel*>("lbColor")->text(), QString());
}

TEST_F(WlrPortal, PickCommandPrintsTheClickedColour) {
    const TProcessResult result = RunProcess({HUESPOTTER_BINARY, "pick", "--to", "rgb"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "200, 50, 100\n");
}

using WlrCancel = WaylandPick;

TEST_F(WlrCancel, EscapeCancelsThePortalPickWithoutAChange) {
    TSingleInstance instance;
    ASSERT_TRUE(instance.Claim());
    QObject::connect(&instance, &TSingleInstance::PickRequested, Window.get(),
                     &TfmColorPicker::PickAsHotkey);
    TPortalResponses responses;
    const auto pickAdd = [] {
        QProcess add;
        add.start(QStringLiteral(HUESPOTTER_BINARY),
                  {QStringLiteral("pick"), QStringLiteral("--add")});
        EXPECT_TRUE(add.waitForFinished(WaitMs));
        EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
    };
    // The notice that this desktop has no shortcuts comes first: not to be taken for the pick's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Messages.contains(ProblemText(ppNoGlobalShortcuts)); },
                                WaitMs));
    const QLineEdit* value = Window->findChild<QLineEdit*>("edCurrentColor");
    const QString valueBefore = value->text();
    const TGraphicsColor pickedBefore = Window->GetPickedColor();
    const QStringList messagesBefore = Messages;

    QFile cancel(qEnvironmentVariable("HUESPOTTER_CANCEL_PICK"));
    ASSERT_FALSE(cancel.fileName().isEmpty()) << "not started by session.sh";
    ASSERT_TRUE(cancel.open(QIODevice::WriteOnly));
    cancel.close();
    pickAdd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !responses.Codes.isEmpty(); }, WaitMs));
    ASSERT_TRUE(cancel.remove());
    EXPECT_TRUE(responses.Codes == QList<uint>{1} || responses.Codes == QList<uint>{2})
        << responses.Codes.value(0);
    // The bus thread queues the window's copy of the answer next to the test's, microseconds apart.
    QTest::qWait(100);
    EXPECT_TRUE(Window->HistoryColors().empty());
    EXPECT_EQ(Window->GetPickedColor(), pickedBefore);
    EXPECT_EQ(value->text(), valueBefore);
    EXPECT_EQ(Messages, messagesBefore);

    pickAdd();
    ASSERT_TRUE(WaitForHistory(1));
    EXPECT_EQ(responses.Codes.size(), 2);
    EXPECT_EQ(responses.Codes.value(1), 0u);
    EXPECT_EQ(Window->HistoryColors(), THistoryColors{ShownColor});
    EXPECT_EQ(Window->GetPickedColor(), ShownColor);
}

using KdeShortcuts = WaylandPick;

TEST_F(KdeShortcuts, TheShortcutRegistersAndActivatingItPicks) {
    const QStringList component{
        "call", "--session", "-d", "org.kde.kglobalaccel", "-o", "/component/huespotter", "-m"};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto names = RunHelper(
                "gdbus", component + QStringList{"org.kde.kglobalaccel.Component.shortcutNames"});
            return names && names->contains("'pick'");
        },
        WaitMs));
    ASSERT_TRUE(
        RunHelper("gdbus", component + QStringList{"org.kde.kglobalaccel.Component.invokeShortcut",
                                                   "pick", "default"}));
    ASSERT_TRUE(WaitForHistory(1));
    EXPECT_EQ(Window->HistoryColors(), THistoryColors{ShownColor});
    EXPECT_FALSE(Messages.contains(ProblemText(ppNoScreenPicker)));
}

using NoPortal = WaylandPick;

TEST_F(NoPortal, SaysOnceWhatIsMissingAndWhatToDo) {
    const QString missing =
        Language().Translate(QString::fromUtf8(PickProblemText(ppNoScreenPicker)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, WaitMs));
    Window->PickAsHotkey();
    Window->PickAsHotkey();
    QTest::qWait(1000);
    EXPECT_EQ(Messages, QStringList{ProblemText(ppNoScreenPicker)});
    EXPECT_TRUE(Window->HistoryColors().empty());

    const TProcessResult result = RunProcess({HUESPOTTER_BINARY, "pick"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, std::string("huespotter: ") + PickProblemText(ppNoScreenPicker) + "\n");
}

// Without a session: the texts the window shows are the catalogue's keys in every language.
TEST(PickTexts, AreTranslatedInEveryLanguage) {
    const QStringList english = {QString::fromUtf8(PickProblemText(ppNoScreenPicker)),
                                 QString::fromUtf8(PickProblemText(ppNoGlobalShortcuts)),
                                 QString::fromUtf8(PickProblemText(ppNoSessionBus)),
                                 QStringLiteral("Wayland hides the pointer: pick with the hotkey")};
    for (const QString& language : Language().ReadSections()) {
        if (language == QStringLiteral("English")) continue;
        Language().SelectLanguage(language);
        for (const QString& text : english)
            EXPECT_NE(Language().Translate(text), text) << language.toStdString();
    }
    Language().SelectLanguage(QStringLiteral("English"));
}

} // namespace

#include "WaylandPickTest.moc"
