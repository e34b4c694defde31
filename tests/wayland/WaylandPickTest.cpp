// SPDX-License-Identifier: MIT
// Picking in a real Wayland session: headless sway, the desktop portal over a real session bus,
// a window of a known colour under the pixel that the portal's picker reads. Run by session.sh.
#include "GUIHotkey.h"
#include "GUILang.h"
#include "GUIMain.h"
#include "GUISelectLanguage.h"
#include "OSWayland.h"
#include "OSX11.h"
#include "PickStatus.h"
#include "Process.h"
#include "SingleInstance.h"
#include "TestWindow.h"
#include "Xvfb.h"

#include <QAction>
#include <QComboBox>
#include <QDBusConnection>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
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
    return KeepCommandTogether(Language().Translate(QString::fromUtf8(english)));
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
        EXPECT_TRUE(Instance.Claim());
        QObject::connect(&Instance, &TSingleInstance::PickRequested, &window,
                         &TfmColorPicker::PickAsHotkey);
    }

private:
    TSingleInstance Instance;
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

    // A start of the window with the settings of the last in the folder, if there was one.
    void OpenWindow(const QString& home = {}) {
        TSamplerChoice choice = CreateColorSampler();
        ASSERT_FALSE(choice.Sampler->FollowsPointer()) << "not a Wayland session";
        // The language question of a first start is answered as if cancelled.
        Window = ShowWindow(std::move(choice.Sampler),
                            TSettingsLocation{QCoreApplication::applicationFilePath(),
                                              {},
                                              home.isEmpty() ? Home.path() : home,
                                              nullptr,
                                              {}},
                            Messages);
    }

    QString Status() const { return Window->findChild<QLabel*>("lbPickStatus")->text(); }

    // Options > Hotkeys, with Shift+Ctrl+P pressed in its dialog.
    void ChooseShiftCtrlP() {
        Window->ExecDialog = [](QDialog& dialog) {
            auto* hotkey = dynamic_cast<TfmHotKey*>(&dialog);
            if (!hotkey) return int(QDialog::Rejected);
            QTest::keyClick(&dialog, Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
            EXPECT_EQ(hotkey->GetHotkey(), hkShift | hkCtrl | 'P');
            return int(QDialog::Accepted);
        };
        Window->findChild<QAction*>("acHotkeys")->trigger();
    }
    QString ValueBox() const { return Window->findChild<QLineEdit*>("edCurrentColor")->text(); }
    // The value box's hint, with the combination the desktop bound.
    static QString HotkeyHint(const QString& combination) {
        return Language().Translate(QStringLiteral("Hotkeys")) + QStringLiteral(": ") + combination;
    }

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
    // The swatch shows the pick, as it cannot follow the pointer.
    QWidget* swatch = Window->findChild<QWidget*>("pbColor");
    const QImage drawn = swatch->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.rect().center()), QColor(200, 50, 100));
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
    EXPECT_EQ(ValueBox(), HotkeyHint({})) << "the value box names no hotkey either";
    // Nor after another combination is chosen: the desktop binds none.
    ChooseShiftCtrlP();
    EXPECT_EQ(ValueBox(), HotkeyHint({}));
    ASSERT_TRUE(WaitForStatus(BindPickAdd)) << Status().toStdString();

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

// The call of a method of the program's component in KDE's shortcut service.
const QStringList KdeComponent{
    "call", "--session", "-d", "org.kde.kglobalaccel", "-o", "/component/huespotter", "-m"};

bool WaitUntilKdeRegistersTheShortcut() {
    return QTest::qWaitFor(
        [&] {
            const auto names =
                RunHelper("gdbus", KdeComponent +
                                       QStringList{"org.kde.kglobalaccel.Component.shortcutNames"});
            return names && names->contains("'pick'");
        },
        WaitMs);
}

