// SPDX-License-Identifier: MIT
// The colour editor over real widgets laid out as the main window's lower half.
#include "ColorEditor.h"

#include "PaintBox.h"
#include "TestColor.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

// Readable failure messages for Qt strings.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

QRgb ToQRgb(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return qRgb(rgb.R, rgb.G, rgb.B);
}

constexpr QRgb Black = 0xFF000000;

// Counts the paint events each watched widget receives.
class TPaintCounter : public QObject {
public:
    std::map<const QObject*, int> Paints;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++Paints[watched];
        return false;
    }
};

// The editor's controls at their designed places, with the designed initial states, and the
// window's picked colour, which starts as "no colour yet".
class TEditorWindow {
public:
    TEditorWindow() {
        Host.resize(392, 361);
        auto* rgMixingMode = new QGroupBox(&Host);
        rgMixingMode->setGeometry(138, 158, 245, 37);
        rbMixRGB = Radio(rgMixingMode, "RGB", {6, 10, 77, 17});
        rbMixHSV = Radio(rgMixingMode, "HSV", {84, 10, 77, 17});
        rbMixHSL = Radio(rgMixingMode, "HSL", {162, 10, 77, 17});
        rbMixRGB->setChecked(true); // as the window's design has it
        sbRValue = Slider(204);
        sbGValue = Slider(225);
        sbBValue = Slider(246);
        lbRValue = Label("R: %u", 203);
        lbGValue = Label("G: %u", 224);
        lbBValue = Label("B: %u", 245);
        rbContrast = Radio(&Host, "Contrast", {8, 267, 60, 17});
        rbContrast->setChecked(true);
        rbSimilar = Radio(&Host, "Similar", {8, 286, 48, 17});
        pbPickedColor = PaintBox({8, 158, 75, 54});
        pbHarmonicColors = PaintBox({138, 272, 245, 33});
        pbGradient = PaintBox({8, 318, 375, 36});
        Editor = std::make_unique<TColorEditor>(
            TColorEditorControls{rbMixRGB, rbMixHSV, rbMixHSL, sbRValue, sbGValue, sbBValue,
                                 lbRValue, lbGValue, lbBValue, rbContrast, rbSimilar, pbPickedColor,
                                 pbHarmonicColors, pbGradient},
            PickedColor);
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }

    // The editor's part of a pick, after the window has set the colour.
    void Pick(TGraphicsColor color) {
        PickedColor = color;
        Editor->PickedColorChanged();
    }

    TMixerValues Positions() const {
        return {sbRValue->value(), sbGValue->value(), sbBValue->value()};
    }

    QStringList Captions() const { return {lbRValue->text(), lbGValue->text(), lbBValue->text()}; }

    static QImage Grab(QWidget* widget) { return widget->grab().toImage(); }

    // The editor puts each choice in an exclusive group; only this way do both end unchecked.
    static void Uncheck(QRadioButton* button) {
        QButtonGroup* group = button->group();
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
    }

    QWidget Host;
    QRadioButton *rbMixRGB, *rbMixHSV, *rbMixHSL, *rbContrast, *rbSimilar;
    QScrollBar *sbRValue, *sbGValue, *sbBValue;
    QLabel *lbRValue, *lbGValue, *lbBValue;
    TPaintBox *pbPickedColor, *pbHarmonicColors, *pbGradient;
    TGraphicsColor PickedColor = clNone;
    std::unique_ptr<TColorEditor> Editor;

private:
    static QRadioButton* Radio(QWidget* parent, const char* caption, QRect geometry) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), parent);
        button->setGeometry(geometry);
        return button;
    }

    QScrollBar* Slider(int top) {
        auto* slider = new QScrollBar(Qt::Horizontal, &Host);
        slider->setGeometry(138, top, 245, 11);
        slider->setMaximum(255);
        slider->setPageStep(0);
        return slider;
    }

    QLabel* Label(const char* caption, int top) {
        auto* label = new QLabel(QString::fromLatin1(caption), &Host);
        label->setGeometry(94, top, 31, 13);
        return label;
    }

    TPaintBox* PaintBox(QRect geometry) {
        auto* box = new TPaintBox(&Host);
        box->setGeometry(geometry);
        return box;
    }
};

