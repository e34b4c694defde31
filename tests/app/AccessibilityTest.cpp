// SPDX-License-Identifier: MIT
// What the main window tells screen readers, in every language, read through Qt's interfaces.
#include "GUIMain.h"
#include "MainWindowFixture.h"
#include "Mnemonics.h"
#include "TestColor.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
    return iface;
}

QString Caption(const QAction* action) {
    return action->menu() ? action->menu()->title() : action->text();
}

// Every caption of the group has a mnemonic that no other caption of it has.
void ExpectUniqueMnemonics(const QStringList& captions, const std::string& group) {
    QSet<QString> seen;
    for (const QString& caption : captions) {
        const QString mnemonic = MnemonicOf(caption);
        EXPECT_FALSE(mnemonic.isEmpty()) << group << ": " << caption.toStdString();
        EXPECT_FALSE(seen.contains(mnemonic)) << group << ": " << caption.toStdString();
        seen.insert(mnemonic);
    }
}

void ExpectMenuMnemonics(const QMenu& menu, const std::string& language) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        captions << Caption(action);
        if (action->menu()) ExpectMenuMnemonics(*action->menu(), language);
    }
    ExpectUniqueMnemonics(captions, language + " " + menu.objectName().toStdString());
}

TEST_F(MainWindow, EveryMenuAndCommandHasAMnemonicOfItsOwnInEveryLanguage) {
    for (const QString& language : Language().ReadSections()) {
        Language().SelectLanguage(language);
        Window->ApplyLanguage();
        const std::string name = language.toStdString();
        QStringList window;
        for (const QAction* action : Window->menuBar()->actions()) {
            window << Caption(action);
            ExpectMenuMnemonics(*action->menu(), name);
        }
        for (const char* button : {"bbCopy", "rbContrast", "rbSimilar"})
            window << Child<QAbstractButton>(button)->text();
        ExpectUniqueMnemonics(window, name + " window");
        ExpectMenuMnemonics(*Child<QMenu>("pmColorOperations"), name);
        // Shown and read as the catalogue words it, the mnemonic aside.
        EXPECT_EQ(WithoutMnemonic(Child<QMenu>("mmiColorList")->title())
                      .remove(QRegularExpression("\\(.\\)$")),
                  Language().Translate("Colour List"))
            << name;
    }
    Language().SelectLanguage("English");
    Window->ApplyLanguage();
}

TEST_F(MainWindow, ControlsAreNamedInTheCurrentLanguage) {
    const struct {
        const char *Control, *Key;
    } cases[] = {
        {"edCurrentColor", "Colour value"},
        {"pbColor", "Colour under the pointer"},
        {"pbZoom", "Magnifier"},
        {"lbDraw", "History"},
        {"pbPickedColor", "Picked colour"},
        {"pbHarmonicColors", "Harmonious colours"},
        {"pbGradient", "Gradient"},
        {"sbRValue", "Red"},
        {"sbBValue", "Blue"},
    };
    Window->SetMixingMode(0);
    for (const char* language : {"English", "German", "Japanese"}) {
        Language().SelectLanguage(language);
        Window->ApplyLanguage();
        for (const auto& c : cases) {
            EXPECT_EQ(Accessible(Child<QWidget>(c.Control))->text(QAccessible::Name),
                      Language().Translate(c.Key))
                << language << " " << c.Control;
            if (std::string_view(language) != "English") {
                EXPECT_NE(Language().Translate(c.Key), c.Key) << language << " " << c.Key;
            }
        }
        // On Linux Qt reads a drop-down list by its value; its list of choices by its name.
        auto* notation = Child<QComboBox>("cmbDisplayType");
        EXPECT_EQ(Accessible(notation->view())->text(QAccessible::Name),
                  Language().Translate("Notation"))
            << language;
        const QString unfold =
            Window->IsCollapsed() ? "Show the colour editor" : "Hide the colour editor";
        EXPECT_EQ(Child<QWidget>("bbExpand")->accessibleName(), Language().Translate(unfold))
            << language;
    }
    Language().SelectLanguage("English");
    Window->ApplyLanguage();
}

