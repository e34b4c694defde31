// SPDX-License-Identifier: MIT
// The history in the real window: picking, the list's commands, colour list files.
#include "ColorText.h"
#include "GUIFontSample.h"
#include "HistoryView.h"
#include "MainWindowFixture.h"
#include "TestColor.h"
#include "TestFilesQt.h"
#include "TypedValueTable.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Drives a real main window and checks what its colour history does on picks, list commands, and
// opening and saving of colour files. A test puts colours in through the edit box or Pick, runs a
// gesture or menu action, then reads the history, the row texts, the picked colour or the bytes of
// a saved file. Dialogs are answered by a callback that must be set before the action that opens
// them, and error texts are read from Messages. The history lists the newest pick first, while
// comments live in a separate map keyed by colour, so tests often have to reset both. Enabled
// states are refreshed by UpdateActions, which a test calls before it relies on them.
class History : public MainWindow {
public: // the case tables reach the fixture from lambdas
    THistoryView* List() { return Child<THistoryView>("lbDraw"); }
    QLineEdit* Edit() { return Child<QLineEdit>("edCurrentColor"); }

    // Enters a value as the user does: selecting all first makes the new text replace the old, and
    // Return hands it to the window. A value that is refused leaves its text in the box, so the
    // next call must overwrite it.
    void Type(const QString& text) {
        Edit()->setFocus();
        Edit()->selectAll();
        QTest::keyClicks(Edit(), text);
        QTest::keyClick(Edit(), Qt::Key_Return);
    }

    // Passing true also adds the colour to the front of the history, even when it is there
    // already; passing false, as one test below does, changes only the picked colour.
    void Pick(TGraphicsColor color) { Window->SetPickedColor(color, true); }

    QStringList RowTexts() {
        QStringList texts;
        for (const TGraphicsColor c : Window->HistoryColors())
            texts << Window->HistoryRowText(c);
        return texts;
    }

    // Row 0 is the newest pick. The row must exist by now, because an index outside the model is
    // invalid and would select nothing.
    void Select(int row) { List()->setCurrentIndex(List()->model()->index(row, 0)); }

    // Triggers the action as the menu does: with its state as the idle-time update left it.
    void Run(const char* action) {
        // A disabled QAction ignores trigger(), so a state left over from before the last change
        // could swallow the command or let through one the menu would refuse.
        Window->UpdateActions();
        Action(action)->trigger();
    }

    // Answers the next file dialog with a path and, for saving, a filter index.
    void AnswerFileDialog(const QString& path, int filter = 0) {
        // The path and filter are captured by value because the dialog opens only later, when the
        // arguments of this call are gone. The reference cast throws if some other kind of dialog
        // turns up.
        AnswerOtherDialog = [this, path, filter](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            SeenFilters = files.nameFilters();
            // The suffix is read before a filter is selected, so it is the one the dialog opened
            // with and not one that follows the choice.
            SeenSuffix = files.defaultSuffix();
            // The filter number counts from 0 in the order the dialog lists them; value() gives an
            // empty string for a number past the end instead of failing.
            files.selectNameFilter(files.nameFilters().value(filter));
            files.selectFile(path);
            return int(QDialog::Accepted);
        };
    }

    // Each test gets its own fixture and so its own folder, which QTemporaryDir removes with its
    // contents at the end.
    QTemporaryDir Folder;
    QStringList SeenFilters;
    QString SeenSuffix;
};