TEST_F(KdeShortcuts, TheShortcutRegistersAndActivatingItPicks) {
    ASSERT_TRUE(WaitUntilKdeRegistersTheShortcut());
    ASSERT_TRUE(RunHelper("gdbus", KdeComponent +
                                       QStringList{"org.kde.kglobalaccel.Component.invokeShortcut",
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
    THeldPicker() : Marker(qEnvironmentVariable("HUESPOTTER_HOLD_PICK")) {
        EXPECT_FALSE(Marker.fileName().isEmpty()) << "not started by session.sh";
        EXPECT_TRUE(Marker.open(QIODevice::WriteOnly));
        Marker.close();
    }
    ~THeldPicker() { End(); }

    /** Waits until the portal has started the picker. */
    bool WaitUntilOpen() {
        return QTest::qWaitFor(
            [&] {
                if (!Marker.open(QIODevice::ReadOnly)) return false;
                Pid = Marker.readAll().trimmed().toInt();
                Marker.close();
                return Pid > 0;
            },
            WaitMs);
    }

    /** Ends the picker as a user would who leaves it; later pickers answer at once. */
    void End() {
        Marker.remove();
        if (Pid <= 0) return;
        kill(Pid, SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(); }, WaitMs));
        Pid = 0;
    }

private:
    // One that ended but was not yet reaped counts as ended.
    bool Running() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(Pid));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
    }

    QFile Marker;
    pid_t Pid = 0;
};

// The bus's own monitor of the calls of some methods to the portal and its requests.
class TBusMonitor {
public:
    /** Each method as interface and member. */
    explicit TBusMonitor(const std::vector<std::pair<QString, QString>>& methods) {
        QStringList arguments{QStringLiteral("--session")};
        for (const auto& [interface, member] : methods)
            arguments << QStringLiteral("type='method_call',interface='%1',member='%2'")
                             .arg(interface, member);
        Monitor.start(QStringLiteral("dbus-monitor"), arguments);
        // It listens once it has given up the name it had as an ordinary client.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Read().contains("member=NameLost"); }, WaitMs));
    }
    ~TBusMonitor() {
        Monitor.terminate();
        Monitor.waitForFinished(WaitMs);
    }
    TBusMonitor(const TBusMonitor&) = delete;
    TBusMonitor& operator=(const TBusMonitor&) = delete;

    /** How often the method was called so far. */
    qsizetype Calls(const QString& interface, const QString& member) {
        return Read().count(QStringLiteral("interface=%1; member=%2\n").arg(interface, member));
    }

protected:
    const QString& Read() {
        Output += QString::fromLocal8Bit(Monitor.readAllStandardOutput());
        return Output;
    }

private:
    QProcess Monitor;
    QString Output;
};

