// SPDX-License-Identifier: MIT
// The main window on the offscreen platform, reading an in-memory desktop.
#include "GUIMain.h"

#include "Glyphs.h"
#include "HistoryView.h"
#include "MainWindowFixture.h"
#include "Mnemonics.h"
#include "PickStatus.h"
#include "TestFilesQt.h"
#include "ValueEdit.h"
#include "VirtualKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <map>
#include <new>

namespace {

TEST_F(MainWindow, ControlsSitAtTheirDesignedPlaces) {
    const struct {
        const char* Name;
        QRect Geometry;
    } cases[] = {
        {"pbColor", {8, 6, 75, 54}},          {"pbZoom", {94, 6, 101, 101}},
        {"lbDraw", {206, 6, 177, 101}},       {"bbCopy", {206, 116, 130, 23}},
        {"cmbDisplayType", {8, 117, 74, 21}}, {"edCurrentColor", {94, 117, 101, 21}},
        {"bbExpand", {348, 116, 35, 23}},     {"blSplitter", {9, 149, 374, 3}},
        {"pbPickedColor", {8, 158, 75, 54}},  {"rgMixingMode", {138, 158, 245, 37}},
        {"sbRValue", {138, 204, 245, 11}},    {"sbGValue", {138, 225, 245, 11}},
        {"sbBValue", {138, 246, 245, 11}},    {"rbContrast", {8, 267, 60, 17}},
        {"rbSimilar", {8, 286, 48, 17}},      {"pbHarmonicColors", {138, 272, 245, 33}},
        {"pbGradient", {8, 318, 375, 36}},    {"lbRValue", {94, 203, 31, 13}},
    };
    // The design was drawn for a narrower font: controls may grow to fit their texts, and those
    // to their right move along, keeping the designed rows, gaps and aligned edges.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QRect g = Child<QWidget>(c.Name)->geometry();
        EXPECT_EQ(g.top(), c.Geometry.top()) << c.Name;
        EXPECT_EQ(g.height(), c.Geometry.height()) << c.Name;
        EXPECT_GE(g.left(), c.Geometry.left()) << c.Name;
        EXPECT_GE(g.width(), c.Geometry.width()) << c.Name;
    }
    const auto geometry = [this](const char* name) { return Child<QWidget>(name)->geometry(); };
    const struct {
        const char *Left, *Right;
        int Gap;
    } gaps[] = {{"pbColor", "pbZoom", 11},  {"cmbDisplayType", "edCurrentColor", 12},
                {"pbZoom", "lbDraw", 11},   {"edCurrentColor", "bbCopy", 11},
                {"bbCopy", "bbExpand", 12}, {"pbPickedColor", "lbRValue", 11}};
    for (const auto& g : gaps)
        EXPECT_GE(geometry(g.Right).left() - geometry(g.Left).right() - 1, g.Gap)
            << g.Left << " to " << g.Right;
    for (const char* name : {"pbColor", "cmbDisplayType", "pbPickedColor", "pbGradient"})
        EXPECT_EQ(geometry(name).left(), 8) << name;
    const int right = geometry("pbGradient").right();
    for (const char* name : {"lbDraw", "bbExpand", "rgMixingMode", "sbRValue", "pbHarmonicColors"})
        EXPECT_EQ(geometry(name).right(), right) << name;
    EXPECT_EQ(geometry("blSplitter").right(), right);
    EXPECT_EQ(Child<QWidget>("pnClient")->width(), right + 1 + 9) << "the designed right margin";
    EXPECT_GE(Child<QWidget>("pnClient")->width(), 392);
    EXPECT_EQ(Window->windowTitle(), "Huespotter ");
}

// A long notation widens the value box under the magnifier, which keeps its size: the history
// keeps its designed gap to the magnifier and takes the room, rather than standing apart.
TEST_F(MainWindow, TheHistoryStaysBesideTheMagnifierWhenTheValueBoxWidens) {
    auto* types = Child<QComboBox>("cmbDisplayType");
    for (const int type : {int(dtHTML), int(dtCssLCh), int(dtCssOKLCH), int(dtCssName)}) {
        SCOPED_TRACE(type);
        types->setCurrentIndex(type);
        const QRect zoom = Child<QWidget>("pbZoom")->geometry();
        const QRect history = Child<QWidget>("lbDraw")->geometry();
        EXPECT_EQ(history.left() - zoom.right() - 1, 11);
        EXPECT_EQ(history.right(), Child<QWidget>("bbExpand")->geometry().right());
    }
}

