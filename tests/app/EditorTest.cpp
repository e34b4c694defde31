// SPDX-License-Identifier: MIT
// The colour editor inside the real window: the mixer follows picks, the history keeps what the
// mixer made of them, the harmonies and the gradient repaint.
#include "MainWindowFixture.h"
#include "TestColor.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The middle of the trough on one side of the thumb, as the style lays the bar out.
QPoint TroughBesideThumb(const QScrollBar* bar, QStyle::SubControl side) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, side, bar).center();
}

class Editor : public MainWindow {
public:
    std::vector<int> Sliders() {
        return {Child<QScrollBar>("sbRValue")->value(), Child<QScrollBar>("sbGValue")->value(),
                Child<QScrollBar>("sbBValue")->value()};
    }
    QStringList Labels() {
        return {Child<QLabel>("lbRValue")->text(), Child<QLabel>("lbGValue")->text(),
                Child<QLabel>("lbBValue")->text()};
    }
};

TEST_F(Editor, TheStartSynchronisesTheMixerToWhite) {
    EXPECT_EQ(Window->GetPickedColor(), clWhite);
    EXPECT_EQ(Sliders(), std::vector<int>({255, 255, 255}));
    EXPECT_EQ(Labels(), QStringList({"R: 255", "G: 255", "B: 255"}));
}

TEST_F(Editor, PicksMoveTheSlidersInEveryMode) {
    const struct {
        const char* Mode;
        std::vector<int> Sliders;
        QStringList Labels;
        TGraphicsColor Mixed; // what the picked colour and the new history row become
    } cases[] = {
        {"rbMixRGB", {30, 144, 255}, {"R: 30", "G: 144", "B: 255"}, RGB(30, 144, 255)},
        {"rbMixHSV", {210, 88, 100}, {"H: 210", "S: 88", "V: 100"}, RGB(31, 143, 255)},
        {"rbMixHSL", {210, 100, 56}, {"H: 210", "S: 100", "L: 56"}, RGB(31, 143, 255)},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(Child<QRadioButton>(c.Mode), Qt::LeftButton);
        Window->SetPickedColor(RGB(200, 10, 10), false); // the sliders show another colour first
        Window->SetPickedColor(RGB(30, 144, 255), true);
        EXPECT_EQ(Sliders(), c.Sliders) << c.Mode;
        EXPECT_EQ(Labels(), c.Labels) << c.Mode;
        EXPECT_EQ(Window->GetPickedColor(), c.Mixed) << c.Mode;
        EXPECT_EQ(Window->HistoryColors().front(), c.Mixed) << c.Mode;
        EXPECT_EQ(Child<QLineEdit>("edCurrentColor")->text(), "#1E90FF")
            << c.Mode << ": the value box shows the colour as picked";
    }
    // The same pick again moves no slider, so the exact colour survives.
    Window->SetPickedColor(RGB(30, 144, 255), false);
    EXPECT_EQ(Window->GetPickedColor(), RGB(30, 144, 255));
}

TEST_F(Editor, AHueThatEndsInAHalfRoundsToEvenInTheSlidersAndTheValueBox) {
    QTest::mouseClick(Child<QRadioButton>("rbMixHSV"), Qt::LeftButton);
    Child<QComboBox>("cmbDisplayType")->setCurrentIndex(dtHSV);
    Window->SetPickedColor(RGB(19, 24, 0), false); // hue (0 - 19) * 60 / 24 + 120 = 72.5
    EXPECT_EQ(Child<QLineEdit>("edCurrentColor")->text(), "72\u00B0 100% 9%");
    EXPECT_EQ(Sliders(), std::vector<int>({72, 100, 9}));
}

TEST_F(Editor, TheSlidersChangeTheColourButNotTheValueBoxOrHistory) {
    Window->SetPickedColor(RGB(30, 144, 255), true);
    Child<QScrollBar>("sbRValue")->setValue(100);
    EXPECT_EQ(Window->GetPickedColor(), RGB(100, 144, 255));
    EXPECT_EQ(Child<QLineEdit>("edCurrentColor")->text(), "#1E90FF");
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({RGB(30, 144, 255)}));
    EXPECT_EQ(Labels().front(), "R: 100");
}