const TGraphicsColor DodgerBlue = RGB(30, 144, 255);
const TGraphicsColor DodgerBlueRounded = RGB(31, 143, 255); // through H 210, S 88, V 100

TEST(ColorEditor, NoModeIsChosenBeforeTheSettingsChooseOne) {
    TEditorWindow w;
    EXPECT_EQ(w.Editor->MixingMode(), -1) << "the designed check is cleared";
    w.Pick(DodgerBlue);
    EXPECT_EQ(w.Positions(), (TMixerValues{0, 0, 0}));
    w.sbGValue->setValue(40);
    EXPECT_EQ(w.Captions(), QStringList({"R: %u", "G: %u", "B: %u"}));
    EXPECT_EQ(w.PickedColor, DodgerBlue);
}

// At start the picked colour is "no colour yet", which reads as white.
TEST(ColorEditor, TheFirstModeSynchronisesToWhite) {
    const struct {
        int Mode;
        TMixerValues Positions;
        QStringList Captions;
    } cases[] = {
        {mmRGB, {255, 255, 255}, {"R: 255", "G: 255", "B: 255"}},
        {mmHSV, {0, 0, 100}, {"H: 0", "S: 0", "V: 100"}},
        {mmHSL, {0, 0, 100}, {"H: 0", "S: 0", "L: 100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        TEditorWindow w;
        w.Editor->SetMixingMode(c.Mode);
        EXPECT_EQ(w.Editor->MixingMode(), c.Mode);
        EXPECT_EQ(w.Positions(), c.Positions) << c.Mode;
        EXPECT_EQ(w.Captions(), c.Captions) << c.Mode;
        EXPECT_EQ(w.PickedColor, clWhite) << c.Mode;
    }
}

TEST(ColorEditor, ModeIndexForTheSettings) {
    TEditorWindow w;
    QTest::mouseClick(w.rbMixHSL, Qt::LeftButton);
    EXPECT_EQ(w.Editor->MixingMode(), mmHSL);
    w.Editor->SetMixingMode(mmHSV);
    EXPECT_TRUE(w.rbMixHSV->isChecked());
    w.Editor->SetMixingMode(7);
    EXPECT_EQ(w.Editor->MixingMode(), mmRGB) << "an unknown stored index falls back to RGB";
}

// A pick moves the sliders; in HSV and HSL their rounding then decides the picked colour,
// while the gradient keeps the colour as picked.
TEST(ColorEditor, APickMovesTheSliders) {
    const struct {
        int Mode;
        TMixerValues Positions;
        QStringList Captions;
        TGraphicsColor Mixed;
    } cases[] = {
        {mmRGB, {30, 144, 255}, {"R: 30", "G: 144", "B: 255"}, DodgerBlue},
        {mmHSV, {210, 88, 100}, {"H: 210", "S: 88", "V: 100"}, DodgerBlueRounded},
        {mmHSL, {210, 100, 56}, {"H: 210", "S: 100", "L: 56"}, DodgerBlueRounded},
    };
    for (const auto& c : cases) {
        TEditorWindow w;
        w.Editor->SetMixingMode(c.Mode);
        w.Pick(DodgerBlue);
        EXPECT_EQ(w.Positions(), c.Positions) << c.Mode;
        EXPECT_EQ(w.Captions(), c.Captions) << c.Mode;
        EXPECT_EQ(w.PickedColor, c.Mixed) << c.Mode;
        EXPECT_EQ(w.Editor->Gradient().Start, DodgerBlue) << c.Mode;
    }
}

// The second pick moves no slider, so nothing rounds the colour.
TEST(ColorEditor, PickingTheSameColourTwiceKeepsItExact) {
    for (const int mode : {mmHSV, mmHSL}) {
        TEditorWindow w;
        w.Editor->SetMixingMode(mode);
        w.Pick(DodgerBlue);
        ASSERT_EQ(w.PickedColor, DodgerBlueRounded) << mode;
        w.Pick(DodgerBlue);
        EXPECT_EQ(w.PickedColor, DodgerBlue) << mode;
    }
}

// Lowering the hue slider's maximum from 360 to 255 pulls it down, which counts as a move in
// the new mode; the positions are still taken from the colour before that move.
TEST(ColorEditor, SwitchingFromHue300ToRGB) {
    TEditorWindow w;
    w.Editor->SetMixingMode(mmHSV);
    const TGraphicsColor purple = RGB(128, 0, 128); // H 300, S 100, V 50
    w.Pick(purple);
    ASSERT_EQ(w.Positions(), (TMixerValues{300, 100, 50}));

    struct TMove {
        int Value;
        QString Caption;
        TGraphicsColor Picked;
    };
    std::vector<TMove> moves;
    QObject::connect(w.sbRValue, &QScrollBar::valueChanged, [&](int value) {
        moves.push_back({value, w.lbRValue->text(), w.PickedColor});
    });
    QTest::mouseClick(w.rbMixRGB, Qt::LeftButton);

    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].Value, 255);
    EXPECT_EQ(moves[0].Caption, "R: 255");
    EXPECT_EQ(moves[0].Picked, RGB(255, 100, 50)) << "mixed in RGB from the pulled positions";
    EXPECT_EQ(moves[1].Value, 128);
    EXPECT_EQ(w.Positions(), (TMixerValues{128, 0, 128}));
    EXPECT_EQ(w.Captions(), QStringList({"R: 128", "G: 0", "B: 128"}));
    EXPECT_EQ(w.PickedColor, purple);
}