// Which picks the portal is asked for and which requests their callers close.
class TPortalMonitor : public TBusMonitor {
public:
    TPortalMonitor()
        : TBusMonitor(
              {{QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("PickColor")},
               {QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")}}) {}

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

// The first start asks for the language: what the desktop lacks is said after it, in the
// language chosen, and only then counts as said.
TEST_F(WlrPortal, TheBindAdviceFollowsTheStartLanguageInThatLanguage) {
    Window.reset();
    Messages.clear();
    const QTemporaryDir firstStart;
    OpenWindow(firstStart.path());
    bool asked = false;
    Window->ExecDialog = [&](QDialog& dialog) {
        auto* question = dynamic_cast<TfmSelectLanguage*>(&dialog);
        if (!question) return int(QDialog::Rejected);
        asked = true;
        // The desktop answers while the question is open.
        EXPECT_TRUE(WaitForStatus(BindPickAdd)) << Status().toStdString();
        EXPECT_EQ(Messages, QStringList()) << "the advice came over the question";
        question->LanguageList()->setCurrentIndex(question->LanguageList()->findText("German"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, WaitMs));
    EXPECT_TRUE(asked);
    EXPECT_EQ(Language().LanguageName(), QStringLiteral("German"));
    EXPECT_EQ(Messages, QStringList{ProblemText(ppNoGlobalShortcuts)});
    EXPECT_NE(Messages.value(0).indexOf(QStringLiteral("Tastenkürzel")), -1)
        << Messages.value(0).toStdString();
    Language().SelectLanguage(QStringLiteral("English"));
}

// A short bound for a pick nobody answers, but longer than a call that the portal holds while
// its picker is busy was once waited for (10 s).
constexpr const char* LongerPickTimeoutMs = "20000";
// Longer than that call's old bound, shorter than the pick's.
constexpr int BusyPortalMs = 12000;

TProcessResult Finished(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(WaitMs * 3));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// pick from a terminal, bounded as RunHuespotter bounds it, in the background.
// timeoutMs bounds the wait for the picker; none: the two minutes a user has.
void StartPick(QProcess& process, const char* timeoutMs = nullptr) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (timeoutMs)
        environment.insert(PickTimeoutVariable, timeoutMs);
    else
        environment.remove(PickTimeoutVariable);
    process.setProcessEnvironment(environment);
    process.start("/usr/bin/timeout",
                  {"60", QStringLiteral(HUESPOTTER_BINARY), "pick", "--to", "rgb"});
    EXPECT_TRUE(process.waitForStarted(WaitMs));
}

class WlrBusy : public WaylandPick {
public:
    void SetUp() override {
        qputenv(PickTimeoutVariable, LongerPickTimeoutMs);
        WaylandPick::SetUp();
    }
    void TearDown() override { qunsetenv(PickTimeoutVariable); }
};

// The portal answers the second call only once the first picker ends, which may be long after.
TEST_F(WlrBusy, APickWhileAPickerIsOpenWaitsForItsOwnAnswer) {
    THeldPicker picker;
    QProcess first, second;
    StartPick(first);
    ASSERT_TRUE(picker.WaitUntilOpen());
    StartPick(second);
    QTest::qWait(BusyPortalMs);
    EXPECT_EQ(second.state(), QProcess::Running) << second.readAllStandardError().toStdString();
    picker.End();

    const TProcessResult firstResult = Finished(first);
    EXPECT_EQ(firstResult.Status, 1) << firstResult.Err;
    const TProcessResult secondResult = Finished(second);
    EXPECT_EQ(secondResult.Status, 0) << secondResult.Err;
    EXPECT_EQ(secondResult.Out, "200, 50, 100\n");
}

// Both give up while the one picker is open: the second before the portal took its call.
TEST_F(WlrBusy, EveryPickGivenUpIsClosedAnsweredOrNot) {
    TPortalMonitor monitor;
    THeldPicker picker;
    QProcess first, second;
    StartPick(first, LongerPickTimeoutMs);
    ASSERT_TRUE(picker.WaitUntilOpen());
    StartPick(second, LongerPickTimeoutMs);
    const std::string timedOut = "huespotter: the pick timed out without a click; the desktop's "
                                 "picker was asked to close\n";
    for (QProcess* pick : {&first, &second}) {
        const TProcessResult result = Finished(*pick);
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, timedOut);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor.PicksClosed(); }, WaitMs));
}

// The hotkey pressed again while a given-up picker is still on the screen: that pick waits for
// the portal, which is no missing picker, and brings its colour once the picker is left.
TEST_F(WlrBusy, TheHotkeyWhileAGivenUpPickerIsOpenPicksOnceItEnds) {
    TPortalMonitor monitor;
    THeldPicker picker;
    ASSERT_TRUE(WaitForStatus(BindPickAdd)) << Status().toStdString();
    const QStringList messagesBefore = Messages;
    Window->PickAsHotkey();
    ASSERT_TRUE(picker.WaitUntilOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.PicksClosed(); }, WaitMs * 2));

    Window->PickAsHotkey();
    QTest::qWait(BusyPortalMs);
    picker.End();
    ASSERT_TRUE(WaitForHistory(1)) << Status().toStdString();
    EXPECT_EQ(Window->HistoryColors(), THistoryColors{ShownColor});
    EXPECT_EQ(Messages, messagesBefore);
    EXPECT_EQ(Status(), StatusText(BindPickAdd));
}