TEST_F(Editor, TheSwatchHarmoniesAndGradientFollowAPick) {
    QTest::mouseClick(Child<QPushButton>("bbExpand"), Qt::LeftButton);
    Window->SetPickedColor(RGB(255, 0, 0), true);
    Window->SetPickedColor(RGB(0, 0, 255), true);
    const QImage swatch = Child<QWidget>("pbPickedColor")->grab().toImage();
    EXPECT_EQ(swatch.pixel(37, 27), qRgb(0, 0, 255));
    const QImage gradient = Child<QWidget>("pbGradient")->grab().toImage();
    const int w = gradient.width();
    EXPECT_EQ(gradient.pixel(1, 18), qRgb(0, 0, 255)) << "the newest pick at the left";
    EXPECT_GT(qRed(gradient.pixel(w - 2, 18)), 250) << "the one before at the right";
    EXPECT_LT(qBlue(gradient.pixel(w - 2, 18)), 5);
    const QImage harmonies = Child<QWidget>("pbHarmonicColors")->grab().toImage();
    QSet<QRgb> seen;
    for (int x = 0; x < harmonies.width(); ++x)
        seen.insert(harmonies.pixel(x, 16));
    EXPECT_GE(seen.size(), 6) << "six swatches and their frames";
}

TEST_F(Editor, TheNearestNameAndTheGradientsDifferencesFollowPicksAndSliders) {
    QTest::mouseClick(Child<QPushButton>("bbExpand"), Qt::LeftButton);
    auto* name = Child<QLabel>("lbColorName");
    auto* difference = Child<QLabel>("lbGradientDifference");
    Window->SetPickedColor(RGB(255, 0, 0), true);
    Window->SetPickedColor(RGB(0, 0, 255), true);
    EXPECT_EQ(name->text(), "\u2248 blue, \u0394E 0.00");
    EXPECT_EQ(difference->text(), "\u0394E 2000 55.80, \u0394E OK 53.71");
    EXPECT_TRUE(name->isVisible());
    // A slider changes the picked colour, not the gradient's ends.
    Child<QScrollBar>("sbRValue")->setValue(100);
    EXPECT_EQ(name->text(), "\u2248 blueviolet, \u0394E 9.53");
    EXPECT_EQ(difference->text(), "\u0394E 2000 55.80, \u0394E OK 53.71");
    // The same colour again leaves the sliders where they are and shifts the gradient.
    Window->SetPickedColor(RGB(100, 0, 255), true);
    Window->SetPickedColor(RGB(100, 0, 255), true);
    EXPECT_EQ(difference->text(), "\u0394E 2000 0.00, \u0394E OK 0.00");
    QTest::mouseClick(Child<QPushButton>("bbExpand"), Qt::LeftButton);
    EXPECT_FALSE(name->isVisible()) << "folded with the editor";
}

TEST_F(Editor, HarmonyAndMixingModeAreTwoRadioGroups) {
    if (Window->IsCollapsed()) QTest::mouseClick(Child<QPushButton>("bbExpand"), Qt::LeftButton);
    const auto click = [](const char* name) {
        return
            [name](Editor& t) { QTest::mouseClick(t.Child<QRadioButton>(name), Qt::LeftButton); };
    };
    const auto key = [](Qt::Key k) {
        return [k](Editor&) { QTest::keyClick(QApplication::focusWidget(), k); };
    };
    // Each step leaves the focus on a button and exactly one button checked in each group.
    const struct {
        const char* Name;
        std::function<void(Editor&)> Step;
        const char* Focused;
        QStringList Checked; // harmony, mode
    } steps[] = {
        {"click Similar", click("rbSimilar"), "rbSimilar", {"rbSimilar", "rbMixRGB"}},
        {"click HSV", click("rbMixHSV"), "rbMixHSV", {"rbSimilar", "rbMixHSV"}},
        {"click Contrasting", click("rbContrast"), "rbContrast", {"rbContrast", "rbMixHSV"}},
        {"click Contrasting again", click("rbContrast"), "rbContrast", {"rbContrast", "rbMixHSV"}},
        {"Down to Similar", key(Qt::Key_Down), "rbSimilar", {"rbSimilar", "rbMixHSV"}},
        {"Down at the last", key(Qt::Key_Down), "rbSimilar", {"rbSimilar", "rbMixHSV"}},
        {"Up to Contrasting", key(Qt::Key_Up), "rbContrast", {"rbContrast", "rbMixHSV"}},
        {"Up at the first", key(Qt::Key_Up), "rbContrast", {"rbContrast", "rbMixHSV"}},
        {"Right beside nothing", key(Qt::Key_Right), "rbContrast", {"rbContrast", "rbMixHSV"}},
        {"click HSL", click("rbMixHSL"), "rbMixHSL", {"rbContrast", "rbMixHSL"}},
        {"Left to HSV", key(Qt::Key_Left), "rbMixHSV", {"rbContrast", "rbMixHSV"}},
        {"Down below the modes", key(Qt::Key_Down), "rbMixHSV", {"rbContrast", "rbMixHSV"}},
        {"Left to RGB", key(Qt::Key_Left), "rbMixRGB", {"rbContrast", "rbMixRGB"}},
        {"Left at the first", key(Qt::Key_Left), "rbMixRGB", {"rbContrast", "rbMixRGB"}},
    };
    const std::vector<std::vector<const char*>> groups = {{"rbContrast", "rbSimilar"},
                                                          {"rbMixRGB", "rbMixHSV", "rbMixHSL"}};
    Child<QRadioButton>("rbMixRGB")->setChecked(true);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Step(*this);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << step.Name;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), step.Focused) << step.Name;
        QStringList checked;
        for (const auto& group : groups)
            for (const char* name : group)
                if (Child<QRadioButton>(name)->isChecked()) checked << name;
        EXPECT_EQ(checked, step.Checked) << step.Name;
    }
    EXPECT_EQ(Window->GetMixingMode(), mmRGB) << "the arrow keys choose the mode";
}