TEST(ColorEditor, HueWithoutSaturationKeepsTheGrey) {
    const struct {
        int Mode;
        QStringList Before, After;
    } cases[] = {
        {mmHSV, {"H: 0", "S: 0", "V: 50"}, {"H: 360", "S: 0", "V: 50"}},
        {mmHSL, {"H: 0", "S: 0", "L: 50"}, {"H: 360", "S: 0", "L: 50"}},
    };
    for (const auto& c : cases) {
        TEditorWindow w;
        w.Editor->SetMixingMode(c.Mode);
        w.Pick(RGB(128, 128, 128));
        EXPECT_EQ(w.Captions(), c.Before) << c.Mode;
        QTest::keyClick(w.sbRValue, Qt::Key_End);
        EXPECT_EQ(w.Captions(), c.After) << c.Mode;
        EXPECT_EQ(w.PickedColor, RGB(128, 128, 128)) << c.Mode;
    }
}

TEST(ColorEditor, LightnessAloneDecidesWhiteAndBlack) {
    const struct {
        int Hue, Saturation, Lightness;
        TGraphicsColor Color;
    } cases[] = {
        {0, 100, 100, clWhite}, {210, 55, 100, clWhite}, {360, 0, 100, clWhite},
        {0, 100, 0, clBlack},   {210, 55, 0, clBlack},   {120, 100, 25, RGB(0, 128, 0)},
    };
    TEditorWindow w;
    w.Editor->SetMixingMode(mmHSL);
    for (const auto& c : cases) {
        w.sbRValue->setValue(c.Hue);
        w.sbGValue->setValue(c.Saturation);
        w.sbBValue->setValue(c.Lightness);
        EXPECT_EQ(w.PickedColor, c.Color) << c.Hue << " " << c.Saturation << " " << c.Lightness;
    }
}

// Switching modes re-reads the picked colour, so a round trip through HSV can round it.
TEST(ColorEditor, SwitchingThroughHSVCanRoundTheColour) {
    TEditorWindow w;
    w.Editor->SetMixingMode(mmRGB);
    w.Pick(DodgerBlue);
    QTest::mouseClick(w.rbMixHSV, Qt::LeftButton);
    QTest::mouseClick(w.rbMixRGB, Qt::LeftButton);
    EXPECT_EQ(w.Positions(), (TMixerValues{31, 143, 255}));
    EXPECT_EQ(w.PickedColor, DodgerBlueRounded);
}

TEST(ColorEditor, SlidersChangeThePickedColourButNotTheGradient) {
    TEditorWindow w;
    w.Editor->SetMixingMode(mmRGB);
    w.Pick(DodgerBlue);
    const TGradientEnds gradient = w.Editor->Gradient();
    QTest::keyClick(w.sbGValue, Qt::Key_Home);
    EXPECT_EQ(w.PickedColor, RGB(30, 0, 255));
    EXPECT_EQ(w.lbGValue->text(), "G: 0");
    EXPECT_EQ(w.Editor->Gradient(), gradient);
}

