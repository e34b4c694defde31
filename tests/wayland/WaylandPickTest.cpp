// SPDX-License-Identifier: MIT
// Picking in a real Wayland session: headless sway, the desktop portal over a real session bus,
// a window of a known colour under the pixel that the portal's picker reads. Run by session.sh.
#include "GUILang.h"
#include "GUIMain.h"
#include "PickStatus.h"
#include "Process.h"
#include "SingleInstance.h"

#include <QDBusConnection>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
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

// What the line under the swatch says, in the current language.
QString StatusText(const char* english) {
    return Language().Translate(QString::fromUtf8(english));
}

const char* const PickWithTheHotkey = "Pick with the hotkey";
const char* const BindPickAdd = "No hotkey: bind pick\u00a0--add to a key";
const char* const NoPicker = "No colour picker on this desktop";
const char* const NoBusNoPicker = "No session bus: no colour picker";

// What pick and pick --add say on standard error when the desktop keeps them from picking.
std::string ProblemLine(TPickProblem problem) {
    return std::string("huespotter: ") + PickProblemText(problem) + "\n";
}

TProcessResult RunHuespotter(const std::vector<std::string>& arguments,
                             std::vector<std::string> environment = {}) {
    // Bounded: a pick that waits for a picker the desktop does not have would hang the suite.
    std::vector<std::string> command{"/usr/bin/timeout", "30", HUESPOTTER_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProcess(command, {{}, std::move(environment), {}});
}

// Another start of the program, as a key bound to pick --add makes it, finds this one running.
class TRunningWindow {
public:
    explicit TRunningWindow(TfmColorPicker& window) {
        EXPECT_TRUE(instance_.Claim());
        QObject::connect(&instance_, &TSingleInstance::PickRequested, &window,
                         &TfmColorPicker::PickAsHotkey);
    }

private:
    TSingleInstance instance_;
};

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
        OpenWindow();
        ASSERT_TRUE(Window);
        // Full screen over everything, so that the picked pixel is the known colour.
        Shown.setAutoFillBackground(true);
        Shown.setPalette(QPalette(QColor(200, 50, 100)));
        Shown.showFullScreen();
        // Exposed is not yet drawn: the compositor shows the colour some frames later.
        ASSERT_TRUE(QTest::qWaitFor([] { return ScreenPixel() == ShownColor; }, WaitMs));
    }

    // A start of the window with the settings of the last, if there was one.
    void OpenWindow() {
        TSamplerChoice choice = CreateColorSampler();
        ASSERT_FALSE(choice.Sampler->FollowsPointer()) << "not a Wayland session";
        Window = std::make_unique<TfmColorPicker>(
            std::move(choice.Sampler),
            TSettingsLocation{
                QCoreApplication::applicationFilePath(), {}, Home.path(), nullptr, {}});
        Window->MessageHandler = [this](const QString& text, TfmColorPicker::TMessageKind) {
            Messages << text;
        };
        // The language question of a first start, answered as if cancelled.
        Window->ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
        Window->show();
    }

    QString Status() const { return Window->findChild<QLabel*>("lbPickStatus")->text(); }

    bool WaitForStatus(const char* english) {
        return QTest::qWaitFor([&] { return Status() == StatusText(english); }, WaitMs);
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
    TRunningWindow running(*Window);
    QProcess add;
    add.start(QStringLiteral(HUESPOTTER_BINARY), {QStringLiteral("pick"), QStringLiteral("--add")});
    ASSERT_TRUE(add.waitForFinished(WaitMs));
    EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();

    ASSERT_TRUE(WaitForHistory(1));
    EXPECT_EQ(Window->HistoryColors(), THistoryColors{ShownColor});
    EXPECT_EQ(Window->GetPickedColor(), ShownColor);
    EXPECT_FALSE(Messages.contains(ProblemText(ppNoScreenPicker)));
}

TEST_F(WlrPortal, TheStatusLineStandsForThePointersLines) {
    Window->TimerTimer();
    EXPECT_FALSE(Window->findChild<QLabel*>("lbPosition")->isVisible());
    EXPECT_FALSE(Window->findChild<QLabel*>("lbColor")->isVisible());
    EXPECT_TRUE(Window->findChild<QLabel*>("lbPickStatus")->isVisible());
}