TEST_F(MainWindow, MenusHoldEveryActionInItsGroup) {
    QStringList titles;
    for (QAction* menu : Window->menuBar()->actions())
        titles << WithoutMnemonic(menu->text());
    EXPECT_EQ(titles, QStringList({"Options", "Tools", "Colour List", "Help"}));

    const auto captions = [](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << WithoutMnemonic(action->text());
        return texts;
    };
    EXPECT_EQ(
        captions(Child<QMenu>("mmiOptions")),
        QStringList({"Zoom", "Colour Sample Area", "Hotkeys", "Stay on Top", "Show # in HTML code",
                     "Keep History Between Sessions", "Language", "Colour Vision"}));
    EXPECT_EQ(captions(Child<QMenu>("mmiVision")),
              QStringList({"Normal Vision", "Protanopia", "Deuteranopia", "Tritanopia",
                           "Achromatopsia", "", "Severity"}));
    EXPECT_EQ(captions(Child<QMenu>("mmiSeverity")),
              QStringList({"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"}));
    EXPECT_EQ(captions(Child<QMenu>("mmiZoom")), QStringList({"3x", "9x", "15x", "Disable"}));
    EXPECT_EQ(captions(Child<QMenu>("mmiColorWheels")),
              QStringList({"RGB", "RYB", "Number of Colours"}));
    EXPECT_EQ(captions(Child<QMenu>("mmiNumberOfColours")), QStringList({"6", "18", "36", "54"}));
    EXPECT_EQ(captions(Child<QMenu>("mmiColorList")),
              QStringList({"Open", "Save As...", "Clear All", "Undo"}));
    EXPECT_EQ(captions(Child<QMenu>("pmColorOperations")),
              QStringList({"Copy to Clipboard", "Comment Colour", "Delete Colour"}));

    // Choosing one member of a check group unchecks the others.
    Action("acZoom15x")->trigger();
    EXPECT_TRUE(Action("acZoom15x")->isChecked());
    EXPECT_FALSE(Action("acZoom3x")->isChecked());
    Action("acColorPickingArea5Px")->trigger();
    EXPECT_FALSE(Action("acColorPickingArea1Px")->isChecked());
    Action("acVisionDeutan")->trigger();
    EXPECT_FALSE(Action("acVisionNormal")->isChecked());
    Action("acSeverity40")->trigger();
    EXPECT_FALSE(Action("acSeverity100")->isChecked());
    EXPECT_TRUE(Action("acVisionDeutan")->isChecked()) << "a severity leaves the deficiency";
    EXPECT_EQ(Action("acNumberOfColors18")->property("tag").toInt(), 18);
    EXPECT_EQ(Action("acCopy")->property("category").toString(), "Color Operations");
}

TEST_F(MainWindow, TheTickSamplesOnlyWhenThePointerMoves) {
    // One read of the screen serves the swatch and the magnifier.
    const auto reads = [this] { return Sampler->GetColorCalls + Sampler->CopyToCanvasCalls; };
    // Resting at the start position: nothing read, the design captions stay.
    Window->TimerTimer();
    const int atRest = reads();
    EXPECT_EQ(Sampler->GetColorCalls, 0);
    EXPECT_EQ(Child<QLabel>("lbPosition")->text(), "Position");
    EXPECT_EQ(Child<QLabel>("lbColor")->text(), "Color");
    EXPECT_EQ(Window->GetCurrentColor(), 0u);

    MovePointer(-3, 7);
    EXPECT_EQ(reads(), atRest + 1);
    EXPECT_EQ(Child<QLabel>("lbPosition")->text(), "[-3, 7]");
    EXPECT_EQ(Window->GetCurrentColor(), DesktopPixel(-3, 7));
    EXPECT_EQ(Child<QLabel>("lbColor")->text(), "#251B40") << "red 37, green 27, blue 64";

    // A change of the screen under a resting pointer shows only after a move.
    SetPixel(-3, 7, 0x0000FF);
    Window->TimerTimer();
    EXPECT_EQ(reads(), atRest + 1);
    EXPECT_EQ(Window->GetCurrentColor(), DesktopPixel(-3, 7));

    Window->showMinimized();
    MovePointer(5, 5);
    EXPECT_EQ(reads(), atRest + 1) << "a minimised window samples nothing";
}

TEST_F(MainWindow, TheSampleAreaDecidesTheRead) {
    SetPixel(10, 10, 0xFFFFFF);
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y)
            if (x != 10 || y != 10) SetPixel(x, y, 0);
    Action("acColorPickingArea3Px")->trigger();
    MovePointer(10, 10);
    EXPECT_EQ(Window->GetCurrentColor(), 0x1C1C1Cu) << "eight black and one white average to 28";

    // With no area checked the colour reads as black without touching the screen.
    Action("acColorPickingArea3Px")->actionGroup()->setExclusive(false);
    Action("acColorPickingArea3Px")->setChecked(false);
    const int reads = Sampler->GetColorCalls;
    MovePointer(20, 20);
    EXPECT_EQ(Sampler->GetColorCalls, reads);
    EXPECT_EQ(Window->GetCurrentColor(), 0u);
}

