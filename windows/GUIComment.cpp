// SPDX-License-Identifier: MIT
#include "GUIComment.h"

#include "DesignScale.h"
#include "SecondaryWindow.h"

#include <QLineEdit>
#include <QValidator>
#include <limits>

namespace {

constexpr int FontPixels = 11;

// A comment is one line of a colour list: whatever reaches the edit box (typed, pasted, or the
// comment it starts with), control characters become blanks, so what it shows is what is kept.
class TOneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        for (QChar& c : input)
            if (c.unicode() < u' ') c = u' ';
        return Acceptable;
    }
};

} // namespace

TfmComment::TfmComment(const QString& title, const QString& comment, QWidget* owner)
    : QInputDialog(owner) {
    setWindowTitle(title);
    setLabelText(QString());
    setInputMode(QInputDialog::TextInput);
    auto* edit = findChild<QLineEdit*>();
    // A comment has no length limit; a line edit would cut it at 32,767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new TOneLineValidator(edit));
    // The dialog shows no label: the box is read by the title.
    edit->setAccessibleName(title);
    // Wide enough for the title: the dialog's layout takes its width from the text box.
    edit->setMinimumWidth(WidthForTitle(this));
    setTextValue(comment);
    // Its layout follows the style's metrics, which grow with the screen's resolution already.
    setFont(DesignFont(this, FontPixels));
}
