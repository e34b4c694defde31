// SPDX-License-Identifier: MIT
// The main window on a real X server, driven by clicks and keys that XTest sends through the
// server, so that the focus moves between the controls as it does for the user.
#include "MainWindowFixture.h"
#include "Process.h"

#include <QLineEdit>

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
};

TEST_F(WindowOnX, CopyValueCopiesWhatIsSelectedInTheValueBox) {
    const struct {
        const char* Name;
        std::function<void(WindowOnX&)> Press;
    } ways[] = {
        {"a click on the button", [](WindowOnX& t) { t.ClickOn(t.Child<QWidget>("bbCopy")); }},
        // Back over the notation list to the button, which Space presses.
        {"Shift+Tab twice, then Space",
         [](WindowOnX&) {
             XTest({"key", "shift+Tab", "shift+Tab", "space"});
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

} // namespace
