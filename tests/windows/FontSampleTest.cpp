// SPDX-License-Identifier: MIT
// The text sample window, driven through its controls and read from its painted labels.
#include "GUIFontSample.h"
#include "GUILang.h"
#include "QtPrinters.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr TGraphicsColor Navy = 0x800000, Yellow = 0x00FFFF, Teal = 0x808000;

TEST(SampleColorName, ASpaceTheValueTextAndTheCommentIfAny) {
    const struct {
        const char* Name;
        TSampleColor Entry;
        const char* Expected;
    } cases[] = {
        {"with a comment", {Navy, "#000080", "Title bar"}, " #000080 Title bar"},
        {"without a comment", {Navy, "0, 0, 128", ""}, " 0, 0, 128"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SampleColorName(c.Entry), c.Expected) << c.Name;
}

TEST(SampleFontSize, AWholeNumberOrTwelve) {
    const struct {
        const char* Text;
        int Size;
    } cases[] = {{"15", 15}, {"96", 96}, {"abc", 12}, {"", 12},       {"15.5", 12},
                 {"0", 12},  {"-8", 12}, {"1", 1},    {"1000", 1000}, {"99999999", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(SampleFontSize(c.Text), c.Size) << '"' << c.Text << '"';
}

class FontSampleWindow : public testing::Test {
protected:
    void SetUp() override { Language().SelectLanguage("English"); }

    void Open(const std::vector<TSampleColor>& history) {
        Window = OpenFontSample(history, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    }

    void TearDown() override { delete Window.data(); }

    template <typename T> T* Child(const char* name) {
        T* child = Window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QStringList Names(const char* box) {
        QStringList names;
        for (int i = 0; i < Child<QComboBox>(box)->count(); ++i)
            names << Child<QComboBox>(box)->itemText(i);
        return names;
    }

    QLabel* Body() { return Child<QLabel>("lbBody"); }

    // The colour that covers most of the label: its background, whatever font draws the text
    // and however far its letters reach.
    QRgb PaintedBackground(const char* label) {
        const QImage image = Child<QLabel>(label)->grab().toImage();
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y) & 0xFFFFFF];
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }

    // How many of the widget's painted pixels have the colour.
    static int PaintedCount(QWidget* widget, QRgb color) {
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
        return count;
    }

    void TypeSize(const char* text) {
        QLineEdit* edit = Child<QComboBox>("cmbFontSize")->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    QPointer<TfmFontSample> Window;
};

TEST_F(FontSampleWindow, TwoColoursShowTheFirstAsTextOnTheSecond) {
    Open({{Navy, "#000080", ""}, {Yellow, "#FFFF00", ""}});
    EXPECT_EQ(Window->windowTitle(), "Text");
    EXPECT_EQ(Child<QLabel>("lbFore")->text(), "Text");
    EXPECT_EQ(Child<QLabel>("lbBack")->text(), "Background");
    EXPECT_EQ(Child<QLabel>("lbHeader")->text(), "Lazy Jumping");
    EXPECT_TRUE(Body()->text().startsWith("Quick brown fox jumps over the lazy dog."));

    for (const char* label : {"lbBody", "lbHeader"}) {
        const QLabel* sample = Child<QLabel>(label);
        EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << label;
        EXPECT_EQ(PaintedBackground(label), 0xFFFF00u) << label;
    }
    EXPECT_EQ(Body()->font().pointSize(), 12);
    EXPECT_FALSE(Body()->font().bold());
    EXPECT_TRUE(Child<QLabel>("lbHeader")->font().bold());
    EXPECT_EQ(Child<QLabel>("lbHeader")->font().family(), Body()->font().family());
}

TEST_F(FontSampleWindow, TheBoldHeaderKeepsItsLettersOffEveryEdge) {
    Open({{Navy, "#000080", ""}, {Yellow, "#FFFF00", ""}});
    const QImage header = Child<QLabel>("lbHeader")->grab().toImage();
    const auto background = [&header](int x, int y) {
        return (header.pixel(x, y) & 0xFFFFFF) == 0xFFFF00u;
    };
    const int right = header.width() - 1, bottom = header.height() - 1;
    for (int x = 0; x <= right; ++x) {
        EXPECT_TRUE(background(x, 0)) << "a letter reaches the top edge at " << x;
        EXPECT_TRUE(background(x, bottom)) << "a letter reaches the bottom edge at " << x;
    }
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_TRUE(background(0, y)) << "a letter reaches the left edge at " << y;
        EXPECT_TRUE(background(right, y)) << "a letter reaches the right edge at " << y;
    }
}

TEST_F(FontSampleWindow, ThreeColoursWithCommentsAreListedInBothBoxes) {
    Open({{Navy, "#000080", "ink"}, {Yellow, "#FFFF00", ""}, {Teal, "#008080", "sea"}});
    const QStringList names{" #000080 ink", " #FFFF00", " #008080 sea"};
    EXPECT_EQ(Names("cmbForeColor"), names);
    EXPECT_EQ(Names("cmbBackColor"), names);

    Child<QComboBox>("cmbBackColor")->setCurrentIndex(2);
    EXPECT_EQ(PaintedBackground("lbBody"), 0x008080u) << "teal";
    Child<QComboBox>("cmbForeColor")->setCurrentIndex(2);
    EXPECT_EQ(Body()->palette().color(QPalette::WindowText),
              Body()->palette().color(QPalette::Window))
        << "the same entry in both boxes writes invisible text";
}

TEST_F(FontSampleWindow, TypedSizesApplyAtOnce) {
    Open({{Navy, "#000080", ""}, {Yellow, "#FFFF00", ""}});
    const struct {
        const char* Typed;
        int Size;
    } cases[] = {{"15", 15}, {"abc", 12}, {"48", 48}};
    for (const auto& c : cases) {
        TypeSize(c.Typed);
        EXPECT_EQ(Body()->font().pointSize(), c.Size) << c.Typed;
        EXPECT_EQ(Child<QLabel>("lbHeader")->font().pointSize(), c.Size) << c.Typed;
    }
}

TEST_F(FontSampleWindow, TheSampleKeepsToItsAreaAtAnySize) {
    Open({{Navy, "#000080", ""}, {Yellow, "#FFFF00", ""}});
    for (const char* size : {"12", "96"}) {
        TypeSize(size);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect panel = Child<QWidget>("pnMain")->geometry();
        EXPECT_EQ(panel, QRect(10, 10, Window->width() - 20, 89)) << size;
        EXPECT_EQ(Child<QWidget>("cmbFontSize")->geometry().topLeft(), QPoint(273, 0)) << size;
        EXPECT_GT(Child<QLabel>("lbHeader")->geometry().top(), panel.bottom()) << size;
        const QRect body = Body()->parentWidget()->geometry();
        EXPECT_GT(body.top(), Child<QLabel>("lbHeader")->geometry().bottom()) << size;
        EXPECT_EQ(Body()->size(), body.size()) << size;
    }
}

// A copy of DejaVu Sans that names another maker in its OS/2 table: the font database then
// knows the family from two foundries, as it does URW's fonts from their two packages.
QByteArray DejaVuSansFromAnotherFoundry() {
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray font = file.readAll();
    const auto number = [&font](qsizetype at, int bytes) {
        quint32 n = 0;
        for (int i = 0; i < bytes; ++i)
            n = n << 8 | quint8(font[at + i]);
        return n;
    };
    constexpr qsizetype VendorInOS2 = 58;
    for (quint32 table = 0; table < number(4, 2); ++table) {
        const qsizetype record = 12 + 16 * qsizetype(table);
        if (font.mid(record, 4) == "OS/2") {
            font.replace(qsizetype(number(record + 8, 4)) + VendorInOS2, 4, "Tst ");
            return font;
        }
    }
    return {};
}

TEST_F(FontSampleWindow, ListsEachInstalledFamilyOnceAndAppliesTheChosenOne) {
    // Qt's offscreen font database on Windows reads a folder and tells no foundries apart.
    if (!HUESPOTTER_FONT_FOUNDRIES) GTEST_SKIP() << "the font database tells no foundries apart";
    const QByteArray copy = DejaVuSansFromAnotherFoundry();
    ASSERT_FALSE(copy.isEmpty()) << "fonts-dejavu-core is installed";
    const int added = QFontDatabase::addApplicationFontFromData(copy);
    ASSERT_GE(added, 0);
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans [Tst ]"))
        << "the database tags a family of two foundries with each";

    Open({{Navy, "#000080", ""}, {Yellow, "#FFFF00", ""}});
    auto* fonts = Child<QComboBox>("cmbFont");
    QStringList listed;
    for (int i = 0; i < fonts->count(); ++i)
        listed << fonts->itemText(i);
    EXPECT_EQ(listed.count("DejaVu Sans"), 1);
    EXPECT_TRUE(listed.filter("[").isEmpty()) << listed.filter("[").join(", ").toStdString();
    QStringList once = listed;
    once.removeDuplicates();
    EXPECT_EQ(once, listed) << "each family once";
    for (const QString& family : QFontDatabase::families())
        EXPECT_TRUE(listed.contains(family.section(" [", 0, 0))) << family.toStdString();

    EXPECT_EQ(fonts->currentIndex(), 0);
    EXPECT_EQ(Body()->font().family(), listed.first());
    fonts->setCurrentIndex(int(listed.indexOf("DejaVu Sans")));
    EXPECT_EQ(Body()->font().family(), "DejaVu Sans");
    EXPECT_EQ(Child<QLabel>("lbHeader")->font().family(), "DejaVu Sans");
    QFontDatabase::removeApplicationFont(added);
}

} // namespace

namespace {

TEST_F(FontSampleWindow, TheContrastRatioFollowsEitherColourWithItsVerdicts) {
    Open({{0x000000, "#000000", ""},
          {0xFFFFFF, "#FFFFFF", ""},
          {0x777777, "#777777", ""},
          {0x767676, "#767676", ""},
          {0x949494, "#949494", ""}});
    EXPECT_EQ(Child<QLabel>("lbContrast")->text(), "Contrast ratio");
    EXPECT_EQ(Child<QLabel>("lbLevelAA")->text(), "AA");
    EXPECT_EQ(Child<QLabel>("lbLevelAAA")->text(), "AAA");
    EXPECT_EQ(Child<QLabel>("lbNormalText")->text(), "Normal text");
    EXPECT_EQ(Child<QLabel>("lbLargeText")->text(), "Large text");
    const struct {
        const char* Name;
        int Text, Background;
        const char* Ratio;
        QStringList Verdicts; // normal AA, normal AAA, large AA, large AAA
    } cases[] = {
        {"black on white", 0, 1, "21.00:1", {"Pass", "Pass", "Pass", "Pass"}},
        {"#777777 on white", 2, 1, "4.47:1", {"Fail", "Fail", "Pass", "Fail"}},
        {"#767676 on white", 3, 1, "4.54:1", {"Pass", "Fail", "Pass", "Pass"}},
        {"white on #949494", 1, 4, "3.03:1", {"Fail", "Fail", "Pass", "Fail"}},
        {"#949494 on itself", 4, 4, "1.00:1", {"Fail", "Fail", "Fail", "Fail"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Child<QComboBox>("cmbForeColor")->setCurrentIndex(c.Text);
        Child<QComboBox>("cmbBackColor")->setCurrentIndex(c.Background);
        // The decimal separator is the locale's; the figures are not.
        QString ratio = Child<QLabel>("lbContrastRatio")->text();
        ratio.replace(QLocale::system().decimalPoint(), QStringLiteral("."));
        EXPECT_EQ(ratio, c.Ratio);
        QStringList verdicts;
        for (const char* label : {"lbNormalAA", "lbNormalAAA", "lbLargeAA", "lbLargeAAA"})
            verdicts << Child<QLabel>(label)->text();
        EXPECT_EQ(verdicts, c.Verdicts);
    }
}

TEST_F(FontSampleWindow, TheApcaContrastStandsBesideTheRatioWithItsSign) {
    // The published keystone pairs of apca-w3, cut to one decimal towards 0.
    Open({{0x888888, "#888888", ""},
          {0xFFFFFF, "#FFFFFF", ""},
          {0x000000, "#000000", ""},
          {0xAAAAAA, "#AAAAAA", ""},
          {0x332211, "#112233", ""},
          {0xFFEEDD, "#DDEEFF", ""},
          {0x444444, "#444444", ""}});
    const struct {
        const char* Name;
        int Text, Background;
        const char* Lc;
    } cases[] = {
        {"#888 on #fff", 0, 1, "Lc 63.0"},    {"#fff on #888", 1, 0, "Lc -68.5"},
        {"#000 on #aaa", 2, 3, "Lc 58.1"},    {"#aaa on #000", 3, 2, "Lc -56.2"},
        {"#123 on #def", 4, 5, "Lc 91.6"},    {"#def on #123", 5, 4, "Lc -93.0"},
        {"#123 on #444", 4, 6, "Lc 8.3"},     {"#444 on #123", 6, 4, "Lc -7.5"},
        {"black on white", 2, 1, "Lc 106.0"}, {"a colour on itself", 6, 6, "Lc 0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Child<QComboBox>("cmbForeColor")->setCurrentIndex(c.Text);
        Child<QComboBox>("cmbBackColor")->setCurrentIndex(c.Background);
        QString lc = Child<QLabel>("lbApca")->text();
        lc.replace(QLocale::system().decimalPoint(), QStringLiteral("."));
        EXPECT_EQ(lc, c.Lc);
    }
    const QRect ratio = Child<QLabel>("lbContrastRatio")->geometry();
    const QRect apca = Child<QLabel>("lbApca")->geometry();
    EXPECT_EQ(apca.top(), ratio.top());
    EXPECT_GT(apca.left(), ratio.right());
    EXPECT_FALSE(Child<QLabel>("lbApca")->toolTip().isEmpty());
}

TEST_F(FontSampleWindow, TheSwatchesAndTheSampleShowWhatAViewerWithTheVisionSees) {
    constexpr TGraphicsColor Red = 0x0000FF, Green = 0x00FF00;
    const TGraphicsColor ItemColors[] = {Red, Green, Navy};
    Open({{Red, "#FF0000", ""}, {Green, "#00FF00", ""}, {Navy, "#000080", ""}});
    const QString ratio = Child<QLabel>("lbContrastRatio")->text();
    const QString lc = Child<QLabel>("lbApca")->text();
    const struct {
        const char* Name;
        TVision Vision;
    } cases[] = {
        {"protanopia", {vdProtan, 10}},       {"deuteranomaly at 0.6", {vdDeutan, 6}},
        {"tritanopia", {vdTritan, 10}},       {"tritanomaly at 0.2", {vdTritan, 2}},
        {"achromatopsia", {vdAchromatopsia}}, {"normal vision again", {vdNone}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Window->SetVision(c.Vision);
        QCoreApplication::processEvents();
        const TGraphicsColor red = SeenWith(c.Vision, Red), green = SeenWith(c.Vision, Green);
        const auto rgb = [](TGraphicsColor g) { return qRgb(g & 0xFF, (g >> 8) & 0xFF, g >> 16); };
        for (const char* label : {"lbBody", "lbHeader"}) {
            EXPECT_EQ(PaintedBackground(label), rgb(green) & 0xFFFFFF) << label;
            EXPECT_EQ(Child<QLabel>(label)->palette().color(QPalette::WindowText), rgb(red))
                << label;
        }
        // Each colour box as painted with each colour chosen: its swatch inside the outline.
        for (const char* box : {"cmbForeColor", "cmbBackColor"}) {
            auto* colors = Child<QComboBox>(box);
            const int selected = colors->currentIndex();
            const int inside = (colors->iconSize().width() - 2) * (colors->iconSize().height() - 2);
            for (int i = 0; i < colors->count(); ++i) {
                colors->setCurrentIndex(i);
                const TGraphicsColor seen = SeenWith(c.Vision, ItemColors[i]);
                EXPECT_GE(PaintedCount(colors, rgb(seen)), inside) << box << " " << i;
            }
            colors->setCurrentIndex(selected);
        }
        // The figures are those of the colours themselves, whoever looks.
        EXPECT_EQ(Child<QLabel>("lbContrastRatio")->text(), ratio);
        EXPECT_EQ(Child<QLabel>("lbApca")->text(), lc);
    }
}

TEST_F(FontSampleWindow, TheContrastTextsAreTranslated) {
    Language().SelectLanguage("German");
    Open({{0x000000, "#000000", ""}, {0x777777, "#777777", ""}});
    EXPECT_EQ(Child<QLabel>("lbContrast")->text(), "Kontrastverhältnis");
    EXPECT_EQ(Child<QLabel>("lbNormalText")->text(), "Normaler Text");
    EXPECT_EQ(Child<QLabel>("lbNormalAA")->text(), "Bestanden");
    EXPECT_EQ(Child<QLabel>("lbNormalAAA")->text(), "Nicht bestanden");
    Language().SelectLanguage("English");
}

} // namespace