TEST_F(MainWindow, SwatchShowsTheColourAndTheAreaLabel) {
    SetPixel(30, 30, 0x00FF00);
    MovePointer(30, 30);
    QImage swatch = Grab("pbColor");
    EXPECT_EQ(swatch.pixel(0, 0), 0xFF000000) << "black frame";
    EXPECT_EQ(swatch.pixel(74, 53), 0xFF000000);
    EXPECT_EQ(swatch.pixel(37, 27), 0xFF00FF00) << "no label for one pixel";

    Action("acColorPickingArea5Px")->trigger();
    Window->repaint();
    swatch = Grab("pbColor");
    int darkPixels = 0;
    for (int y = 1; y < 53; ++y)
        for (int x = 1; x < 74; ++x)
            darkPixels += qGreen(swatch.pixel(x, y)) < 128;
    EXPECT_GT(darkPixels, 20) << "the black label \"5x5 Avg\" is drawn on the swatch";
}

TEST_F(MainWindow, MagnifierGeometryForEveryZoomAndArea) {
    const struct {
        const char* Zoom;
        const char* Area;
        int BlockSize; // box pixels per screen pixel at the centre
        QRect Frame;   // silver outline, right and bottom exclusive as drawn; empty: none
    } cases[] = {
        {"acZoom3x", "acColorPickingArea3Px", 3, {45, 45, 11, 11}},
        {"acZoom3x", "acColorPickingArea5Px", 3, {42, 42, 17, 17}},
        {"acZoom9x", "acColorPickingArea3Px", 9, {36, 36, 29, 29}},
        {"acZoom9x", "acColorPickingArea5Px", 9, {27, 27, 47, 47}},
        {"acZoom15x", "acColorPickingArea3Px", 14, {28, 28, 45, 45}},
        {"acZoom15x", "acColorPickingArea5Px", 14, {14, 14, 73, 73}},
        {"acZoom9x", "acColorPickingArea1Px", 9, {}},
    };
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        const std::string row = std::string(c.Zoom) + " " + c.Area;
        Action(c.Zoom)->trigger();
        Action(c.Area)->trigger();
        MovePointer(60, 40);
        MovePointer(50, 30);
        const QImage zoom = Grab("pbZoom");
        ASSERT_EQ(zoom.size(), QSize(101, 101));
        EXPECT_EQ(zoom.pixel(0, 0), 0xFF000000) << row;
        EXPECT_EQ(zoom.pixel(100, 100), 0xFF000000) << row;
        // The crosshair runs along row 50 and column 50 from 1 to 99.
        for (const int i : {1, 20, 99}) {
            EXPECT_EQ(zoom.pixel(i, 50), Red) << row << " row at " << i;
            EXPECT_EQ(zoom.pixel(50, i), Red) << row << " column at " << i;
        }
        if (!c.Frame.isEmpty()) {
            const QRect f = c.Frame;
            for (const QPoint corner : {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight()})
                EXPECT_EQ(zoom.pixel(corner), Silver) << row << " frame corner " << corner.x();
        } else {
            int silver = 0;
            for (int y = 0; y < 101; ++y)
                for (int x = 0; x < 101; ++x)
                    silver += zoom.pixel(x, y) == Silver;
            EXPECT_EQ(silver, 0) << row;
        }
        // The pixel under the pointer fills the centre block; the one to its left sits beside it.
        EXPECT_EQ(zoom.pixel(49, 49), ToQRgb(DesktopPixel(50, 30))) << row;
        EXPECT_EQ(zoom.pixel(49 - c.BlockSize, 49), ToQRgb(DesktopPixel(49, 30))) << row;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Zoom) + " " + c.Area);
        checkRow(c);
    }
}

TEST_F(MainWindow, ZoomDisabledLeavesAnEmptyFramedSquare) {
    Action("acZoomDisable")->trigger();
    Action("acColorPickingArea3Px")->trigger();
    const int copies = Sampler->CopyToCanvasCalls;
    MovePointer(50, 30);
    const QImage zoom = Grab("pbZoom");
    const QRgb face = Window->palette().color(QPalette::Button).rgb();
    EXPECT_EQ(zoom.pixel(0, 50), 0xFF000000);
    for (const QPoint p : {QPoint(50, 50), QPoint(1, 50), QPoint(45, 45)})
        EXPECT_EQ(zoom.pixel(p), face) << p.x() << "," << p.y();
    EXPECT_EQ(Sampler->CopyToCanvasCalls, copies);
}

