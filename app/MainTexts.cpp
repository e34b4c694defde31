// SPDX-License-Identifier: MIT
#include "MainTexts.h"

#include "Accessible.h"
#include "ColorText.h"
#include "GUILang.h"
#include "Mnemonics.h"
#include "ui_GUIMain.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <array>
#include <map>
#include <vector>

namespace {

void SetCaption(QObject* target, const QString& text) {
    if (auto* menu = qobject_cast<QMenu*>(target))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(target))
        action->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
}

QString CaptionOf(const QObject* target) {
    if (auto* menu = qobject_cast<const QMenu*>(target)) return menu->title();
    if (auto* action = qobject_cast<const QAction*>(target)) return action->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(target)) return button->text();
    return {};
}

enum TProperty { Caption, Hint, AccessibleName };

struct TWindowText {
    const char* Key;
    QObject* Target;
    TProperty Property;
};

std::vector<TWindowText> WindowTexts(Ui::TfmColorPicker& ui) {
    return {
        {"Help", ui.mmiHelp, Caption},
        {"Online Help", ui.acHelp, Caption},
        {"About", ui.acAbout, Caption},
        {"Colour List", ui.mmiColorList, Caption},
        {"Open", ui.acOpen, Caption},
        {"Save As...", ui.acSave, Caption},
        {"Clear All", ui.acClear, Caption},
        {"Undo", ui.acUndo, Caption},
        {"Keep History Between Sessions", ui.acKeepHistory, Caption},
        {"Tools", ui.mmiTools, Caption},
        {"Colour Wheels", ui.mmiColorWheels, Caption},
        {"Number of Colours", ui.mmiNumberOfColours, Caption},
        {"Text", ui.acText, Caption},
        {"Options", ui.mmiOptions, Caption},
        {"Zoom", ui.mmiZoom, Caption},
        {"Disable", ui.acZoomDisable, Caption},
        {"Colour Sample Area", ui.mmiColorPickingArea, Caption},
        {"1 Pixel (Precise)", ui.acColorPickingArea1Px, Caption},
        {"3 by 3 Average", ui.acColorPickingArea3Px, Caption},
        {"5 by 5 Average", ui.acColorPickingArea5Px, Caption},
        {"Hotkeys", ui.acHotkeys, Caption},
        {"Stay on Top", ui.acStayOnTop, Caption},
        {"Show # in HTML code", ui.acShowHash, Caption},
        {"Copy Value", ui.bbCopy, Caption},
        {"Contrasting", ui.rbContrast, Caption},
        {"Similar", ui.rbSimilar, Caption},
        {"Copy to Clipboard", ui.acCopy, Caption},
        {"Delete Colour", ui.acDelete, Caption},
        {"Comment Colour", ui.acComment, Caption},
        {"Copy current colour value to clipboard", ui.bbCopy, Hint},
        {"Colour editor and Harmonious colour finder", ui.bbExpand, Hint},
        {"Colour value", ui.edCurrentColor, AccessibleName},
        {"Colour under the pointer", ui.pbColor, AccessibleName},
        {"Magnifier", ui.pbZoom, AccessibleName},
        {"History", ui.lbDraw, AccessibleName},
        {"Mixing mode", ui.rgMixingMode, AccessibleName},
        {"Picked colour", ui.pbPickedColor, AccessibleName},
        {"Harmonious colours", ui.pbHarmonicColors, AccessibleName},
        {"Gradient", ui.pbGradient, AccessibleName},
    };
}

// Qt's words on the buttons, labels, columns, menus and questions of the program's message boxes
// and dialogs, and the catalogue's keys for them: one key a line, where "%s" alone stands for
// Qt's argument.
struct TQtWord {
    const char* Context;
    const char* Source;
    std::array<const char*, 3> Lines;
};
constexpr TQtWord ButtonWords[] = {
    {"QPlatformTheme", "OK", {"OK"}},
    {"QPlatformTheme", "Cancel", {"Cancel"}},
    {"QPlatformTheme", "&Yes", {"Yes"}},
    {"QPlatformTheme", "&No", {"No"}},
    {"QFileDialog", "&Open", {"Open"}},
    {"QFileDialog", "Look in:", {"Look in:"}},
    {"QFileDialog", "File &name:", {"File name:"}},
    {"QFileDialog", "Files of type:", {"Files of type:"}},
    {"QFileDialog", "Back", {"Back"}},
    {"QFileDialog", "Forward", {"Forward"}},
    {"QFileDialog", "Parent Directory", {"Parent Directory"}},
    {"QFileDialog", "Create New Folder", {"Create New Folder"}},
    {"QFileDialog", "List View", {"List View"}},
    {"QFileDialog", "Detail View", {"Detail View"}},
    {"QFileDialog", "Recent Places", {"Recent Places"}},
    {"QFileDialog", "&Save", {"Save"}},
    {"QFileDialog", "&Rename", {"Rename"}},
    {"QFileDialog", "&Delete", {"Delete"}},
    {"QFileDialog", "Delete", {"Delete"}},
    {"QFileDialog", "Show &hidden files", {"Show hidden files"}},
    {"QFileDialog", "&New Folder", {"New Folder"}},
    {"QFileDialog", "New Folder", {"New Folder"}},
    {"QFileDialog",
     "%1 already exists.\nDo you want to replace it?",
     {"%s already exists.", "Do you want to replace it?"}},
    {"QFileDialog",
     "Are you sure you want to delete '%1'?",
     {"Are you sure you want to delete '%s'?"}},
    {"QFileDialog",
     "'%1' is write protected.\nDo you want to delete it anyway?",
     {"'%s' is write protected.", "Do you want to delete it anyway?"}},
    {"QFileDialog",
     "%1\nFile not found.\nPlease verify the correct file name was given.",
     {"%s", "File not found.", "Please verify the correct file name was given."}},
    {"QFileDialog",
     "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     {"%s", "Directory not found.", "Please verify the correct directory name was given."}},
    {"QFileSystemModel", "Name", {"Name"}},
    {"QFileSystemModel", "Size", {"Size"}},
    {"QFileSystemModel", "Type", {"Type"}},
    {"QFileSystemModel", "Date Modified", {"Date Modified"}},
    {"QFileSystemModel", "My Computer", {"My Computer"}},
};

// The catalogue's lines of the word in Qt's form, or none where the catalogue's English would
// only replace Qt's own, with its shortcut letter.
QString CatalogueWords(const TQtWord& word) {
    QStringList lines;
    bool translated = false;
    for (const char* line : word.Lines) {
        if (!line) break;
        const QString key = QString::fromLatin1(line);
        const QString text = Language().Translate(key);
        translated = translated || text != key;
        lines << text;
    }
    return translated ? lines.join(u'\n').replace(QStringLiteral("%s"), QStringLiteral("%1"))
                      : QString();
}

} // namespace

