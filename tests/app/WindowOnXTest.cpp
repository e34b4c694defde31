// SPDX-License-Identifier: MIT
// The main window on a real X server, driven by clicks and keys that XTest sends through the
// server, so that the focus moves between the controls as it does for the user.
#include "MainWindowFixture.h"
#include "Process.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// The main window of the offscreen suites, made the active window of the X server.
class WindowOnX : public MainWindow {
public: // the case tables reach the fixture from lambdas
    void SetUp() override {
        MainWindow::SetUp();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    // Runs xdotool, which sends its clicks and keys through XTest as the user's devices do.
    static void XTest(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"/usr/bin/xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        const TProcessResult r = RunProcess(argv);
        ASSERT_EQ(r.Status, 0) << r.Err;
    }

    void ClickOn(QWidget* control, QPoint at) {
        const QPoint p = control->mapToGlobal(at);
        XTest({"mousemove", std::to_string(p.x()), std::to_string(p.y()), "click", "1"});
    }

    void ClickOn(QWidget* control) { ClickOn(control, control->rect().center()); }

    /** Presses the keys one after another; true once the named control has the focus. */
    bool FocusReaches(const std::vector<std::string>& keys, const QString& name) {
        std::vector<std::string> args{"key"};
        args.insert(args.end(), keys.begin(), keys.end());
        XTest(args);
        return QTest::qWaitFor(
            [&] {
                const QWidget* focused = QApplication::focusWidget();
                return focused && focused->objectName() == name;
            },
            5000);
    }

    static QString FocusName() {
        const QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QStringLiteral("nothing");
    }

    void FocusValueBox() {
        auto* edit = Child<QLineEdit>("edCurrentColor");
        ClickOn(edit);
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 5000));
    }

    void SetFolded(bool folded) {
        if (Window->IsCollapsed() != folded) Window->bbExpandClick();
    }
};

TEST_F(WindowOnX, FoldedTheKeysReachOnlyTheControlsThatShow) {
    SetFolded(true);
    Window->SetPickedColor(0xFF901E, false); // R 30, G 144, B 255
    FocusValueBox();
    for (const char* next : {"bbCopy", "bbExpand", "lbDraw", "cmbDisplayType", "edCurrentColor"})
        EXPECT_TRUE(FocusReaches({"Tab"}, next)) << next << ", not " << FocusName().toStdString();
    // Where the hidden mixer took the keys, the third Tab reached it and Left changed it
    // unseen. The last Tab shows that the keys before it have arrived.
    EXPECT_TRUE(FocusReaches({"Tab", "Tab", "Tab", "Left", "Left", "Left", "Left", "Left", "Tab"},
                             "cmbDisplayType"))
        << FocusName().toStdString();
    SetFolded(false);
    EXPECT_EQ(Child<QScrollBar>("sbRValue")->value(), 30);
    EXPECT_EQ(Window->GetPickedColor(), 0xFF901Eu);
}