TEST_F(MainWindow, DisplayTypesShowHashAndCopy) {
    Window->SetPickedColor(0xFF901E, false);
    auto* edit = Child<QLineEdit>("edCurrentColor");
    auto* types = Child<QComboBox>("cmbDisplayType");
    EXPECT_EQ(types->count(), DisplayTypeCount);
    EXPECT_EQ(edit->text(), "#1E90FF");

    const struct {
        int Index;
        const char* Text;
    } cases[] = {{1, "30, 144, 255"},       {4, "210\u00B0 88% 100%"},
                 {8, "88 44 0 0"},          {dtOKLCH, "0.65201 0.19012 253.21\u00B0"},
                 {dtCssName, "dodgerblue"}, {0, "#1E90FF"}};
    for (const auto& c : cases) {
        types->setCurrentIndex(c.Index);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.Text)) << c.Index;
    }
    Action("acShowHash")->trigger();
    EXPECT_EQ(edit->text(), "1E90FF");
    EXPECT_TRUE(edit->hasSelectedText()) << "the refresh selects the whole text";

    edit->deselect();
    QTest::mouseClick(Child<QPushButton>("bbCopy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1E90FF");
    EXPECT_EQ(edit->selectedText(), "1E90FF");

    edit->setSelection(2, 2);
    QTest::mouseClick(Child<QPushButton>("bbCopy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "90");
}

TEST(CopyValueGlyph, IsASmallArrowPointingLeft) {
    const QIcon icon = CopyValueGlyph();
    ASSERT_FALSE(icon.isNull());
    const QImage glyph = icon.pixmap(icon.availableSizes().value(0)).toImage();
    ASSERT_EQ(glyph.size(), QSize(9, 7));
    const auto columnHeight = [&glyph](int x) {
        int opaque = 0;
        for (int y = 0; y < glyph.height(); ++y)
            opaque += qAlpha(glyph.pixel(x, y)) > 0;
        return opaque;
    };
    std::vector<int> heights;
    for (int x = 0; x < glyph.width(); ++x)
        heights.push_back(columnHeight(x));
    EXPECT_EQ(heights, (std::vector<int>{1, 3, 5, 7, 3, 3, 3, 3, 3}))
        << "the tip of the head in the leftmost column, the shaft to its right";
}

TEST_F(MainWindow, TheHotkeyEventPicksAtTheLastPosition) {
    MovePointer(12, 34);
    SetPixel(12, 34, 0x123456);
    const TGraphicsColor before = Window->GetPickedColor();
    QCoreApplication::postEvent(Window.get(), new QEvent(TfmColorPicker::WM_PICKCOLOR));
    EXPECT_EQ(Window->GetPickedColor(), before) << "posted, not handled at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->GetPickedColor(), 0x123456u);
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({0x123456}));
    EXPECT_EQ(Child<QLineEdit>("edCurrentColor")->text(), "#563412");
}

TEST_F(MainWindow, ASystemErrorInAnyHandlerShowsTheErrorBoxAndCrossesNoQtCode) {
    Sampler->Failure = TSystemError(5, "the display went away");
    const QStringList shown{QString::fromUtf8(Sampler->Failure->what())};
    const auto waitForTheBox = [this] {
        return QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 2000);
    };
    // The tick comes first: it stops after one report, so that what follows is the handler's.
    ASSERT_TRUE(waitForTheBox()) << "the pointer's tick";
    EXPECT_EQ(Messages, shown);

    auto* valueBox = Child<QLineEdit>("edCurrentColor");
    const struct {
        const char* Name;
        std::function<void()> Run;
    } handlers[] = {
        {"the magnifier's paint at a new zoom",
         [this] {
             Action("acZoom9x")->trigger();
             Child<QWidget>("pbZoom")->repaint();
         }},
        {"the hotkey's posted pick", [this] { Sampler->HotkeyPressed(); }},
        {"Ctrl+Right in the value box",
         [valueBox] {
             valueBox->setFocus();
             QTest::keyClick(valueBox, Qt::Key_Right, Qt::ControlModifier);
         }},
        {"an action", [this] { Action("acStayOnTop")->trigger(); }},
    };
    for (const auto& handler : handlers) {
        SCOPED_TRACE(handler.Name);
        Messages.clear();
        handler.Run();
        EXPECT_TRUE(waitForTheBox()) << handler.Name;
        EXPECT_EQ(Messages, shown) << handler.Name;
    }
    Sampler->Failure.reset();
}

TEST_F(MainWindow, AHandlerThatRunsOutOfMemorySaysSoInTheUsersLanguage) {
    const struct {
        const char* Language;
        QString Shown;
    } cases[] = {
        {"English", "There is not enough memory to finish this action."},
        {"German", "Der Speicher reicht nicht aus, um diese Aktion abzuschließen."},
    };
    for (const auto& c : cases) {
        Language().SelectLanguage(c.Language);
        Messages.clear();
        Window->Guarded([] { throw std::bad_alloc(); })();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 2000)) << c.Language;
        EXPECT_EQ(Messages, QStringList{c.Shown}) << c.Language;
    }
    Language().SelectLanguage("English");
}