TEST(Unreachable, PickSaysThatThePickerCouldNotBeReached) {
    const TProcessResult result = RunHuespotter({"pick"});
    EXPECT_EQ(result.Status, 1) << "124: it waited";
    EXPECT_EQ(result.Err, "huespotter: the desktop's picker ended without a colour, or could not "
                          "be reached\n");
}

// Sets environment variables for one scope; an empty optional unsets one.
class TEnvironment {
public:
    using TValues = std::vector<std::pair<const char*, std::optional<std::string>>>;
    explicit TEnvironment(const TValues& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            Saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Set(name, value);
        }
    }
    ~TEnvironment() {
        for (const auto& [name, value] : Saved)
            Set(name, value);
    }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    TValues Saved;
};

enum class TPlatform { None, Wayland, X11 };

TPlatform PlatformOf(const TSamplerChoice& choice) {
    if (dynamic_cast<const TColorSamplerWayland*>(choice.Sampler.get())) return TPlatform::Wayland;
    if (dynamic_cast<const TColorSamplerX11*>(choice.Sampler.get())) return TPlatform::X11;
    return TPlatform::None;
}

const std::string StaleWaylandDisplay = "wayland-gone";

// The window and the sampler on one platform, by what answers: the live compositor whatever the
// session type says or the platform named for Qt; else the X display. Each row holds for every
// session type and every platform named.
TEST(WlrPlatform, TheWindowAndTheSamplerGoWhereADisplayAnswers) {
    const TXvfb server("200x100x24");
    const std::string live = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    ASSERT_FALSE(live.empty()) << "not started by session.sh";
    const std::optional<std::string> unset;
    const struct {
        const char* Name;
        std::optional<std::string> WaylandDisplay, Display;
        TPlatform Platform;
        const char* WindowPlatform;
    } cases[] = {
        {"live compositor with an X display", live, server.Display(), TPlatform::Wayland,
         "wayland;xcb"},
        {"live compositor alone", live, unset, TPlatform::Wayland, "wayland;xcb"},
        {"stale Wayland display beside an X display", StaleWaylandDisplay, server.Display(),
         TPlatform::X11, "xcb"},
        {"stale Wayland display alone", StaleWaylandDisplay, unset, TPlatform::None, ""},
        {"X display alone", unset, server.Display(), TPlatform::X11, "xcb"},
        {"no display", unset, unset, TPlatform::None, ""},
    };
    const std::optional<std::string> sessionTypes[] = {"tty", "x11", "wayland", unset};
    const std::optional<std::string> namedPlatforms[] = {unset, "xcb", "wayland", "wayland;xcb"};
    for (const auto& c : cases)
        for (const auto& sessionType : sessionTypes)
            for (const auto& named : namedPlatforms) {
                SCOPED_TRACE(std::string(c.Name) + ", session type " +
                             sessionType.value_or("unset") + ", QT_QPA_PLATFORM " +
                             named.value_or("unset"));
                const TEnvironment environment({{"WAYLAND_DISPLAY", c.WaylandDisplay},
                                                {"DISPLAY", c.Display},
                                                {"XDG_SESSION_TYPE", sessionType},
                                                {"QT_QPA_PLATFORM", named}});
                const TSamplerChoice choice = CreateColorSampler();
                EXPECT_EQ(PlatformOf(choice), c.Platform);
                EXPECT_EQ(choice.WindowPlatform, c.WindowPlatform);
            }
}