TEST_F(Editor, TheSlidersTakeTheFocusInTabOrderAndMoveByKeysAndClicks) {
    if (Window->IsCollapsed()) QTest::mouseClick(Child<QPushButton>("bbExpand"), Qt::LeftButton);
    Child<QRadioButton>("rbMixRGB")->setChecked(true);
    Window->SetPickedColor(RGB(30, 144, 255), false);

    Child<QWidget>("edCurrentColor")->setFocus();
    QStringList chain;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << QApplication::focusWidget()->objectName();
    }
    // As the window reads: the row of the value box, then the editor below it.
    EXPECT_EQ(chain, QStringList({"bbCopy", "bbExpand", "rbMixRGB", "sbRValue", "sbGValue",
                                  "sbBValue", "rbContrast"}));

    // The slider the keys reach shows that it has the focus.
    auto* green = Child<QScrollBar>("sbGValue");
    Child<QWidget>("sbRValue")->setFocus();
    const QImage unfocused = green->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), green);
    EXPECT_NE(green->grab().toImage(), unfocused);

    const struct {
        Qt::Key Key;
        int Green;
    } keys[] = {{Qt::Key_Right, 145}, {Qt::Key_PageUp, 155}, {Qt::Key_PageDown, 145},
                {Qt::Key_Left, 144},  {Qt::Key_End, 255},    {Qt::Key_Home, 0}};
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.Key).toString().toStdString());
        QTest::keyClick(QApplication::focusWidget(), k.Key);
        EXPECT_EQ(green->value(), k.Green);
        EXPECT_EQ(Window->GetPickedColor(), RGB(30, k.Green, 255));
    }

    // A click in the trough beside the thumb pages towards the click and takes the focus.
    auto* red = Child<QScrollBar>("sbRValue");
    QTest::mouseClick(red, Qt::LeftButton, {}, TroughBesideThumb(red, QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(red->value(), 40);
    EXPECT_EQ(QApplication::focusWidget(), red);
    QTest::mouseClick(red, Qt::LeftButton, {}, TroughBesideThumb(red, QStyle::SC_ScrollBarSubPage));
    EXPECT_EQ(red->value(), 30);
    EXPECT_EQ(Window->GetPickedColor(), RGB(30, 0, 255));
}

TEST_F(Editor, TheModeIsKeptAcrossARestart) {
    QTest::mouseClick(Child<QRadioButton>("rbMixHSL"), Qt::LeftButton);
    EXPECT_EQ(Window->GetMixingMode(), 2);
    Window.reset();
    auto sampler = std::make_unique<TTestSampler>(TRect{0, 0, 10, 10});
    TfmColorPicker restarted(std::move(sampler), Location());
    restarted.ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(restarted.GetMixingMode(), 2);
    EXPECT_EQ(restarted.GetPickedColor(), clWhite);
}

} // namespace