TEST(ColorEditor, SwatchShowsThePickedColourInABlackFrame) {
    TEditorWindow w;
    w.Editor->SetMixingMode(mmRGB);
    w.Pick(DodgerBlue);
    w.sbBValue->setValue(0);
    const QImage swatch = TEditorWindow::Grab(w.pbPickedColor);
    ASSERT_EQ(swatch.size(), QSize(75, 54));
    for (const QPoint p :
         {QPoint(0, 0), QPoint(74, 0), QPoint(0, 53), QPoint(74, 53), QPoint(37, 0), QPoint(0, 27)})
        EXPECT_EQ(swatch.pixel(p), Black) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(1, 1), QPoint(37, 27), QPoint(73, 52)})
        EXPECT_EQ(swatch.pixel(p), ToQRgb(RGB(30, 144, 0))) << p.x() << "," << p.y();
}

// Swatch i lies at columns Left..Right-1 of 0-42 41-83 82-124 122-164 163-205 204-245.
TEST(ColorEditor, HarmonicStripShowsTheChosenSet) {
    const struct {
        const char* Name;
        bool Contrast, Similar;
        THarmonyColors Colors;
    } cases[] = {
        {"contrasting", true, false, ContrastingColors(DodgerBlue)},
        {"similar", false, true, SimilarColors(DodgerBlue)},
        {"neither: black", false, false, THarmonyColors{}},
    };
    constexpr int insideColumns[] = {2, 43, 84, 124, 165, 206};
    constexpr int outlineColumns[] = {0, 41, 82, 122, 163, 204, 244};
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        TEditorWindow w;
        w.Editor->SetMixingMode(mmRGB);
        w.Pick(DodgerBlue);
        if (c.Similar) QTest::mouseClick(w.rbSimilar, Qt::LeftButton);
        if (!c.Contrast) TEditorWindow::Uncheck(w.rbContrast);
        const QImage strip = TEditorWindow::Grab(w.pbHarmonicColors);
        ASSERT_EQ(strip.size(), QSize(245, 33));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(strip.pixel(insideColumns[i], 16), ToQRgb(c.Colors[i])) << c.Name << " " << i;
            EXPECT_EQ(strip.pixel(insideColumns[i], 0), Black) << c.Name << " " << i;
            EXPECT_EQ(strip.pixel(insideColumns[i], 32), Black) << c.Name << " " << i;
        }
        for (const int x : outlineColumns)
            EXPECT_EQ(strip.pixel(x, 16), Black) << c.Name << " column " << x;
        // Swatch 2 ends at 123, two columns into swatch 3, which is drawn over it.
        EXPECT_EQ(strip.pixel(121, 16), ToQRgb(c.Colors[2])) << c.Name;
        EXPECT_EQ(strip.pixel(123, 16), ToQRgb(c.Colors[3])) << c.Name;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        checkRow(c);
    }
}

TEST(ColorEditor, HarmoniesAreDrawnAsAViewerWithTheVisionSeesThem) {
    const TVision cases[] = {{vdProtan, 10}, {vdDeutan, 3}, {vdTritan, 10}, {vdAchromatopsia}};
    constexpr int insideColumns[] = {2, 43, 84, 124, 165, 206};
    TEditorWindow w;
    w.Editor->SetMixingMode(mmRGB);
    w.Pick(DodgerBlue);
    const THarmonyColors colors = ContrastingColors(DodgerBlue);
    for (const TVision& vision : cases) {
        SCOPED_TRACE(vision.Deficiency * 100 + vision.Severity);
        w.Editor->SetVision(vision);
        const QImage strip = TEditorWindow::Grab(w.pbHarmonicColors);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(strip.pixel(insideColumns[i], 16), ToQRgb(SeenWith(vision, colors[i]))) << i;
            EXPECT_EQ(strip.pixel(insideColumns[i], 0), Black) << i;
        }
        // The picked colour is the colour itself, to be read and copied.
        EXPECT_EQ(TEditorWindow::Grab(w.pbPickedColor).pixel(37, 27), ToQRgb(DodgerBlue));
    }
}