TEST(WlrPlatform, APlatformThatDrawsOffTheDesktopStaysAsNamed) {
    const TEnvironment environment(TEnvironment::TValues{{"QT_QPA_PLATFORM", "offscreen"}});
    const TSamplerChoice choice = CreateColorSampler();
    EXPECT_EQ(PlatformOf(choice), TPlatform::Wayland);
    EXPECT_EQ(choice.WindowPlatform, "");
}

// The session's environment, with XWayland's display beside the compositor as sway gives it.
std::vector<std::string> BesideXWayland(std::vector<std::string> environment) {
    const QString xwayland = qEnvironmentVariable("HUESPOTTER_XWAYLAND_DISPLAY");
    EXPECT_FALSE(xwayland.isEmpty()) << "not started by session.sh";
    environment.push_back("DISPLAY=" + xwayland.toStdString());
    return environment;
}

using WlrXWayland = WaylandPick;

// sway started from a console says tty; the README's XWayland recipe says x11 and names xcb.
// Through XWayland the root window cannot be read: the pick goes through the portal.
TEST_F(WlrXWayland, PickBesideXWaylandGoesThroughThePortal) {
    const struct {
        const char* Name;
        std::vector<std::string> Environment;
    } cases[] = {
        {"sway from a console", {"XDG_SESSION_TYPE=tty"}},
        {"the XWayland recipe", {"QT_QPA_PLATFORM=xcb", "XDG_SESSION_TYPE=x11"}},
        {"no session type", {"XDG_SESSION_TYPE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TProcessResult result =
            RunHuespotter({"pick", "--to", "rgb"}, BesideXWayland(c.Environment));
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(result.Out, "200, 50, 100\n");
    }
}

// The compositor's view of the program's windows: each one's shell (xdg_shell or xwayland).
QStringList ShellsOfWindows(qint64 pid) {
    const std::optional<QString> tree = RunHelper("swaymsg", {"-r", "-t", "get_tree"});
    if (!tree) return {};
    QStringList shells;
    std::function<void(const QJsonObject&)> visit = [&](const QJsonObject& node) {
        if (node.value("pid").toInteger() == pid) shells << node.value("shell").toString();
        for (const char* children : {"nodes", "floating_nodes"})
            for (const QJsonValue child : node.value(children).toArray())
                visit(child.toObject());
    };
    visit(QJsonDocument::fromJson(tree->toUtf8()).object());
    return shells;
}

// The recipe's window runs on the compositor too, beside the sampler, without an error box.
TEST_F(WlrXWayland, TheRecipesWindowIsAWaylandWindow) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_SESSION_TYPE", "x11");
    environment.insert("DISPLAY", qEnvironmentVariable("HUESPOTTER_XWAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(HUESPOTTER_BINARY), QStringList());
    ASSERT_TRUE(program.waitForStarted(WaitMs));
    QStringList shells;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !(shells = ShellsOfWindows(program.processId())).isEmpty(); }, WaitMs));
    EXPECT_EQ(shells.count(QStringLiteral("xdg_shell")), shells.size())
        << shells.join(' ').toStdString();
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(WaitMs));
}

// An X session with a WAYLAND_DISPLAY left from elsewhere: the window runs on X, and the user
// sees no warning of the toolkit about the display it does not use.
TEST(WlrPlatform, AStaleWaylandDisplayBesideAnXDisplayGivesNoWarnings) {
    const TXvfb server("320x240x24");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("WAYLAND_DISPLAY", QString::fromStdString(StaleWaylandDisplay));
    environment.insert("DISPLAY", QString::fromStdString(server.Display()));
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("XDG_SESSION_TYPE");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(HUESPOTTER_BINARY), QStringList());
    ASSERT_TRUE(program.waitForStarted(WaitMs));
    const QStringList search{"search", "--onlyvisible", "--name", "^Huespotter $"};
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QProcess xdotool;
            QProcessEnvironment onServer = QProcessEnvironment::systemEnvironment();
            onServer.insert("DISPLAY", QString::fromStdString(server.Display()));
            xdotool.setProcessEnvironment(onServer);
            xdotool.start("xdotool", search);
            return xdotool.waitForFinished(WaitMs) && xdotool.exitCode() == 0;
        },
        WaitMs));
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(WaitMs));
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_LE(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.isEmpty() || err.startsWith("huespotter: ")) << err.toStdString();
}