TEST_F(MainWindow, ActionsFollowTheHistoryWhenIdle) {
    auto* history = Child<THistoryView>("lbDraw");
    Window->UpdateActions();
    for (const char* name : {"acCopy", "acDelete", "acComment", "acSave", "acClear", "acText"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(Action("acOpen")->isEnabled());

    Window->SetPickedColor(0x0000FF, true);
    RunEventLoopUntilIdle();
    EXPECT_TRUE(Action("acSave")->isEnabled());
    EXPECT_FALSE(Action("acText")->isEnabled()) << "one colour is not enough";
    EXPECT_FALSE(Action("acCopy")->isEnabled());

    Window->SetPickedColor(0x00FF00, true);
    history->setCurrentIndex(history->model()->index(1, 0));
    Window->UpdateActions();
    EXPECT_TRUE(Action("acText")->isEnabled());
    EXPECT_TRUE(Action("acCopy")->isEnabled());
}

TEST_F(MainWindow, MessagesWaitUntilTheWindowIsShown) {
    auto sampler = std::make_unique<TTestSampler>(TRect{0, 0, 10, 10});
    TfmColorPicker window(std::move(sampler), Location());
    window.ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
    QStringList shown;
    window.MessageHandler = [&shown](const QString& text, TfmColorPicker::TMessageKind) {
        shown << text;
    };
    window.ShowMessage("notice", TfmColorPicker::mkInformation);
    EXPECT_TRUE(shown.isEmpty());
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList({"notice"}));
}

// Where the pointer cannot be followed, the desktop tells the window what it lacks for picking.
class WindowWithoutPointer : public MainWindow {
public:
    void SetUp() override {
        PointerHidden = true;
        MainWindow::SetUp();
    }

    // A start of the window again, with the settings the last one left.
    void Restart() {
        Window.reset();
        Messages.clear();
        auto sampler = std::make_unique<TTestSampler>(TRect{0, 0, 10, 10});
        sampler->HidesPointer = true;
        OpenWindow(std::move(sampler), Location());
    }

    void Tell(TPickProblem problem) {
        Sampler->NotifyWindow->ShowPickProblem(problem);
        QCoreApplication::processEvents();
    }

    QString Status() { return Child<QLabel>("lbPickStatus")->text(); }
};

QString ProblemMessage(TPickProblem problem) {
    return QString::fromUtf8(PickProblemText(problem));
}

const QString BindPickAdd =
    KeepCommandTogether(QStringLiteral("No hotkey: bind pick\u00a0--add to a key"));

TEST_F(WindowWithoutPointer, TheLineKeepsTheGravestLackAndTheAdviceToBindComesOnceForGood) {
    EXPECT_FALSE(Child<QLabel>("lbPosition")->isVisible());
    EXPECT_FALSE(Child<QLabel>("lbColor")->isVisible());
    EXPECT_EQ(Status(), "Pick with the hotkey");
    Tell(ppNoGlobalShortcuts);
    EXPECT_EQ(Status(), BindPickAdd);
    Tell(ppNoScreenPicker);
    Tell(ppNoGlobalShortcuts);
    EXPECT_EQ(Status(), "No colour picker on this desktop");
    EXPECT_EQ(Messages,
              (QStringList{ProblemMessage(ppNoGlobalShortcuts), ProblemMessage(ppNoScreenPicker)}));

    Restart();
    Tell(ppNoGlobalShortcuts);
    EXPECT_EQ(Status(), BindPickAdd);
    Tell(ppNoSessionBus);
    EXPECT_EQ(Status(), "No session bus: no colour picker");
    EXPECT_EQ(Messages, QStringList{ProblemMessage(ppNoSessionBus)});
}

TEST_F(WindowWithoutPointer, WithTheHotkeySetToNoneTheLineAdvisesAKeyForPickAdd) {
    Window.reset();
    QFile settings(Home.filePath(QStringLiteral("Huespotter/Huespotter.cfg")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(settings.readAll());
    settings.close();
    const QRegularExpression storedHotkey(QStringLiteral("\\nHotkey=\\d+"));
    ASSERT_TRUE(text.contains(storedHotkey));
    text.replace(storedHotkey, QStringLiteral("\nHotkey=0"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(text.toUtf8());
    settings.close();

    Restart();
    EXPECT_EQ(Status(), BindPickAdd);
    Window->ExecDialog = [](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
        return int(QDialog::Accepted);
    };
    Window->findChild<QAction*>("acHotkeys")->trigger();
    EXPECT_EQ(Window->GetHotkey(), 0x6050);
    EXPECT_EQ(Status(), "Pick with the hotkey");
    Tell(ppNoScreenPicker);
    EXPECT_EQ(Status(), "No colour picker on this desktop");
}

TEST_F(MainWindow, WithoutAStoredLanguageTheDialogOpensOnceAtStart) {
    RunEventLoopUntilIdle();
    ASSERT_EQ(ListedLanguages.size(), 1u);
    EXPECT_EQ(PreselectedLanguages.front(), DefaultLanguageName());
    const QStringList& names = ListedLanguages.front();
    EXPECT_EQ(names.size(), 30);
    EXPECT_EQ(names.front(), "Afrikaans");
    EXPECT_EQ(names.mid(4, 3),
              QStringList({"Chinese (Simplified)", "Chinese (Traditional)", "Croatian"}));
    EXPECT_EQ(names.back(), "Turkish");
}

TEST_F(MainWindow, ChoosingALanguageRetranslatesTheWindowAtOnce) {
    RunEventLoopUntilIdle();
    const auto captionOf = [this](const char* name) -> QString {
        if (auto* menu = Window->findChild<QMenu*>(name)) return WithoutMnemonic(menu->title());
        if (auto* action = Window->findChild<QAction*>(name))
            return WithoutMnemonic(action->text());
        return WithoutMnemonic(Window->findChild<QAbstractButton*>(name)->text());
    };
    const char* translated[] = {"mmiHelp",
                                "acHelp",
                                "mmiColorList",
                                "acSave",
                                "mmiTools",
                                "mmiNumberOfColours",
                                "mmiOptions",
                                "mmiZoom",
                                "acZoomDisable",
                                "mmiColorPickingArea",
                                "acColorPickingArea1Px",
                                "acHotkeys",
                                "acStayOnTop",
                                "bbCopy",
                                "rbContrast",
                                "acDelete",
                                "acComment"};
    const char* fixed[] = {"acLanguage", "acZoom3x", "acRGBWheel", "acNumberOfColors6"};
    std::map<std::string, QString> english;
    for (const char* name : translated)
        english[name] = captionOf(name);
    for (const char* name : fixed)
        english[name] = captionOf(name);
    EXPECT_EQ(english["rbContrast"], "Contrasting") << "the catalogue decides the English wording";
    EXPECT_EQ(english["acColorPickingArea1Px"], "1 Pixel (Precise)");
    const QString englishHint = Child<QWidget>("bbExpand")->toolTip();

    ChooseLanguage = "Thai";
    Action("acLanguage")->trigger();
    EXPECT_EQ(PreselectedLanguages.back(), "English");
    EXPECT_EQ(Language().LanguageName(), "Thai");
    for (const char* name : translated) {
        // Every one of these English texts is its own catalogue key.
        EXPECT_NE(captionOf(name), english[name]) << name;
        EXPECT_EQ(captionOf(name), Language().Translate(english[name])) << name;
    }
    for (const char* name : fixed)
        EXPECT_EQ(captionOf(name), english[name]) << name;
    EXPECT_NE(Child<QWidget>("bbExpand")->toolTip(), englishHint);
    EXPECT_EQ(Child<QComboBox>("cmbDisplayType")->itemText(4), "HSB/HSV");

    // Opening again shows the new language selected; closing without OK changes nothing.
    ChooseLanguage.clear();
    Action("acLanguage")->trigger();
    EXPECT_EQ(PreselectedLanguages.back(), "Thai");
    EXPECT_EQ(ListedLanguages.back(), ListedLanguages.front());
    EXPECT_EQ(Language().LanguageName(), "Thai");
    EXPECT_EQ(Window->layoutDirection(), Qt::LeftToRight);

    ChooseLanguage = "Arabic";
    Action("acLanguage")->trigger();
    EXPECT_EQ(Window->layoutDirection(), Qt::RightToLeft);
    Language().SelectLanguage("English");
}

// Qt has no translation of its own for these: its buttons take the catalogue's words.
TEST_F(MainWindow, QtsButtonsSpeakTheLanguageWhereQtHasNoTranslation) {
    const char* languages[] = {"Afrikaans",          "Greek",   "Norwegian", "Romanian",
                               "Serbian (Cyrillic)", "Swedish", "Thai"};
    QStringList seen;
    SeeDialog = [&seen](QDialog& dialog) {
        dialog.show(); // the comment dialog makes its buttons when it is first shown
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (qobject_cast<const QDialogButtonBox*>(button->parentWidget()))
                seen << button->text();
        dialog.hide();
    };
    Window->SetPickedColor(0x123456, true);
    auto* list = Child<QAbstractItemView>("lbDraw");
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        Language().SelectLanguage(language);
        Window->ApplyLanguage();
        ASSERT_NE(Language().Translate("Cancel"), "Cancel");
        const struct {
            const char* Name;
            std::function<void()> Open;
            QStringList Keys; // of the catalogue's words on its buttons
        } dialogs[] = {
            {"the close question",
             [this] {
                 Window->AskToClose = nullptr;
                 EXPECT_FALSE(Window->close()) << "cancelled";
             },
             {"OK", "Cancel"}},
            {"the comment dialog",
             [this, list] {
                 list->setCurrentIndex(list->model()->index(0, 0));
                 Action("acComment")->trigger();
             },
             {"OK", "Cancel"}},
            {"the file dialog", [this] { Action("acOpen")->trigger(); }, {"Open", "Cancel"}},
            {"the save dialog", [this] { Action("acSave")->trigger(); }, {"Save", "Cancel"}},
        };
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.Name);
            seen.clear();
            d.Open();
            seen.sort();
            QStringList expected;
            for (const QString& key : d.Keys)
                expected << Language().Translate(key);
            expected.sort();
            EXPECT_EQ(seen, expected) << d.Name;
        }
    }
    SeeDialog = nullptr;
    Language().SelectLanguage("English");
}

// The language applied to the window, and Qt's own translation for the locale into the
// translator; none for no locale.
bool ApplyLanguageWithQt(TfmColorPicker& window, const char* language, const char* locale,
                         QTranslator& qt) {
    Language().SelectLanguage(language);
    window.ApplyLanguage();
    return !locale ||
           qt.load(QLocale(QString::fromLatin1(locale)), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// The file dialog's labels, tooltips and columns: the catalogue's words where Qt has no
// translation, Qt's own where it has one.
TEST_F(MainWindow, FileDialogSpeaksTheLanguageWhereQtHasNoTranslation) {
    struct TWord {
        const char* Context;
        const char* Source;
        const char* Key;
    };
    // A label's text, or a tool button's tooltip.
    enum TShown { Label, ToolTip };
    const struct {
        const char* Widget;
        TShown Shown;
        TWord Word;
    } texts[] = {
        {"lookInLabel", Label, {"QFileDialog", "Look in:", "Look in:"}},
        {"fileNameLabel", Label, {"QFileDialog", "File &name:", "File name:"}},
        {"fileTypeLabel", Label, {"QFileDialog", "Files of type:", "Files of type:"}},
        {"backButton", ToolTip, {"QFileDialog", "Back", "Back"}},
        {"forwardButton", ToolTip, {"QFileDialog", "Forward", "Forward"}},
        {"toParentButton", ToolTip, {"QFileDialog", "Parent Directory", "Parent Directory"}},
        {"newFolderButton", ToolTip, {"QFileDialog", "Create New Folder", "Create New Folder"}},
        {"listModeButton", ToolTip, {"QFileDialog", "List View", "List View"}},
        {"detailModeButton", ToolTip, {"QFileDialog", "Detail View", "Detail View"}},
    };
    const auto seen = [](const QFileDialog& d, const char* widget, TShown shown) {
        return shown == Label ? d.findChild<QLabel*>(widget)->text()
                              : d.findChild<QWidget*>(widget)->toolTip();
    };
    const auto column = [](const QFileDialog& d, int i) {
        return d.findChild<QTreeView*>("treeView")
            ->model()
            ->headerData(i, Qt::Horizontal)
            .toString();
    };
    const TWord columns[] = {{"QFileSystemModel", "Name", "Name"},
                             {"QFileSystemModel", "Size", "Size"},
                             {"QFileSystemModel", "Type", "Type"},
                             {"QFileSystemModel", "Date Modified", "Date Modified"}};
    const struct {
        const char* Language;
        const char* QtLocale; // of Qt's own translation, or none
    } languages[] = {{"Afrikaans", nullptr},
                     {"Greek", nullptr},
                     {"Norwegian", nullptr},
                     {"Romanian", nullptr},
                     {"Serbian (Cyrillic)", nullptr},
                     {"Swedish", nullptr},
                     {"Thai", nullptr},
                     {"German", "de"}};
    Window->SetPickedColor(0x123456, true); // so that Save As is enabled
    for (const auto& language : languages) {
        SCOPED_TRACE(language.Language);
        QTranslator qt;
        ASSERT_TRUE(ApplyLanguageWithQt(*Window, language.Language, language.QtLocale, qt));
        const auto expected = [&](const TWord& word) {
            return language.QtLocale ? qt.translate(word.Context, word.Source)
                                     : Language().Translate(QString::fromLatin1(word.Key));
        };
        for (const char* action : {"acOpen", "acSave"}) {
            SCOPED_TRACE(action);
            bool opened = false;
            SeeDialog = [&](QDialog& dialog) {
                const auto* files = qobject_cast<QFileDialog*>(&dialog);
                if (!files) return;
                opened = true;
                for (const auto& text : texts) {
                    EXPECT_NE(expected(text.Word), QString::fromLatin1(text.Word.Source))
                        << text.Widget;
                    EXPECT_EQ(seen(*files, text.Widget, text.Shown), expected(text.Word))
                        << text.Widget;
                }
                for (int i = 0; i < int(std::size(columns)); ++i)
                    EXPECT_EQ(column(*files, i), expected(columns[i])) << columns[i].Source;
            };
            Action(action)->trigger();
            EXPECT_TRUE(opened);
        }
    }
    SeeDialog = nullptr;
    Language().SelectLanguage("English");
}

// The save dialog's question over an existing file and its context menu, in the catalogue's
// words where Qt has no translation, in Qt's own where it has one.
TEST_F(MainWindow, FileDialogQuestionAndMenuSpeakTheLanguage) {
    const char* const sources[] = {"&Rename", "&Delete", "Show &hidden files", "&New Folder"};
    const char* const actions[] = {"qt_rename_action", "qt_delete_action", "qt_show_hidden_action",
                                   "qt_new_folder_action"};
    const char* const overwrite = "%1 already exists.\nDo you want to replace it?";
    const struct {
        const char* Language;
        const char* QtLocale; // of Qt's own translation, or none
        QString Question;
        QStringList Buttons, Menu; // when Qt has none
    } languages[] = {
        {"Swedish",
         nullptr,
         "a.gpl finns redan.\nVill du ersätta den?",
         {"Ja", "Nej"},
         {"Byt namn", "Ta bort", "Visa dolda filer", "Ny mapp"}},
        {"Thai",
         nullptr,
         "a.gpl มีอยู่แล้ว\nต้องการแทนที่หรือไม่",
         {"ใช่", "ไม่ใช่"},
         {"เปลี่ยนชื่อ", "ลบ", "แสดงไฟล์ที่ซ่อนอยู่", "โฟลเดอร์ใหม่"}},
        {"German", "de", {}, {}, {}},
    };
    const QString existing = Home.filePath(QStringLiteral("a.gpl"));
    WriteBytes(existing, "GIMP Palette\n");
    Window->SetPickedColor(0x123456, true); // so that Save As is enabled
    for (const auto& language : languages) {
        SCOPED_TRACE(language.Language);
        QTranslator qt;
        ASSERT_TRUE(ApplyLanguageWithQt(*Window, language.Language, language.QtLocale, qt));
        const auto qtWords = [&](const char* context, const char* source) {
            return qt.translate(context, source).remove(u'&');
        };
        QString question;
        QStringList buttons, menu;
        SeeDialog = [&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files) return;
            for (const char* action : actions)
                menu << files->findChild<QAction*>(action)->text().remove(u'&');
            // The question is modal: read it and say No from within its own loop.
            QTimer::singleShot(0, files, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                question = box->text();
                for (QAbstractButton* button : box->buttons())
                    buttons << button->text().remove(u'&');
                box->button(QMessageBox::No)->click();
            });
            files->selectFile(existing);
            static_cast<QDialog*>(files)->accept(); // QFileDialog hides its override
        };
        Action("acSave")->trigger();
        buttons.sort();
        if (language.QtLocale) {
            EXPECT_EQ(question, qt.translate("QFileDialog", overwrite).arg("a.gpl"));
            QStringList expected = {qtWords("QPlatformTheme", "&Yes"),
                                    qtWords("QPlatformTheme", "&No")};
            expected.sort();
            EXPECT_EQ(buttons, expected);
            for (std::size_t i = 0; i < std::size(sources); ++i)
                EXPECT_EQ(menu.value(int(i)), qtWords("QFileDialog", sources[i])) << sources[i];
        } else {
            QStringList expected = language.Buttons;
            expected.sort();
            EXPECT_EQ(question, language.Question);
            EXPECT_EQ(buttons, expected);
            EXPECT_EQ(menu, language.Menu);
        }
        EXPECT_EQ(ReadBytes(existing), "GIMP Palette\n") << "No keeps the file";
    }
    SeeDialog = nullptr;
    Language().SelectLanguage("English");
}

// The room the line edit gives its text: inside its frame and margins, less the cursor's pixel.
int TextRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    return edit->style()
               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
               .marginsRemoved(edit->textMargins())
               .width() -
           5;
}

TEST_F(MainWindow, TheHotkeyHintShowsTheWholeCombinationAndTheWindowFollowsItsLength) {
    auto* edit = Child<QLineEdit>("edCurrentColor");
    const int altXWidth = Window->width();
    const struct {
        const char* Language;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Hint;
    } cases[] = {
        {"Spanish", Qt::Key_X, Qt::ControlModifier | Qt::AltModifier,
         "Teclas de acceso rápido: Ctrl+Alt+X"},
        {"English", Qt::Key_F12,
         Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier,
         "Hotkeys: Shift+Ctrl+Meta+Alt+F12"},
        {"Greek", Qt::Key_PageDown,
         Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        Language().SelectLanguage(c.Language);
        Window->ApplyLanguage();
        SetHotkey(c.Key, c.Modifiers);
        const QString hint = Language().Translate("Hotkeys") + ": " +
                             QString::fromStdString(HotkeyText(Window->GetHotkey()));
        if (c.Hint) {
            EXPECT_EQ(hint, QString::fromUtf8(c.Hint));
        }
        EXPECT_EQ(edit->text(), hint);
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(hint), TextRoom(edit)) << "shown whole";

        Language().SelectLanguage("English");
        Window->ApplyLanguage();
        SetHotkey(Qt::Key_X, Qt::AltModifier);
        EXPECT_EQ(edit->text(), "Hotkeys: Alt+X");
        QCoreApplication::processEvents();
        EXPECT_EQ(Window->width(), altXWidth) << "the window shrinks back for the short hint";
    }

    // Typing stops at 30 characters; the long hint can still be shortened.
    SetHotkey(Qt::Key_F12,
              Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "Hotkeys: Shift+Ctrl+Meta+Alt+F1");
    edit->selectAll();
    QTest::keyClicks(edit, QString(40, QLatin1Char('1')));
    EXPECT_EQ(edit->text(), QString(TValueEdit::MaxTypedLength, QLatin1Char('1')));
}

} // namespace