TEST(ColorEditor, HarmoniesStartAsTheLightGreyPaletteOfWhite) {
    TEditorWindow w;
    w.Editor->SetMixingMode(mmRGB);
    const QImage strip = TEditorWindow::Grab(w.pbHarmonicColors);
    EXPECT_EQ(strip.pixel(43, 16), qRgb(0, 0, 123));
    EXPECT_EQ(strip.pixel(206, 16), qRgb(0, 0, 0));
}

TEST(ColorEditor, GradientBlendsTheLastPickIntoTheOneBefore) {
    const std::vector<TGraphicsColor> redThenBlue{RGB(200, 40, 40), DodgerBlue};
    const struct {
        const char* Name;
        std::vector<TGraphicsColor> Picks;
        QRgb Left, Middle, Right;
    } cases[] = {
        {"at start", {}, qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(1, 1, 1)},
        {"after two picks", redThenBlue, qRgb(30, 144, 255), qRgb(114, 93, 148), qRgb(199, 41, 41)},
    };
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        TEditorWindow w;
        w.Editor->SetMixingMode(mmRGB);
        for (const TGraphicsColor pick : c.Picks)
            w.Pick(pick);
        const QImage gradient = TEditorWindow::Grab(w.pbGradient);
        ASSERT_EQ(gradient.size(), QSize(375, 36));
        // 373 inner columns: column i is drawn at x = i + 1.
        for (const int y : {1, 18, 34}) {
            EXPECT_EQ(gradient.pixel(1, y), c.Left) << c.Name << " row " << y;
            EXPECT_EQ(gradient.pixel(187, y), c.Middle) << c.Name << " row " << y;
            EXPECT_EQ(gradient.pixel(373, y), c.Right) << c.Name << " row " << y;
        }
        for (const QPoint p : {QPoint(0, 18), QPoint(374, 18), QPoint(187, 0), QPoint(187, 35)})
            EXPECT_EQ(gradient.pixel(p), Black) << c.Name << " frame " << p.x() << "," << p.y();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        checkRow(c);
    }
}

// Which pictures ask for a repaint after each kind of change.
TEST(ColorEditor, ChangesRepaintTheirPictures) {
    const struct {
        const char* Name;
        std::function<void(TEditorWindow&)> Change;
        bool Swatch, Harmonies, Gradient;
    } cases[] = {
        {"pick", [](TEditorWindow& w) { w.Pick(DodgerBlue); }, true, true, true},
        {"slider", [](TEditorWindow& w) { QTest::keyClick(w.sbRValue, Qt::Key_Home); }, true, true,
         false},
        {"harmony choice", [](TEditorWindow& w) { QTest::mouseClick(w.rbSimilar, Qt::LeftButton); },
         false, true, false},
        {"vision",
         [](TEditorWindow& w) {
             w.Editor->SetVision({vdDeutan, 10});
         },
         false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditorWindow w;
        w.Editor->SetMixingMode(mmRGB);
        QCoreApplication::processEvents();
        TPaintCounter counter;
        for (QWidget* box : {w.pbPickedColor, w.pbHarmonicColors, w.pbGradient})
            box->installEventFilter(&counter);
        c.Change(w);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.Paints[w.pbPickedColor] > 0, c.Swatch) << c.Name;
        EXPECT_EQ(counter.Paints[w.pbHarmonicColors] > 0, c.Harmonies) << c.Name;
        EXPECT_EQ(counter.Paints[w.pbGradient] > 0, c.Gradient) << c.Name;
    }
}

} // namespace

// Black sits at 0, 0, 0 in every mode: no slider moves, and the captions still take the new
// mode's letters.
TEST(ColorEditor, SwitchingModesWithoutAMoveRenamesTheChannels) {
    const struct {
        int From, To;
        QStringList Captions;
    } cases[] = {
        {mmRGB, mmHSV, {"H: 0", "S: 0", "V: 0"}},
        {mmHSV, mmHSL, {"H: 0", "S: 0", "L: 0"}},
        {mmHSL, mmRGB, {"R: 0", "G: 0", "B: 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.From << " to " << c.To);
        TEditorWindow w;
        w.Editor->SetMixingMode(c.From);
        w.Pick(RGB(0, 0, 0));
        w.Editor->SetMixingMode(c.To);
        EXPECT_EQ(w.Positions(), (TMixerValues{0, 0, 0}));
        EXPECT_EQ(w.Captions(), c.Captions);
    }
}