TEST_F(History, ATypedCssColourSaysWhatReadingItChanged) {
    // Returns the tool tip of the first visible action inside the edit box, or an empty string
    // when none is visible, so "no sign" can be compared like any other text.
    const auto sign = [this] {
        for (QAction* action : Edit()->actions())
            if (action->isVisible()) {
                EXPECT_FALSE(action->icon().isNull()) << "a sign without its icon";
                return action->toolTip();
            }
        return QString();
    };
    const QString clipped =
        "The colour lies outside sRGB: it was clipped to the nearest sRGB colour.";
    const QString alpha = "The transparency (alpha) is ignored.";
    const struct {
        const char* Typed;
        TGraphicsColor Picked;
        // Both remarks can apply at once: the oklab case is out of range and has an alpha, and
        // then the clipping comes first, followed by a blank and the alpha remark.
        QString Sign; // empty: none shown
    } cases[] = {
        {"lab(50 200 0)", RGB(255, 0, 133), clipped},
        {"rgb(30 144 255 / 0.5)", RGB(30, 144, 255), alpha},
        {"oklab(0.5 0.4 0.4 / 10%)", RGB(255, 0, 0), clipped + " " + alpha},
        {"DodgerBlue", RGB(30, 144, 255), ""},
        {"1e90ff", RGB(30, 144, 255), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Type(QString::fromUtf8(c.Typed));
        EXPECT_EQ(Window->GetPickedColor(), c.Picked);
        // The typed notation is not kept: after a successful entry the box is rewritten in the
        // chosen one, so "DodgerBlue" and "1e90ff" end up as the same text.
        EXPECT_EQ(Edit()->text().toStdString(), FormatColorValue(c.Picked, dtHTML, {}));
        EXPECT_EQ(sign(), c.Sign);
    }
    // The last case of the table leaves no sign, so one is brought up again before checking that a
    // pick removes it.
    Type("lab(50 200 0)");
    Pick(RGB(1, 2, 3));
    EXPECT_EQ(sign(), "") << "the next pick takes the sign away";
}

TEST_F(History, TheTypedValueTableThroughTheEditBox) {
    // HSL (255) shows that the three numbers are red, green and blue whatever the notation.
    Child<QComboBox>("cmbDisplayType")->setCurrentIndex(dtHSL255);
    for (const auto& c : TypedValueTable) {
        SCOPED_TRACE(c.Typed);
        // Size and picked colour are noted before typing, since a refused value must leave both
        // exactly as they were after the rows already run.
        const std::size_t before = Window->HistoryColors().size();
        const TGraphicsColor picked = Window->GetPickedColor();
        Type(QString::fromUtf8(c.Typed));
        // An entry of the table without a colour stands for text that must be refused. A colour
        // that is taken always adds one row at the front, also when it repeats an earlier one.
        if (c.Picked) {
            EXPECT_EQ(Window->GetPickedColor(), *c.Picked) << c.Typed;
            EXPECT_EQ(Window->HistoryColors().size(), before + 1) << c.Typed;
            EXPECT_EQ(Window->HistoryColors().front(), *c.Picked) << c.Typed;
        } else {
            EXPECT_EQ(Window->GetPickedColor(), picked) << c.Typed;
            EXPECT_EQ(Window->HistoryColors().size(), before) << c.Typed;
            EXPECT_EQ(Edit()->text(), QString::fromUtf8(c.Typed)) << "the text stays as typed";
        }
    }
    // A value taken shows in the box in the chosen notation.
    Type(QStringLiteral("1e90ff"));
    // These are HSL numbers on a scale to 255, not the typed channels 30, 144, 255: the hue is
    // 209.6 degrees of 360, which gives 148, and the lightness is (30 + 255) / 2 = 142.5, shown as
    // 142.
    EXPECT_EQ(Edit()->text(), "148, 254, 142");
}

TEST_F(History, DuplicatesShareTheirCommentWhichOutlivesTheEntries) {
    Pick(RGB(255, 128, 0));
    Pick(RGB(0, 0, 255));
    Pick(RGB(255, 128, 0));
    EXPECT_EQ(Window->HistoryColors(),
              THistoryColors({RGB(255, 128, 0), RGB(0, 0, 255), RGB(255, 128, 0)}));

    // Row 2 is the older of the two orange entries. Commenting it must change row 0 as well,
    // because the comment belongs to the colour and not to the row.
    Select(2);
    AnswerOtherDialog = [](QDialog& dialog) {
        auto& input = dynamic_cast<QInputDialog&>(dialog);
        EXPECT_EQ(input.windowTitle(), "Comment Colour");
        EXPECT_EQ(input.labelText(), "");
        input.setTextValue("  logo ");
        return int(QDialog::Accepted);
    };
    Action("acComment")->trigger();
    // The row is the value, one blank and the comment as entered. With the two leading blanks of
    // the comment that makes three, and the trailing blank stays too.
    EXPECT_EQ(RowTexts(), QStringList({"#FF8000   logo ", "#0000FF", "#FF8000   logo "}));

    // Clearing empties the list but not the comments map, which is why the same colour gets its
    // comment back when it is picked again.
    Action("acClear")->trigger();
    EXPECT_TRUE(Window->HistoryColors().empty());
    Pick(RGB(255, 128, 0));
    EXPECT_EQ(RowTexts(), QStringList({"#FF8000   logo "}))
        << "an old comment returns with its colour";

    Select(0);
    AnswerOtherDialog = [](QDialog& dialog) {
        // An empty text takes the comment away, and the row then ends with the value, without the
        // separating blank.
        dynamic_cast<QInputDialog&>(dialog).setTextValue("");
        return int(QDialog::Accepted);
    };
    Action("acComment")->trigger();
    EXPECT_EQ(RowTexts(), QStringList({"#FF8000"}));
}

TEST_F(History, ClicksAndArrowKeysPickWithoutAdding) {
    for (const TGraphicsColor c : {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)})
        Pick(c);
    List()->setFocus();
    // visualRect is in viewport coordinates, and the view takes its mouse events through the
    // viewport, so the click goes there and not to the list itself.
    const QRect second = List()->visualRect(List()->model()->index(1, 0));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Window->GetPickedColor(), RGB(2, 2, 2));
    EXPECT_EQ(Window->HistoryColors().size(), 3u);
    EXPECT_EQ(Edit()->text(), "#020202");

    // The rows are 3, 2, 1 from the top. From row 1, Down reaches the oldest colour, and two steps
    // Up reach the newest.
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(Window->GetPickedColor(), RGB(1, 1, 1));
    QTest::keyClick(List(), Qt::Key_Up);
    QTest::keyClick(List(), Qt::Key_Up);
    EXPECT_EQ(Window->GetPickedColor(), RGB(3, 3, 3));
    EXPECT_EQ(Window->HistoryColors().size(), 3u);

    // The Delete key removes the selected entry and picks nothing.
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({RGB(2, 2, 2), RGB(1, 1, 1)}));
    EXPECT_EQ(Window->GetPickedColor(), RGB(3, 3, 3));
    // clearSelection does not touch the current row, so what counts for the Delete key is that no
    // row is selected.
    List()->clearSelection();
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(Window->HistoryColors().size(), 2u) << "nothing selected, nothing deleted";
}