TEST_F(MainWindow, ControlsHaveTheirRoles) {
    const struct {
        const char* Control;
        QAccessible::Role Role;
    } cases[] = {
        {"edCurrentColor", QAccessible::EditableText},
        {"bbExpand", QAccessible::Button},
        {"pbColor", QAccessible::Graphic},
        {"pbZoom", QAccessible::Graphic},
        {"lbDraw", QAccessible::List},
        {"sbGValue", QAccessible::Slider},
        {"pbGradient", QAccessible::Graphic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Accessible(Child<QWidget>(c.Control))->role(), c.Role) << c.Control;
}

TEST_F(MainWindow, TheUnfoldButtonSaysWhatItDoes) {
    const QString before = Child<QWidget>("bbExpand")->accessibleName();
    Window->bbExpandClick();
    const QString after = Child<QWidget>("bbExpand")->accessibleName();
    EXPECT_EQ(QSet<QString>({before, after}),
              QSet<QString>({"Hide the colour editor", "Show the colour editor"}));
    EXPECT_EQ(after, Window->IsCollapsed() ? "Show the colour editor" : "Hide the colour editor");
}

TEST_F(MainWindow, TheMixersSlidersAreNamedByTheChannelsOfTheMode) {
    const struct {
        int Mode;
        QStringList Names;
    } cases[] = {
        {0, {"Red", "Green", "Blue"}},
        {1, {"Hue", "Saturation", "Brightness"}},
        {2, {"Hue", "Saturation", "Lightness"}},
    };
    Window->SetPickedColor(RGB(30, 144, 255), false);
    for (const auto& c : cases) {
        Window->SetMixingMode(c.Mode);
        QStringList names;
        for (const char* slider : {"sbRValue", "sbGValue", "sbBValue"})
            names << Accessible(Child<QWidget>(slider))->text(QAccessible::Name);
        EXPECT_EQ(names, c.Names) << c.Mode;
        QAccessibleValueInterface* value = Accessible(Child<QWidget>("sbRValue"))->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), Child<QScrollBar>("sbRValue")->value()) << c.Mode;
    }
}

TEST_F(MainWindow, TheSwatchesDescribeTheirColoursInTheChosenNotation) {
    Window->SetPickedColor(RGB(255, 0, 0), true);
    Window->SetPickedColor(RGB(30, 144, 255), true);
    MovePointer(1, 2);
    const QString pointer = Child<QLabel>("lbColor")->text();
    EXPECT_EQ(Child<QWidget>("pbColor")->accessibleDescription(), pointer);
    EXPECT_EQ(Child<QWidget>("pbZoom")->accessibleDescription(), pointer);
    EXPECT_EQ(Child<QWidget>("pbPickedColor")->accessibleDescription(), "#1E90FF");
    EXPECT_EQ(Child<QWidget>("pbGradient")->accessibleDescription(), "From #1E90FF to #FF0000");
    Child<QRadioButton>("rbContrast")->click();
    EXPECT_EQ(Child<QWidget>("pbHarmonicColors")->accessibleDescription().split(", ").size(), 6);

    Child<QComboBox>("cmbDisplayType")->setCurrentIndex(1); // RGB
    EXPECT_EQ(Child<QWidget>("pbPickedColor")->accessibleDescription(), "30, 144, 255");
}

TEST_F(MainWindow, TheHistoryIsAListOfItsRowsWithValuesAndComments) {
    Window->SetPickedColor(RGB(255, 128, 0), true);
    Window->SetPickedColor(RGB(30, 144, 255), true);
    Window->GetComments().SetComment(RGB(30, 144, 255), "sky of the logo");
    auto* view = Child<QAbstractItemView>("lbDraw");
    QAccessibleInterface* list = Accessible(view);
    ASSERT_EQ(list->childCount(), 2);
    const auto itemName = [list](int row) { return list->child(row)->text(QAccessible::Name); };
    EXPECT_EQ(itemName(0), "#1E90FF, sky of the logo");
    EXPECT_EQ(itemName(1), "#FF8000");
    EXPECT_EQ(list->child(1)->role(), QAccessible::ListItem);
    EXPECT_EQ(list->indexOfChild(list->child(1)), 1);
    EXPECT_EQ(list->child(0)->parent(), list);

    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_TRUE(list->child(1)->state().focused);
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_EQ(list->focusChild(), list->child(1));

    // A new pick is the new first item; the others move down with their rows.
    Window->SetPickedColor(RGB(0, 255, 0), true);
    ASSERT_EQ(list->childCount(), 3);
    EXPECT_EQ(itemName(0), "#00FF00");
    EXPECT_EQ(itemName(1), "#1E90FF, sky of the logo");
    Child<QComboBox>("cmbDisplayType")->setCurrentIndex(1); // RGB
    EXPECT_EQ(itemName(2), "255, 128, 0");
}

} // namespace
