// SPDX-License-Identifier: MIT
#include "MainTexts.h"

#include "ColorText.h"
#include "GUILang.h"
#include "ui_GUIMain.h"

#include <QGuiApplication>
#include <QLibraryInfo>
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

enum TProperty { Caption, Hint };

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
    };
}

// Qt's words on the buttons, labels and columns of the program's message boxes and dialogs,
// and the catalogue's keys for them.
struct TQtWord {
    const char* Context;
    const char* Source;
    const char* Key;
};
constexpr TQtWord ButtonWords[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Cancel"},
    {"QFileDialog", "&Open", "Open"},
    {"QFileDialog", "Look in:", "Look in:"},
    {"QFileDialog", "File &name:", "File name:"},
    {"QFileDialog", "Files of type:", "Files of type:"},
    {"QFileDialog", "Back", "Back"},
    {"QFileDialog", "Forward", "Forward"},
    {"QFileDialog", "Parent Directory", "Parent Directory"},
    {"QFileDialog", "Create New Folder", "Create New Folder"},
    {"QFileDialog", "List View", "List View"},
    {"QFileDialog", "Detail View", "Detail View"},
    {"QFileDialog", "Recent Places", "Recent Places"},
    {"QFileDialog", "&Save", "Save"},
    {"QFileSystemModel", "Name", "Name"},
    {"QFileSystemModel", "Size", "Size"},
    {"QFileSystemModel", "Type", "Type"},
    {"QFileSystemModel", "Date Modified", "Date Modified"},
    {"QFileSystemModel", "My Computer", "My Computer"},
};

} // namespace

QString TCatalogueButtons::translate(const char* context, const char* sourceText, const char*,
                                     int) const {
    for (const TQtWord& word : ButtonWords)
        if (qstrcmp(context, word.Context) == 0 && qstrcmp(sourceText, word.Source) == 0) {
            // The catalogue's English leaves Qt's own, with its shortcut letter.
            const QString key = QString::fromLatin1(word.Key);
            const QString translated = Language().Translate(key);
            return translated == key ? QString() : translated;
        }
    return {};
}

void TranslateMainWindow(Ui::TfmColorPicker& ui) {
    for (const TWindowText& text : WindowTexts(ui)) {
        const QString translated = Language().Translate(QString::fromUtf8(text.Key));
        if (text.Property == Hint)
            qobject_cast<QWidget*>(text.Target)->setToolTip(translated);
        else
            SetCaption(text.Target, translated);
    }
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