TEST_F(History, EverySelectionChangeOfTheUserPicksOnce) {
    for (const TGraphicsColor c : {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)})
        Pick(c); // rows 0, 1, 2: 3, 2, 1
    // The position is worked out when the gesture runs, not when the table is built, so it fits
    // the layout of that moment.
    const auto row = [](History& t, int i) {
        return t.List()->visualRect(t.List()->model()->index(i, 0)).center();
    };
    // Builds a gesture for the table: the returned function holds copies of the button and row and
    // gets the fixture only when a case runs.
    const auto click = [row](Qt::MouseButton button, int i) {
        return [row, button, i](History& t) {
            QTest::mouseClick(t.List()->viewport(), button, {}, row(t, i));
        };
    };
    const struct {
        const char* Name;
        int SelectedBefore;
        std::function<void(History&)> Gesture;
        TGraphicsColor Picked;
    } cases[] = {
        {"left click", 0, click(Qt::LeftButton, 1), RGB(2, 2, 2)},
        {"left click on the selected row", 1, click(Qt::LeftButton, 1), RGB(2, 2, 2)},
        {"right click", 0, click(Qt::RightButton, 2), RGB(1, 1, 1)},
        {"drag", 0,
         [row](History& t) {
             // The press lands on row 0, which is already selected, and the release on row 2. Only
             // the last row may be picked; a pick of row 0 on the way would show up in the
             // gradient check.
             QTest::mousePress(t.List()->viewport(), Qt::LeftButton, {}, row(t, 0));
             QTest::mouseMove(t.List()->viewport(), row(t, 2));
             QTest::mouseRelease(t.List()->viewport(), Qt::LeftButton, {}, row(t, 2));
         },
         RGB(1, 1, 1)},
        {"arrow key", 2, [](History& t) { QTest::keyClick(t.List(), Qt::Key_Up); }, RGB(2, 2, 2)},
    };
    // A colour that is in none of the rows, so it can be told apart from anything a gesture picks.
    constexpr TGraphicsColor Before = RGB(9, 9, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        List()->setFocus();
        Select(c.SelectedBefore);
        // Set after the row is selected, so that whatever selecting did to the picked colour is
        // over before the gesture starts. With false no entry is added, and the count of 3 below
        // still holds.
        Window->SetPickedColor(Before, false);
        c.Gesture(*this);
        EXPECT_EQ(Window->GetPickedColor(), c.Picked) << c.Name;
        // The pair is the new colour and the one before it. If a gesture picked twice, the second
        // pick would push Before out and leave the new colour or a row passed on the way in its
        // place.
        EXPECT_EQ(Window->GetEditor().Gradient(), (TGradientEnds{c.Picked, Before}))
            << c.Name << ": picked exactly once";
        EXPECT_EQ(Window->HistoryColors().size(), 3u) << c.Name;
    }
}

TEST_F(History, AfterADeleteNothingIsSelected) {
    const struct {
        const char* Name;
        std::function<void(History&)> Delete;
    } ways[] = {
        {"Delete key", [](History& t) { QTest::keyClick(t.List(), Qt::Key_Delete); }},
        {"Delete Colour",
         [](History& t) {
             // The refresh matters most for the second call: with nothing selected it disables the
             // action, and the trigger then does nothing.
             t.Window->UpdateActions(); // as when the user opens the menu
             t.Action("acDelete")->trigger();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        // Each way starts from the same three rows; the clear drops what the previous way left
        // behind.
        Action("acClear")->trigger();
        for (const TGraphicsColor c : {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)})
            Pick(c);
        List()->setFocus();
        Select(1);
        way.Delete(*this);
        EXPECT_EQ(Window->HistoryColors(), THistoryColors({RGB(3, 3, 3), RGB(1, 1, 1)}))
            << way.Name;
        EXPECT_TRUE(List()->selectionModel()->selectedRows().isEmpty()) << way.Name;
        Window->UpdateActions();
        EXPECT_FALSE(Action("acDelete")->isEnabled()) << way.Name;
        way.Delete(*this);
        EXPECT_EQ(Window->HistoryColors().size(), 2u)
            << way.Name << ": a second Delete removes none";
        // With no row selected after the delete, Down starts at row 0, which holds 3, 3, 3. Had
        // the list kept its old place, the key would have ended on 1, 1, 1.
        QTest::keyClick(List(), Qt::Key_Down);
        EXPECT_EQ(Window->GetPickedColor(), RGB(3, 3, 3))
            << way.Name << ": the keys start again at the top";
    }
}

TEST_F(History, ALongListScrollsToTheRowTheKeysReach) {
    // The low eight bits go into red and the rest into green, so all 1000 colours differ: 999
    // gives 231, 3, 7. A wrong row therefore shows as a wrong colour.
    for (int i = 0; i < 1000; ++i)
        Pick(RGB(i & 0xFF, i >> 8, 7));
    List()->setFocus();
    Select(0);
    QTest::keyClick(List(), Qt::Key_End);
    EXPECT_EQ(Window->GetPickedColor(), RGB(0, 0, 7)) << "the oldest pick is the last row";
    const QRect last = List()->visualRect(List()->currentIndex());
    EXPECT_TRUE(List()->viewport()->rect().contains(last)) << "scrolled into view";
    // Looking the row up from its painted position checks that the scrolled layout and the model
    // agree, not only that the current index moved.
    EXPECT_EQ(List()->indexAt(last.center()).row(), 999);
    QTest::keyClick(List(), Qt::Key_PageUp);
    EXPECT_LT(List()->currentIndex().row(), 999);
    EXPECT_EQ(Window->HistoryColors().size(), 1000u);
}

TEST_F(History, RowsPaintTheirColourWithReadableText) {
    // Each pair sits on both sides of the switch between black and white text for one channel: 255
    // and 200 for blue, 101 and 100 for green, 201 and 200 for red.
    const struct {
        TGraphicsColor Color;
        bool BlackText;
    } cases[] = {{RGB(0, 0, 255), true},  {RGB(0, 0, 200), false}, {RGB(0, 101, 0), true},
                 {RGB(0, 100, 0), false}, {RGB(201, 0, 0), true},  {RGB(200, 0, 0), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Color);
        Action("acClear")->trigger();
        Pick(c.Color);
        // A focused row has a dotted frame in its text colour, which would be counted as text
        // below.
        List()->clearFocus();
        QCoreApplication::processEvents(); // the view lays its rows out later
        const QImage row = List()->viewport()->grab().toImage().copy(0, 0, 170, 20);
        EXPECT_EQ(row.pixel(2, 10), ToQRgb(c.Color)) << "fill";
        int black = 0, white = 0;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x) {
                const QRgb p = row.pixel(x, y);
                // Antialiased glyph edges lie between the two limits and count as neither. The
                // darkest fill, 0, 0, 200, has a qGray of 200 * 5 / 32 = 31, so it stays just
                // above the limit for black.
                black += qGray(p) < 30 && p != ToQRgb(c.Color);
                white += qGray(p) > 225 && p != ToQRgb(c.Color);
            }
        // More than ten pixels of the expected ink prove that text was drawn, and none of the
        // opposite ink proves that only one text colour was used.
        EXPECT_GT(c.BlackText ? black : white, 10) << std::hex << c.Color;
        EXPECT_EQ(c.BlackText ? white : black, 0) << std::hex << c.Color;
        // The text starts 10 pixels in: the first columns hold only the fill.
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(row.pixel(x, 10), ToQRgb(c.Color)) << x;
    }
}