TEST_F(WindowOnX, TabLandsOnTheCheckedButtonOfEachGroup) {
    SetFolded(false);
    const struct {
        const char* Name;
        int Mode;
        const char *ModeButton, *HarmonyButton;
    } cases[] = {
        {"RGB, contrasting", mmRGB, "rbMixRGB", "rbContrast"},
        {"HSV, similar", mmHSV, "rbMixHSV", "rbSimilar"},
        {"HSL, contrasting", mmHSL, "rbMixHSL", "rbContrast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // As the settings file sets them when the window opens.
        Window->SetMixingMode(c.Mode);
        Child<QRadioButton>(c.HarmonyButton)->setChecked(true);
        FocusValueBox();
        // Over Copy Value and the unfold button, as the window shows them.
        EXPECT_TRUE(FocusReaches({"Tab", "Tab", "Tab"}, c.ModeButton)) << FocusName().toStdString();
        // Space and the four Tabs after it, over the sliders.
        EXPECT_TRUE(FocusReaches({"space", "Tab", "Tab", "Tab", "Tab"}, c.HarmonyButton))
            << FocusName().toStdString();
        EXPECT_EQ(Window->GetMixingMode(), c.Mode) << "Space keeps the mode";
        EXPECT_TRUE(
            FocusReaches({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"}, c.ModeButton))
            << "back into the group, not " << FocusName().toStdString();
        EXPECT_TRUE(FocusReaches({"shift+Tab"}, "bbExpand")) << "out of the group";
        EXPECT_TRUE(FocusReaches({"Tab", "Tab"}, "sbRValue")) << "through the group";
    }
}

TEST_F(WindowOnX, CtrlZInTheValueBoxUndoesItsTypingNotTheHistory) {
    Window->SetPickedColor(0x0000FF, true);
    Action("acClear")->trigger();
    Window->UpdateActions();
    ASSERT_TRUE(Action("acUndo")->isEnabled());
    auto* edit = Child<QLineEdit>("edCurrentColor");
    const QString shown = edit->text();
    FocusValueBox();
    XTest({"key", "End", "BackSpace", "BackSpace"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->text() != shown; }, 5000));
    XTest({"key", "ctrl+z"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == shown; }, 5000))
        << "the typing is undone";
    EXPECT_TRUE(Window->HistoryColors().empty()) << "the Clear All stays";
    Window->UpdateActions();
    EXPECT_TRUE(Action("acUndo")->isEnabled());
}

TEST_F(WindowOnX, CopyValueCopiesWhatIsSelectedInTheValueBox) {
    const struct {
        const char* Name;
        std::function<void(WindowOnX&)> Press;
    } ways[] = {
        {"a click on the button", [](WindowOnX& t) { t.ClickOn(t.Child<QWidget>("bbCopy")); }},
        // On to the button beside the box, which Space presses.
        {"Tab, then Space",
         [](WindowOnX&) {
             XTest({"key", "Tab", "space"});
         }},
    };
    auto* edit = Child<QLineEdit>("edCurrentColor");
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& way) {
        Window->SetPickedColor(0xFF901E, false);
        ASSERT_EQ(edit->text(), "#1E90FF");

        // "FF" at the end, selected with the keys after a click into the box.
        ClickOn(edit, {4, edit->height() / 2});
        XTest({"key", "End", "shift+Left", "shift+Left"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->selectedText() == "FF"; }, 5000))
            << way.Name;
        clipboard->clear();
        way.Press(*this);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !clipboard->text().isEmpty(); }, 5000))
            << way.Name;
        EXPECT_EQ(clipboard->text(), "FF") << way.Name;
        EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>("bbCopy")) << way.Name;
        EXPECT_EQ(edit->selectedText(), "FF") << way.Name << ": the selection stays";

        // Nothing selected: the whole value, which is then selected. (The click lands away from
        // the last one in the box, so that the two make no double click.)
        ClickOn(edit, {edit->width() - 4, edit->height() / 2});
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000)) << way.Name;
        ASSERT_FALSE(edit->hasSelectedText()) << way.Name;
        clipboard->clear();
        way.Press(*this);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !clipboard->text().isEmpty(); }, 5000))
            << way.Name;
        EXPECT_EQ(clipboard->text(), "#1E90FF") << way.Name;
        EXPECT_EQ(edit->selectedText(), "#1E90FF") << way.Name;
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        checkRow(way);
    }
}

TEST_F(WindowOnX, TheWindowShrinksBackForAShorterHotkeyHint) {
    const auto serverWidth = [this] {
        const TProcessResult r =
            RunProcess({"/usr/bin/xdotool", "getwindowgeometry", std::to_string(Window->winId())});
        const auto at = r.Out.find("Geometry: ");
        return at == std::string::npos ? -1 : std::stoi(r.Out.substr(at + 10));
    };
    // Both the X server and the window itself, which hears of its size from the server.
    const auto widthIs = [&](const std::function<bool(int)>& fits) {
        return QTest::qWaitFor([&] { return fits(serverWidth()) && fits(Window->width()); }, 5000);
    };
    const int shortWidth = serverWidth();
    ASSERT_EQ(Window->width(), shortWidth);
    SetHotkey(Qt::Key_F12,
              Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    EXPECT_TRUE(widthIs([&](int width) { return width > shortWidth; })) << "grown";
    SetHotkey(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(widthIs([&](int width) { return width == shortWidth; }))
        << serverWidth() << " and " << Window->width() << " against " << shortWidth;
}

} // namespace