// This desktop has a picker but no global shortcuts: the line says so, and the advice to bind
// pick --add comes once for good, not again when that key starts the window anew.
TEST_F(WlrPortal, WithoutShortcutsTheLineSaysSoAndTheAdviceComesOnce) {
    ASSERT_TRUE(WaitForStatus(BindPickAdd)) << Status().toStdString();
    EXPECT_EQ(Messages, QStringList{ProblemText(ppNoGlobalShortcuts)});

    Window.reset(); // closed, as the user leaves it
    Messages.clear();
    OpenWindow();
    ASSERT_TRUE(WaitForStatus(BindPickAdd)) << Status().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages, QStringList());
}

TEST_F(WlrPortal, PickCommandPrintsTheClickedColour) {
    const TProcessResult result = RunProcess({HUESPOTTER_BINARY, "pick", "--to", "rgb"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "200, 50, 100\n");
}

using WlrCancel = WaylandPick;

TEST_F(WlrCancel, EscapeCancelsThePortalPickWithoutAChange) {
    TRunningWindow running(*Window);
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
    EXPECT_FALSE(Messages.contains(ProblemText(ppNoGlobalShortcuts)));
    EXPECT_EQ(Status(), StatusText(PickWithTheHotkey));
}

// A desktop that keeps every pick from happening: the window says once what is missing and its
// status line says it for good; pick and pick --add fail at once with the message's line, and
// pick --add leaves the running window alone.
class WithoutPicking : public WaylandPick {
public:
    void ExpectEveryPickToFail(TPickProblem problem, const char* status) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, WaitMs));
        Window->PickAsHotkey();
        Window->PickAsHotkey();
        QTest::qWait(1000);
        EXPECT_EQ(Messages, QStringList{ProblemText(problem)});
        EXPECT_EQ(Status(), StatusText(status));

        TRunningWindow running(*Window);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"pick"}, std::vector<std::string>{"pick", "--add"}}) {
            SCOPED_TRACE(command.back());
            const TProcessResult result = RunHuespotter(command);
            EXPECT_EQ(result.Status, 1) << "124: it waited";
            EXPECT_EQ(result.Err, ProblemLine(problem));
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(Window->HistoryColors().empty());
        EXPECT_EQ(Messages, QStringList{ProblemText(problem)});
    }
};

using NoPortal = WithoutPicking;

TEST_F(NoPortal, SaysOnceWhatIsMissingAndEveryPickFailsAtOnce) {
    ExpectEveryPickToFail(ppNoScreenPicker, NoPicker);
}

using NoBus = WithoutPicking;

TEST_F(NoBus, SaysOnceThatTheBusIsMissingAndEveryPickFailsAtOnce) {
    ExpectEveryPickToFail(ppNoSessionBus, NoBusNoPicker);
}

// The stub picker held open: it notes its pid and waits for a click that never comes.
class THeldPicker {
public:
    THeldPicker() : marker_(qEnvironmentVariable("HUESPOTTER_HOLD_PICK")) {
        EXPECT_FALSE(marker_.fileName().isEmpty()) << "not started by session.sh";
        EXPECT_TRUE(marker_.open(QIODevice::WriteOnly));
        marker_.close();
    }
    ~THeldPicker() { End(); }

    /** Waits until the portal has started the picker. */
    bool WaitUntilOpen() {
        return QTest::qWaitFor(
            [&] {
                if (!marker_.open(QIODevice::ReadOnly)) return false;
                pid_ = marker_.readAll().trimmed().toInt();
                marker_.close();
                return pid_ > 0;
            },
            WaitMs);
    }

    /** Ends the picker as a user would who leaves it; later pickers answer at once. */
    void End() {
        marker_.remove();
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(); }, WaitMs));
        pid_ = 0;
    }

private:
    // One that ended but was not yet reaped counts as ended.
    bool Running() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
    }

    QFile marker_;
    pid_t pid_ = 0;
};