// The focused row keeps its exact colour inside a dotted frame in its text colour, however the
// list got the focus; without the focus the row shows no frame.
TEST_F(History, TheFocusedRowHasAFrameThatReadsOnEveryColour) {
    const TGraphicsColor colors[] = {RGB(0, 255, 0), RGB(0, 0, 0),       RGB(255, 255, 255),
                                     RGB(0, 0, 200), RGB(128, 128, 128), RGB(255, 0, 0)};
    const struct {
        const char* Name;
        std::function<void(History&)> Focus;
    } ways[] = {
        {"click",
         [](History& t) {
             QTest::mouseClick(t.List()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
         }},
        {"Shift+Tab from the notation list",
         [](History& t) {
             t.Child<QWidget>("cmbDisplayType")->setFocus();
             // The key is sent to whatever really has the focus, and the list must come directly
             // before the notation list in the tab order for this to reach it.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"arrow key",
         [](History& t) {
             t.List()->setFocus();
             // The history holds a single row here, so Down can only make row 0 current.
             QTest::keyClick(t.List(), Qt::Key_Down);
         }},
    };
    // The edge of row 0: each pixel and whether it shows the text colour.
    const auto edge = [](const QImage& row, QRgb ink) {
        std::vector<bool> inked;
        const int w = row.width(), h = row.height();
        for (int x = 0; x < w; ++x)
            for (const int y : {0, h - 1})
                inked.push_back(row.pixel(x, y) == ink);
        for (int y = 1; y < h - 1; ++y)
            for (const int x : {0, w - 1})
                inked.push_back(row.pixel(x, y) == ink);
        return inked;
    };
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](TGraphicsColor color, const auto& way) {
        const auto trace = testing::Message() << way.Name << ", row " << std::hex << color;
        Action("acClear")->trigger();
        Pick(color);
        // The focus is moved away first, so that the list has it afterwards only if the way under
        // test gave it.
        Edit()->setFocus();
        QCoreApplication::processEvents(); // the view lays its rows out later
        const QRgb fill = ToQRgb(color);
        // The expected frame colour comes from the same rule that chooses the text colour, so the
        // test follows if that rule changes.
        const QRgb ink = ToQRgb(TextColorFor(SplitColor(color)));
        way.Focus(*this);
        ASSERT_TRUE(List()->hasFocus()) << trace;
        QImage row =
            List()->viewport()->grab().toImage().copy(0, 0, List()->viewport()->width(), 20);
        // This block lies inside the frame and left of the text, which starts at pixel 10. It must
        // be the exact colour, with no tint for the selection or the focus.
        for (int y = 1; y < 19; ++y)
            for (int x = 1; x < 10; ++x)
                ASSERT_EQ(row.pixel(x, y), fill) << trace << " at " << x << ", " << y;
        const std::vector<bool> focused = edge(row, ink);
        const auto inked = std::count(focused.begin(), focused.end(), true);
        // A dotted frame inks about half of the edge. Of 376 edge pixels, 126 to 249 pass; a
        // missing frame gives 0 and a solid one 376, and both fail.
        EXPECT_GT(inked, std::ssize(focused) / 3) << trace;
        EXPECT_LT(inked, std::ssize(focused) * 2 / 3) << trace << ": dotted";

        Edit()->setFocus();
        row = List()->viewport()->grab().toImage().copy(0, 0, List()->viewport()->width(), 20);
        const std::vector<bool> unfocused = edge(row, ink);
        // The count alone says that no frame pixel is left, and the corner pixel then confirms
        // that the fill runs to the very edge of the row.
        EXPECT_EQ(std::count(unfocused.begin(), unfocused.end(), true), 0) << trace;
        EXPECT_EQ(row.pixel(0, 0), fill) << trace;
    };
    for (const TGraphicsColor color : colors)
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message() << way.Name << ", row " << std::hex << color);
            checkRow(color, way);
        }
}