using KdeRebind = WaylandPick;

// The hotkey changed in its dialog is asked of the portal again, and the window shows what the
// desktop then reports as bound, rather than what was wished for.
// KDE 5.27 keeps the trigger it first registered for the program (Alt+X): that is what the
// window shows then, not the combination wished for.
TEST_F(KdeRebind, AChangedHotkeyIsBoundAgainAndTheDesktopsTriggerShown) {
    ASSERT_TRUE(WaitUntilKdeRegistersTheShortcut());
    const QString shortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
    TBusMonitor binds({{shortcuts, QStringLiteral("BindShortcuts")}});
    ChooseShiftCtrlP();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return binds.Calls(shortcuts, QStringLiteral("BindShortcuts")) == 1; }, WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ValueBox() == HotkeyHint("Alt+X"); }, WaitMs))
        << ValueBox().toStdString();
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

// The lines that the status line's text takes at a width, each as [start, end) in the text.
std::vector<std::pair<int, int>> LinesAt(const QLabel& label, int width) {
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<std::pair<int, int>> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textStart() + line.textLength());
    }
    layout.endLayout();
    return lines;
}

// In every language and at every width, "pick --add" stays on one line, and the marks that keep
// it together take no room.
TEST(PickTexts, PickAddStaysOnOneLineInEveryLanguage) {
    TPickStatus status(nullptr);
    const QString plain = QStringLiteral("pick\u00a0--add");
    const QFontMetricsF metrics(status.font());
    for (const QString& language : Language().ReadSections()) {
        SCOPED_TRACE(language.toStdString());
        Language().SelectLanguage(language);
        status.Show(ppNoGlobalShortcuts);
        const QString text = status.text();
        const qsizetype pick = text.indexOf(QStringLiteral("pick"));
        const qsizetype add = text.indexOf(QStringLiteral("add"), pick);
        ASSERT_TRUE(pick >= 0 && add > pick) << text.toStdString();
        const QString command = text.mid(pick, add + 3 - pick);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(command), metrics.horizontalAdvance(plain));
        for (int width = 20; width <= 400; ++width) {
            const auto lines = LinesAt(status, width);
            const bool together = std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
                return line.first <= pick && add + 3 <= line.second;
            });
            if (!together) {
                ADD_FAILURE() << "broken at width " << width << ": " << text.toStdString();
                break;
            }
        }
    }
    Language().SelectLanguage(QStringLiteral("English"));
}

// A pick that brings a colour proves the picker and the bus there; a lack of shortcuts stays.
TEST(PickTexts, TheStatusLineRecoversOnceAPickSucceeds) {
    const struct {
        const char* Name;
        std::vector<TPickProblem> Reported;
        const char* After;
    } cases[] = {
        {"no picker said", {ppNoScreenPicker}, PickWithTheHotkey},
        {"no bus said", {ppNoSessionBus}, PickWithTheHotkey},
        {"no shortcuts, then no picker", {ppNoGlobalShortcuts, ppNoScreenPicker}, BindPickAdd},
        {"no picker, then no shortcuts", {ppNoScreenPicker, ppNoGlobalShortcuts}, BindPickAdd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPickStatus status(nullptr);
        status.Show(std::nullopt);
        for (const TPickProblem problem : c.Reported)
            status.Report(problem);
        EXPECT_NE(status.text(), StatusText(c.After));
        status.PickSucceeded();
        EXPECT_EQ(status.text(), StatusText(c.After));
    }
}

} // namespace

#include "WaylandPickTest.moc"
