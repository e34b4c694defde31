// SPDX-License-Identifier: MIT
#include "HistoryFileDialogs.h"

#include "Desktop.h"
#include "GUILang.h"

#include <QFileDialog>
#include <QFileInfo>
#include <vector>

namespace {

// Asks for a file to open or to save through Qt's file dialog, run by the caller's function, and
// gives back only the answer: no file is read or written here. For saving, one list of choices
// ties each filter text to its suffix and format. The filter strings are taken from that list in
// its order, so the index of a filter finds its choice.
struct TSaveChoice {
    QString Filter;
    QString Suffix;
    TPaletteFormat Format;
};

QStringList Filters(const std::vector<TSaveChoice>& choices) {
    QStringList filters;
    for (const TSaveChoice& choice : choices)
        filters << choice.Filter;
    return filters;
}

std::vector<TSaveChoice> SaveChoices() {
    return {
        {Language().Translate(QStringLiteral("Colour List")) + QStringLiteral(" (*.txt)"),
         QStringLiteral("txt"), TPaletteFormat::pfColorList},
        {QStringLiteral("HTML (*.htm)"), QStringLiteral("htm"), TPaletteFormat::pfHtml},
        {QStringLiteral("GIMP Palette (*.gpl)"), QStringLiteral("gpl"), TPaletteFormat::pfGimp},
        {QStringLiteral("Adobe Swatch Exchange (*.ase)"), QStringLiteral("ase"),
         TPaletteFormat::pfAse},
        {QStringLiteral("CSS (*.css)"), QStringLiteral("css"), TPaletteFormat::pfCss},
    };
}

} // namespace

THistoryFileDialogs::THistoryFileDialogs(QWidget* owner, TRunDialog runDialog)
    : Owner(owner), RunDialog(std::move(runDialog)) {}

std::optional<QString> THistoryFileDialogs::AskOpen() const {
    QFileDialog dialog(Owner, {}, FileDialogStartFolder());
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString list = Language().Translate(QStringLiteral("Colour List"));
    dialog.setNameFilters({Language().Translate(QStringLiteral("Colour Lists and Palettes")) +
                               QStringLiteral(" (*.txt *.gpl *.ase)"),
                           list + QStringLiteral(" (*.txt)"),
                           QStringLiteral("GIMP Palette (*.gpl)"),
                           QStringLiteral("Adobe Swatch Exchange (*.ase)")});
    const int result = RunDialog(dialog);
    // A dialog accepted without a file counts as cancelled, which also keeps front() from an empty
    // list.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<TSaveTarget> THistoryFileDialogs::AskSaveAs() const {
    const std::vector<TSaveChoice> choices = SaveChoices();
    const QStringList filters = Filters(choices);
    QFileDialog dialog(Owner, {}, FileDialogStartFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // The dialog starts on the first filter, and filterSelected comes only with a later choice, so
    // the first suffix is set here.
    dialog.setDefaultSuffix(choices.front().Suffix);
    // The suffix follows the format chosen, so a page typed without extension ends in ".htm".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &choices](const QString& filter) {
                         // A filter that is not in the list gives -1 and leaves the suffix as it
                         // was.
                         if (const qsizetype i = filters.indexOf(filter); i >= 0)
                             dialog.setDefaultSuffix(choices[std::size_t(i)].Suffix);
                     });
    const int result = RunDialog(dialog);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString fileName = dialog.selectedFiles().front();
    // The name goes before the filter: "a.gpl" saved under the CSS filter gives pfGimp.
    if (const auto named = PaletteFormatOfFileName(QFileInfo(fileName).fileName().toStdString()))
        return TSaveTarget{fileName, *named};
    // Reached when the name tells no format, so the filter's position picks it: HTML, the second,
    // has index 1 and gives pfHtml.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen < 0) return std::nullopt;
    return TSaveTarget{fileName, choices[std::size_t(chosen)].Format};
}