TEST_F(History, CopyAndTheEnabledStates) {
    Window->UpdateActions();
    EXPECT_FALSE(Action("acSave")->isEnabled());
    Pick(RGB(255, 128, 0));
    Window->UpdateActions();
    // A pick adds a row without selecting it, so there is something to save but nothing to copy
    // yet.
    EXPECT_FALSE(Action("acCopy")->isEnabled());
    EXPECT_TRUE(Action("acSave")->isEnabled());
    Select(0);
    Window->UpdateActions();
    EXPECT_TRUE(Action("acCopy")->isEnabled());
    Child<QComboBox>("cmbDisplayType")->setCurrentIndex(dtRGB);
    // The action can be triggered directly because the refresh above enabled it, and changing the
    // notation takes neither the row nor the selection away.
    Action("acCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "255, 128, 0");
    EXPECT_EQ(RowTexts(), QStringList({"255, 128, 0"})) << "rows follow the notation";
}

// One choice of notation and "#" reaches every part that writes a value: the edit box, the row
// as the view reads it, the copy, a saved page and the text sample.
TEST_F(History, EveryPartWritesTheChosenValueFormat) {
    Pick(RGB(0, 0, 0));
    Pick(RGB(255, 128, 0));
    Window->GetComments().SetComment(RGB(255, 128, 0), "logo");
    // The same model is watched through all cases: a change of notation has to be announced by it,
    // because the view repaints on its signals.
    const QAbstractItemModel* rows = List()->model();
    // Every case has another notation than the one before it, since a combo box set to its current
    // index reports no change. The "#" setting shows only in the HTML values: RGB with it on is
    // still "255, 128, 0".
    const struct {
        const char* Name;
        int Notation;
        bool ShowHash;
        const char* Value; // of orange
        const char* Black;
    } cases[] = {
        {"RGB", dtRGB, true, "255, 128, 0", "0, 0, 0"},
        {"HTML without #", dtHTML, false, "FF8000", "000000"},
        {"HSB/HSV", dtHSV, false, "30\u00B0 100% 100%", "0\u00B0 0% 0%"},
        {"HTML with #", dtHTML, true, "#FF8000", "#000000"},
        {"CMYK", dtCMYK, true, "0 50 100 0", "0 0 0 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString value = QString::fromUtf8(c.Value);
        // A new spy for each case starts at zero. Both controls below may cause a signal, so one
        // or more is accepted.
        QSignalSpy told(rows, &QAbstractItemModel::dataChanged);
        Child<QComboBox>("cmbDisplayType")->setCurrentIndex(c.Notation);
        Action("acShowHash")->setChecked(c.ShowHash);
        EXPECT_GE(told.count(), 1) << "the view is told the rows' texts changed";
        EXPECT_EQ(rows->index(0, 0).data(Qt::DisplayRole).toString(), value + " logo");
        EXPECT_EQ(rows->index(1, 0).data(Qt::DisplayRole).toString(), QString::fromUtf8(c.Black));
        EXPECT_EQ(Edit()->text(), value);

        Select(0);
        Run("acCopy");
        // The copy is the value alone, although the selected row also shows the comment "logo".
        EXPECT_EQ(QGuiApplication::clipboard()->text(), value);

        const QString page = Folder.filePath("list.htm");
        Window->SaveColorList(page, TPaletteFormat::pfHtml);
        EXPECT_NE(ReadBytes(page).find("<td>" + std::string(c.Value) + "</td>"), std::string::npos);

        Run("acText");
        // The sample window is opened by the action and not handed to the test, so it is looked up
        // among the top-level windows. Its entry starts with a blank of its own.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* sample = qobject_cast<TfmFontSample*>(w)) {
                EXPECT_EQ(sample->findChild<QComboBox*>("cmbForeColor")->itemText(0),
                          " " + value + " logo");
                sample->close();
            }
        // Processing ordinary events outside an event loop does not carry out deferred deletions.
        // Sending them here keeps a closed sample from being found again in the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(History, SavedTextOpensToTheSameRowsAndComments) {
    Pick(RGB(0, 0, 0));
    Pick(RGB(255, 128, 0));
    Window->GetComments().SetComment(RGB(255, 128, 0), "logo");
    const QString path = Folder.filePath("list.txt");
    AnswerFileDialog(path, 0);
    Action("acSave")->trigger();
    EXPECT_EQ(SeenFilters,
              QStringList({"Colour List (*.txt)", "HTML (*.htm)", "GIMP Palette (*.gpl)",
                           "Adobe Swatch Exchange (*.ase)", "CSS (*.css)"}));
    EXPECT_EQ(SeenSuffix, "txt");
    // One line for each entry, newest first, as hex pairs for red, green and blue, ended by CR LF.
    // An entry without a comment has no blank after its value.
    EXPECT_EQ(ReadBytes(path), "FF 80 00 logo\r\n00 00 00\r\n");

    Action("acClear")->trigger();
    // The comment is removed and another colour picked, so the rows and the comment checked after
    // opening can come only from the file.
    Window->GetComments().SetComment(RGB(255, 128, 0), "");
    Pick(RGB(9, 9, 9));
    AnswerFileDialog(path);
    Action("acOpen")->trigger();
    // HTML and CSS are offered for saving but not for opening; the first filter joins the three
    // kinds that can be read.
    EXPECT_EQ(SeenFilters,
              QStringList({"Colour Lists and Palettes (*.txt *.gpl *.ase)", "Colour List (*.txt)",
                           "GIMP Palette (*.gpl)", "Adobe Swatch Exchange (*.ase)"}));
    // Opening replaces the history instead of adding to it: the 9, 9, 9 picked just before is gone
    // from the list, though it stays the picked colour.
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({RGB(255, 128, 0), RGB(0, 0, 0)}));
    EXPECT_EQ(RowTexts(), QStringList({"#FF8000 logo", "#000000"}));
    EXPECT_EQ(Window->GetPickedColor(), RGB(9, 9, 9)) << "opening picks nothing";
}

// What the comment dialog leaves, and what the list writer is given, stays one line: the saved
// file opens to exactly the rows that were shown.
TEST_F(History, ACommentWithLineBreaksSavesAndOpensAsTheOneLineThatWasShown) {
    const struct {
        const char* Name;
        QString Comment;
        bool Pasted; // into the comment dialog; otherwise straight into the comments map
        // Each control character below the blank turns into one blank, so CR LF leaves two. The
        // character 0x7F and those outside ASCII are kept.
        QString Shown;
    } cases[] = {
        {"pasted, an invalid colour after the break", "evil\r\nZZ ZZ ZZ second", true,
         "evil  ZZ ZZ ZZ second"},
        {"pasted, a valid colour after the break", "evil\n00 FF 00 invented", true,
         "evil 00 FF 00 invented"},
        {"pasted, other control characters", QString("tab\there\x01\x1F\x7F") + QChar(0xE9), true,
         QString("tab here  \x7F") + QChar(0xE9)},
        {"given to the writer", "one\rtwo\nthree\r\n", false, "one two three  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Action("acClear")->trigger();
        Pick(RGB(1, 2, 3));
        Pick(RGB(255, 128, 0));
        if (c.Pasted) {
            Select(0);
            AnswerOtherDialog = [&c](QDialog& dialog) {
                auto* edit = dialog.findChild<QLineEdit*>();
                QGuiApplication::clipboard()->setText(c.Comment);
                // Comments outlive the clear, so from the second case on the dialog opens with the
                // previous comment, which the paste has to replace.
                edit->selectAll();
                // Pasting with the keys goes through the line edit as a user's paste does; setting
                // the text through the dialog would leave that path out.
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                return int(QDialog::Accepted);
            };
            Action("acComment")->trigger();
        } else {
            Window->GetComments().SetComment(RGB(255, 128, 0), c.Comment.toStdString());
        }
        // A comment put straight into the map never passed through the dialog, so for that case
        // the saved file is the first place where it has to be one line.
        if (c.Pasted) {
            EXPECT_EQ(RowTexts().front(), "#FF8000 " + c.Shown);
        }
        const QString path = Folder.filePath("list.txt");
        Window->SaveColorList(path, TPaletteFormat::pfColorList);
        // A break left in would start a new line: "00 FF 00 invented" would come back as a third
        // colour, and "ZZ ZZ ZZ second" would make the whole file faulty.
        EXPECT_EQ(ReadBytes(path), "FF 80 00 " + c.Shown.toStdString() + "\r\n01 02 03\r\n");

        Window->LoadColorList(path);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
        EXPECT_EQ(Window->HistoryColors(), THistoryColors({RGB(255, 128, 0), RGB(1, 2, 3)}));
        // The reader trims the blanks at the end, as it does for every comment.
        EXPECT_EQ(RowTexts(), QStringList({"#FF8000 " + c.Shown.trimmed(), "#010203"}));
    }
}

TEST_F(History, ALongCommentKeepsEveryCharacterThroughTheDialog) {
    // Far more than the 32767 characters that a QLineEdit holds by default, so a dialog that kept
    // this limit would cut the comment even on a plain OK.
    const std::string comment(100000, 'c');
    const QString path = Folder.filePath("long.txt");
    WriteBytes(path, "FF 80 00 " + comment + "\r\n");
    Window->LoadColorList(path);
    Select(0);
    QString inDialog;
    AnswerOtherDialog = [&inDialog](QDialog& dialog) {
        inDialog = dynamic_cast<QInputDialog&>(dialog).textValue();
        return int(QDialog::Accepted); // OK without changing anything
    };
    Action("acComment")->trigger();
    EXPECT_EQ(inDialog.size(), qsizetype(comment.size()));
    EXPECT_EQ(Window->GetComments().GetComment(RGB(255, 128, 0)), comment);

    AnswerOtherDialog = [](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>();
        // Moves the cursor to the end without marking text, so the typed character is added and
        // does not replace a selection. The line edit must still have room for it beyond the
        // loaded length.
        edit->end(false);
        QTest::keyClicks(edit, "+");
        return int(QDialog::Accepted);
    };
    Action("acComment")->trigger();
    EXPECT_EQ(Window->GetComments().GetComment(RGB(255, 128, 0)), comment + "+")
        << "a character typed at the end of a long comment is kept";
}

TEST_F(History, TheSecondFilterSavesAPage) {
    Pick(RGB(255, 128, 0));
    Window->GetComments().SetComment(RGB(255, 128, 0), "a & <b>");
    const QString path = Folder.filePath("page.htm");
    // Filter 1 is HTML in the order the save dialog lists them.
    AnswerFileDialog(path, 1);
    Action("acSave")->trigger();
    const std::string page = ReadBytes(path);
    // The comment is escaped, "&" as "&amp;" and "<b>" as "&lt;b&gt;", so it shows as text instead
    // of becoming markup in the page.
    EXPECT_NE(page.find("<td style=\"background-color:#FF8000\"></td>\r\n<td>#FF8000</td>\r\n"
                        "<td>a &amp; &lt;b&gt;</td>\r\n"),
              std::string::npos)
        << page;
}

TEST_F(History, ATypedExtensionChoosesTheFormatTheFilterOnlyWithoutOneAndOpenReadsTheContent) {
    Pick(RGB(0, 0, 0));
    Pick(RGB(255, 128, 0));
    Window->GetComments().SetComment(RGB(255, 128, 0), "\xE6\xA9\x99 orange");
    const std::string gimp =
        "GIMP Palette\nName: saved\nColumns: 0\n#\n255 128   0\t\xE6\xA9\x99 orange\n";
    const std::string list = "FF 80 00 \xE6\xA9\x99 orange\r\n";
    // The length has to be given because the bytes contain zeros: built from the bare literal, the
    // string would end after "ASEF".
    const std::string ase("ASEF\0\1\0\0\0\0\0\2\0\1", 14);
    const std::string css = "@charset \"UTF-8\";\n:root {\n  --\xE6\xA9\x99-orange: #FF8000;\n";
    const struct {
        const char* Name;
        int Filter; // 0 colour list, 2 GIMP, 3 ASE, 4 CSS
        const char* Typed;
        // Only the beginning is compared, enough to tell the formats apart, so the rest of each
        // file is not spelled out here.
        std::string Start;
        bool Opens;
    } cases[] = {
        {"a GIMP palette typed under the colour list's filter", 0, "saved.gpl", gimp, true},
        {"an ASE file typed under the colour list's filter", 0, "saved.ASE", ase, true},
        {"CSS typed under the GIMP filter", 2, "saved.css", css, false},
        {"a colour list typed under the CSS filter", 4, "saved.txt", list, true},
        {"no known extension: the GIMP filter", 2, "saved.palette", gimp, true},
        {"no known extension: the ASE filter", 3, "saved.swatches", ase, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A known extension wins over the filter in upper case too, as "saved.ASE" shows. With
        // "saved.palette" the extension says nothing and the filter decides.
        const QString path = Folder.filePath(c.Typed);
        AnswerFileDialog(path, c.Filter);
        Action("acSave")->trigger();
        EXPECT_EQ(ReadBytes(path).substr(0, c.Start.size()), c.Start);
        EXPECT_EQ(SeenSuffix, "txt") << "the dialog starts with the colour list";
        // CSS can be written but not read back. Skipping the clear as well leaves both colours in
        // the history, so the next case saves the same two rows.
        if (!c.Opens) continue;
        Action("acClear")->trigger();
        AnswerFileDialog(path);
        Action("acOpen")->trigger();
        // The extensions ".palette" and ".swatches" give no hint when opening, so these cases pass
        // only if the format is recognised from the bytes.
        EXPECT_EQ(RowTexts(), QStringList({"#FF8000 \xE6\xA9\x99 orange", "#000000"}));
    }
}

TEST_F(History, OpeningRepeatedColoursOfSeveralNamesKeepsTheFirstAndSaysSo) {
    // A merge is counted when a later entry has a name that differs from the one kept: "Dark red"
    // and "Scarlet" make 2, while the unnamed repeat counts for nothing. If the first entry has no
    // name, the first name that follows is taken for all.
    const struct {
        const char* Name;
        std::string File;
        QStringList Rows;
        QStringList Messages;
    } cases[] = {
        {"a palette, an unnamed repeat last",
         "GIMP Palette\n128 0 0\tMaroon\n255 0 0\tRed\n128 0 0\tDark red\n128 0 0\n"
         "255 0 0\tScarlet\n",
         {"#800000 Maroon", "#FF0000 Red", "#800000 Maroon", "#800000 Maroon", "#FF0000 Red"},
         {"Repeated colours in this file have different names, and the history keeps one name "
          "per colour: the first. Names merged: 2"}},
        {"a colour list, an unnamed entry first",
         "80 00 00\r\n80 00 00 Maroon\r\n",
         {"#800000 Maroon", "#800000 Maroon"},
         {}},
        {"the same name again is no merge",
         "80 00 00 Maroon\r\n80 00 00 Maroon\r\n",
         {"#800000 Maroon", "#800000 Maroon"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without an extension the format has to come from the content, which lets one file name
        // serve for both palettes and colour lists.
        const QString path = Folder.filePath("repeats");
        WriteBytes(path, c.File);
        Messages.clear();
        AnswerFileDialog(path);
        Action("acOpen")->trigger();
        EXPECT_EQ(RowTexts(), c.Rows);
        EXPECT_EQ(Messages, c.Messages);
    }
}

// Inkscape's default palette (from its Debian package, scripts/inkscape-palettes.sh) repeats
// Maroon, Red, Green, Lime, Navy and Blue without a name; each repeat shows the first name.
TEST_F(History, InkscapesDefaultPaletteKeepsTheNamesOfItsUnnamedRepeats) {
    // The macro is a string literal that the compiler joins with the file name, so the folder is
    // fixed when the test is built.
    const QString path = HUESPOTTER_INKSCAPE_PALETTES "/inkscape.gpl";
    ASSERT_TRUE(QFileInfo::exists(path)) << "run scripts/inkscape-palettes.sh";
    AnswerFileDialog(path);
    Action("acOpen")->trigger();
    EXPECT_EQ(Messages, QStringList());
    const QStringList rows = RowTexts();
    for (const char* row :
         {"#800000 Maroon (#800000)", "#FF0000 Red (#FF0000)", "#008000 Green (#008000)",
          "#00FF00 Lime (#00FF00)", "#000080 Navy (#000080)", "#0000FF Blue (#0000FF)"}) {
        SCOPED_TRACE(row);
        // The full row text is counted, so a repeat shown without its name would be a different
        // row and leave the count at 1.
        EXPECT_EQ(rows.count(row), 2);
    }
}

TEST_F(History, AFaultyPaletteChangesNothingAndNamesItsPath) {
    Pick(RGB(1, 2, 3));
    Window->GetComments().SetComment(RGB(1, 2, 3), "mine");
    // The faults come at different depths: a missing header, a bad line after a good one, and
    // blocks longer than the file. In "truncated.ase" the block declares 0x22 = 34 bytes and one
    // follows.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Reason; // as the palette command says it
    } cases[] = {
        {"noheader.gpl", "255 0 0 red\n", "the first line is not \"GIMP Palette\""},
        {"short.gpl", "GIMP Palette\n255 0 0 red\n255 0\n",
         "line 3 is not a colour: three numbers 0 to 255 and a name"},
        {"truncated.ase", std::string("ASEF\0\1\0\0\0\0\0\1\0\1\0\0\0\x22\0", 19),
         "block 1 of 1 declares 34 bytes, more than the file holds"},
        {"huge.ase", std::string("ASEF\0\1\0\0\xFF\xFF\xFF\xFF\0\1\xFF\xFF\xFF\xFF", 18),
         "block 1 of 4294967295 declares 4294967295 bytes, more than the file holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Folder.filePath(c.Name);
        WriteBytes(path, c.Bytes);
        Messages.clear();
        AnswerFileDialog(path);
        Action("acOpen")->trigger();
        EXPECT_EQ(Messages, QStringList({path + " is not a correct palette file: " + c.Reason}));
        EXPECT_EQ(RowTexts(), QStringList({"#010203 mine"}));
    }
}

TEST_F(History, AFaultyFileChangesNothing) {
    Pick(RGB(1, 2, 3));
    Window->GetComments().SetComment(RGB(1, 2, 3), "mine");
    const QString path = Folder.filePath("bad.txt");
    WriteBytes(path, "FF 80 00 fine\r\nFF 80 0G\r\n");
    Window->LoadColorList(path);
    EXPECT_EQ(
        Messages,
        QStringList({path + " is not a correct colour list file: line 2 is not a colour line"}));
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({RGB(1, 2, 3)}));
    EXPECT_EQ(Window->GetComments().GetComment(RGB(1, 2, 3)), "mine");
    // The first line of the file is correct and carries this comment. It must not be left in the
    // map when the second line fails, so the file has to be read to the end before anything is
    // replaced.
    EXPECT_EQ(Window->GetComments().GetComment(RGB(255, 128, 0)), "");

    Messages.clear();
    Window->LoadColorList(Folder.filePath("missing.txt"));
    Window->LoadColorList(Folder.path());
    EXPECT_TRUE(Messages.isEmpty()) << "a missing file or a folder is no error";
    EXPECT_EQ(Window->HistoryColors().size(), 1u);

    WriteBytes(path, "");
    Window->LoadColorList(path);
    EXPECT_TRUE(Window->HistoryColors().empty()) << "an empty file empties the history";
    // Unlike the clear command, opening also replaces the comments, so an empty file takes them
    // away together with the rows.
    EXPECT_EQ(Window->GetComments().GetComment(RGB(1, 2, 3)), "");
}

TEST_F(History, SavingOntoAFolderOrIntoAMissingFolderFails) {
    Pick(RGB(255, 128, 0));
    const QString missing = Folder.filePath("missing/list.txt");
    // The first path exists but is a folder; the second lies in a folder that does not exist. Both
    // must end in the same message, with the path as it was given.
    for (const QString& path : {Folder.path(), missing}) {
        Messages.clear();
        Window->SaveColorList(path, TPaletteFormat::pfColorList);
        EXPECT_EQ(Messages, QStringList({"Unable to create file \"" + path + "\""}));
    }
    EXPECT_TRUE(QDir(Folder.path()).entryList(QDir::Files).isEmpty())
        << "no half-written file left";
}

} // namespace

namespace {

TEST_F(History, AFifoIsNoColourListAndDoesNotBlock) {
    const QString fifo = Folder.filePath("list.txt");
    // If the FIFO could not be made, the load would only meet a missing file, which is passed over
    // silently, so the test stops here.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit(), 0600), 0);
    Pick(0x00FF00);
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here. The kind of file has to be found out first, or this call would hang.
    Window->LoadColorList(fifo);
    EXPECT_EQ(Messages, QStringList({fifo + " is not a regular file: Huespotter reads no FIFO, "
                                            "device or socket."}));
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({0x00FF00}));
}

} // namespace

namespace {

TEST_F(History, UndoBringsBackWhatClearDeleteAndOpenReplacedOnce) {
    const QString palette = Folder.filePath("other.gpl");
    WriteBytes(palette, "GIMP Palette\n9 9 9\tnine\n");
    Window->activateWindow();
    // Ctrl+Z is a shortcut of the window, and Qt delivers shortcuts only in the active window, so
    // without this wait the key press below could go unheard.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    const struct {
        const char* Name;
        // After belongs to the rows 3, 2, 1 set up in the loop: the Delete key takes row 1 and
        // leaves 3 and 1, while Delete Colour takes row 0 and leaves 2 and 1.
        std::function<void()> Command;
        QStringList After;
    } cases[] = {
        {"Clear All", [this] { Action("acClear")->trigger(); }, {}},
        {"the Delete key",
         [this] {
             List()->setFocus();
             Select(1);
             QTest::keyClick(List(), Qt::Key_Delete);
         },
         {"#030303 three", "#010101"}},
        {"Delete Colour",
         [this] {
             Select(0);
             Window->UpdateActions();
             Action("acDelete")->trigger();
         },
         {"#020202 two", "#010101"}},
        {"Open",
         [this, palette] {
             AnswerFileDialog(palette);
             Action("acOpen")->trigger();
         },
         {"#090909 nine"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Action("acClear")->trigger();
        // The clear leaves comments in place, so they are emptied separately to give every case
        // the same start.
        Window->GetComments().Clear();
        for (const int v : {1, 2, 3})
            Pick(RGB(v, v, v));
        Window->GetComments().SetComment(RGB(2, 2, 2), "two");
        Window->GetComments().SetComment(RGB(3, 3, 3), "three");
        const QStringList before = RowTexts();
        Window->UpdateActions();
        // The clear at the top of the loop could have been undone, but the three picks after it
        // have ended that.
        EXPECT_FALSE(Action("acUndo")->isEnabled()) << "picks since the clear";

        c.Command();
        EXPECT_EQ(RowTexts(), c.After);
        Window->UpdateActions();
        EXPECT_TRUE(Action("acUndo")->isEnabled());
        // Ctrl+Z in the window, from the history list.
        auto* list = Child<QWidget>("lbDraw");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(RowTexts(), before);
        // This tells something in the Open case: the palette brought the comment "nine", and
        // undoing has to restore the old comments map along with the rows.
        EXPECT_EQ(Window->GetComments().GetComment(RGB(9, 9, 9)), "") << "comments come back too";
        Window->UpdateActions();
        EXPECT_FALSE(Action("acUndo")->isEnabled()) << "once";
        // The second press must do nothing: the undo is used up and does not switch back to the
        // state after the command.
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(RowTexts(), before);
    }
}

TEST_F(History, OnlyTheLastReplacementIsUndoneAndNeverOverLaterWork) {
    for (const int v : {1, 2})
        Pick(RGB(v, v, v));
    Select(0);
    // The rows are 2, 1, so this removes 2 and leaves 1. The clear then takes over the single undo
    // step, and undoing gives back only the 1.
    Run("acDelete");
    Run("acClear");
    Run("acUndo");
    EXPECT_EQ(RowTexts(), QStringList({"#010101"})) << "the clear, not the delete before it";

    // A file that cannot be opened replaces nothing, and the undo stays the clear's.
    Run("acClear");
    const QString bad = Folder.filePath("bad.ase");
    // Four bytes are enough to be taken for a swatch file but not to hold one, so the opening
    // fails after the format is recognised.
    WriteBytes(bad, "ASEF");
    AnswerFileDialog(bad);
    Run("acOpen");
    Run("acUndo");
    EXPECT_EQ(RowTexts(), QStringList({"#010101"}));

    // A pick after a clear is work that undoing the clear would throw away.
    Run("acClear");
    Pick(RGB(4, 4, 4));
    Window->UpdateActions();
    EXPECT_FALSE(Action("acUndo")->isEnabled());
    // Run refreshes the states first, so the disabled action ignores the trigger. Had the undo
    // gone through, the row 4, 4, 4 would have been replaced by 1, 1, 1.
    Run("acUndo");
    EXPECT_EQ(RowTexts(), QStringList({"#040404"}));
}

} // namespace