// The bus's own monitor, watching which picks the portal is asked for and which requests their
// callers close.
class TPortalMonitor {
public:
    TPortalMonitor() {
        monitor_.start(QStringLiteral("dbus-monitor"),
                       {QStringLiteral("--session"),
                        QStringLiteral("type='method_call',interface='org.freedesktop.portal."
                                       "Screenshot',member='PickColor'"),
                        QStringLiteral("type='method_call',interface='org.freedesktop.portal."
                                       "Request',member='Close'")});
        // It listens once it has given up the name it had as an ordinary client.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Read().contains("member=NameLost"); }, WaitMs));
    }
    ~TPortalMonitor() {
        monitor_.terminate();
        monitor_.waitForFinished(WaitMs);
    }

    /** Whether a pick was asked for, and its caller closed each one at its request object. */
    bool PicksClosed() {
        static const QRegularExpression call(QStringLiteral(
            R"(sender=(\S+) -> \S+ serial=\d+ path=([^;]+); interface=\S+; member=(PickColor|Close))"));
        QStringList pickers, closed;
        for (auto match = call.globalMatch(Read()); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            if (m.captured(3) == QStringLiteral("PickColor")) {
                QString folder = m.captured(1).mid(1);
                folder.replace(u'.', u'_');
                pickers << m.captured(1) +
                               QStringLiteral(" /org/freedesktop/portal/desktop/request/") +
                               folder + u'/';
            } else {
                closed << m.captured(1) + u' ' + m.captured(2);
            }
        }
        return !pickers.isEmpty() &&
               std::all_of(pickers.begin(), pickers.end(), [&](const QString& p) {
                   return std::any_of(closed.begin(), closed.end(),
                                      [&](const QString& c) { return c.startsWith(p); });
               });
    }

private:
    const QString& Read() {
        output_ += QString::fromLocal8Bit(monitor_.readAllStandardOutput());
        return output_;
    }

    QProcess monitor_;
    QString output_;
};

// A short bound for a pick that nobody answers, in place of the two minutes a user has; long
// enough that an answered pick on a loaded machine still comes within it.
constexpr const char* PickTimeoutVariable = "HUESPOTTER_PICK_TIMEOUT_MS";
constexpr const char* ShortPickTimeoutMs = "6000";
const std::string ShortPickTimeout = std::string(PickTimeoutVariable) + "=" + ShortPickTimeoutMs;

class WlrGiveUp : public WaylandPick {
public:
    void SetUp() override {
        qputenv(PickTimeoutVariable, ShortPickTimeoutMs);
        WaylandPick::SetUp();
    }
    void TearDown() override { qunsetenv(PickTimeoutVariable); }
};

// The wlr backend runs its picker to the end before it takes the close, so the test ends it.
TEST_F(WlrGiveUp, PickClosesTheRequestItGivesUpOnAndSaysItTimedOut) {
    TPortalMonitor monitor;
    THeldPicker picker;
    const TProcessResult result = RunHuespotter({"pick"}, {ShortPickTimeout});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "huespotter: the pick timed out without a click; the desktop's picker "
                          "was asked to close\n");
    EXPECT_TRUE(picker.WaitUntilOpen()) << "the picker was not on the screen";
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor.PicksClosed(); }, WaitMs));
}

TEST_F(WlrGiveUp, TheWindowClosesTheRequestItGivesUpOnAndTheHotkeyPicksAgain) {
    TPortalMonitor monitor;
    THeldPicker picker;
    Window->PickAsHotkey();
    ASSERT_TRUE(picker.WaitUntilOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor.PicksClosed(); }, WaitMs));
    picker.End();
    const QStringList messagesBefore = Messages;

    Window->PickAsHotkey();
    ASSERT_TRUE(WaitForHistory(1));
    EXPECT_EQ(Window->HistoryColors(), THistoryColors{ShownColor});
    EXPECT_EQ(Messages, messagesBefore);
}

// Without a session: the texts the window shows are the catalogue's keys in every language.
TEST(PickTexts, AreTranslatedInEveryLanguage) {
    const QStringList english = {QString::fromUtf8(PickProblemText(ppNoScreenPicker)),
                                 QString::fromUtf8(PickProblemText(ppNoGlobalShortcuts)),
                                 QString::fromUtf8(PickProblemText(ppNoSessionBus)),
                                 QStringLiteral("Wayland hides the pointer"),
                                 QString::fromUtf8(PickWithTheHotkey),
                                 QString::fromUtf8(BindPickAdd),
                                 QString::fromUtf8(NoPicker),
                                 QString::fromUtf8(NoBusNoPicker)};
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