QString TCatalogueButtons::translate(const char* context, const char* sourceText, const char*,
                                     int) const {
    for (const TQtWord& word : ButtonWords)
        if (qstrcmp(context, word.Context) == 0 && qstrcmp(sourceText, word.Source) == 0)
            return CatalogueWords(word);
    return {};
}

using TEnglishCaptions = std::map<const QObject*, QString>;

constexpr const char* PlainCaption = "huespotterPlainCaption";
constexpr const char* MarkedCaption = "huespotterMarkedCaption";

// The caption without the mnemonic given to it before, where nothing has set another since:
// a caption the catalogue does not hold stays as it is from one language to the next.
QString UnmarkedCaption(const QObject* target) {
    const QString caption = CaptionOf(target);
    return caption == target->property(MarkedCaption).toString()
               ? target->property(PlainCaption).toString()
               : caption;
}

// One group's captions get their mnemonics together, unique among them.
void GiveMnemonics(const std::vector<QObject*>& group, const TEnglishCaptions& english) {
    QStringList captions, englishCaptions;
    for (const QObject* target : group) {
        captions << UnmarkedCaption(target);
        const auto found = english.find(target);
        englishCaptions << (found == english.end() ? captions.back() : found->second);
    }
    const QStringList marked = WithMnemonics(captions, englishCaptions);
    for (std::size_t i = 0; i < group.size(); ++i) {
        const qsizetype at = qsizetype(i);
        group[i]->setProperty(PlainCaption, captions[at]);
        group[i]->setProperty(MarkedCaption, marked[at]);
        SetCaption(group[i], marked[at]);
    }
}

// A menu's commands, and those of its submenus, each submenu a group of its own.
void GiveMenuMnemonics(QMenu& menu, const TEnglishCaptions& english) {
    std::vector<QObject*> group;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        // The action is the submenu's caption: it takes the submenu's title.
        group.push_back(action->menu() ? static_cast<QObject*>(action->menu()) : action);
        if (QMenu* submenu = action->menu()) GiveMenuMnemonics(*submenu, english);
    }
    GiveMnemonics(group, english);
}

// Alt with a letter reaches the menu bar and the window's buttons alike.
void GiveWindowMnemonics(Ui::TfmColorPicker& ui, const TEnglishCaptions& english) {
    std::vector<QObject*> window;
    for (QAction* action : ui.MainMenu->actions())
        if (QMenu* menu = action->menu()) {
            window.push_back(menu);
            GiveMenuMnemonics(*menu, english);
        }
    window.insert(window.end(), {ui.bbCopy, ui.rbContrast, ui.rbSimilar});
    GiveMnemonics(window, english);
    if (auto* rowMenu = ui.lbDraw->findChild<QMenu*>(QStringLiteral("pmColorOperations")))
        GiveMenuMnemonics(*rowMenu, english);
}

void TranslateMainWindow(Ui::TfmColorPicker& ui) {
    TEnglishCaptions english;
    for (const TWindowText& text : WindowTexts(ui)) {
        if (text.Property == Caption) english[text.Target] = QString::fromUtf8(text.Key);
        const QString translated = Language().Translate(QString::fromUtf8(text.Key));
        if (text.Property == Hint)
            qobject_cast<QWidget*>(text.Target)->setToolTip(translated);
        else if (text.Property == AccessibleName)
            SetAccessibleName(*qobject_cast<QWidget*>(text.Target), translated);
        else
            SetCaption(text.Target, translated);
    }
    GiveWindowMnemonics(ui, english);
    SetComboBoxName(*ui.cmbDisplayType, Language().Translate(QStringLiteral("Notation")));
    // The first nine captions are the same in every language; the later ones are the
    // catalogue's.
    for (int type = dtLab; type < DisplayTypeCount; ++type)
        ui.cmbDisplayType->setItemText(type, Language().Translate(QString::fromUtf8(
                                                 DisplayTypeCaptions[type].data(),
                                                 qsizetype(DisplayTypeCaptions[type].size()))));
}

void TQtTranslations::Load() {
    // Set, so that a right-to-left translation does not turn the whole program round: the
    // main window follows the language itself, and painted texts such as the history rows,
    // which begin with left-to-right values, keep to the left.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::removeTranslator(&QtTexts);
    // The translator installed last is asked first: Qt's own words win where it has them.
    QCoreApplication::removeTranslator(&Buttons);
    QCoreApplication::installTranslator(&Buttons);
    if (QtTexts.load(LocaleOfLanguage(Language().LanguageName()), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtTexts);
}
