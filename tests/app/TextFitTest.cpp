// SPDX-License-Identifier: MIT
// Every caption, label, hint and title of every window fits its control and overlaps no other
// control, in every language, measured with the metrics of the fonts the controls use. A second
// test runs the first again on a screen of 144 DPI.
#include "GUIFontSample.h"
#include "GUIHotkey.h"
#include "GUIWheels.h"
#include "MainWindowFixture.h"
#include "PickStatus.h"
#include "Process.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <climits>

namespace {

// Colours whose texts are long in some notation: three-digit fields, 100%, hues of 300.
// The last ones: the primaries' far-out a and b, the longest colour name (lightgoldenrodyellow).
constexpr TGraphicsColor LongTextColors[] = {0xFFFFFF, 0x000000, 0xFF00FF, 0xFF80FF, 0x000080,
                                             0x808000, 0xFF64C8, 0xDE2D7B, 0xDDDDDD, 0xFF0000,
                                             0x00FF00, 0x0000FF, 0xFF0080, 0xD2FAFA};

// Lists whose items are the user's fonts and colours, and the notations, which widen the window
// for the one chosen (each is looked at chosen): only the item shown must fit.
const QStringList ListsOfTheUsersThings{"cmbFont", "cmbForeColor", "cmbBackColor",
                                        "cmbDisplayType"};
// The text sample's own text, in whatever font and size the user chooses, keeps to its area.
const QStringList SampleTexts{"lbHeader", "lbBody"};

QString Describe(const QWidget* control, const QString& text, QSize need, QSize room) {
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(control->objectName().isEmpty() ? control->metaObject()->className()
                                             : control->objectName(),
             text)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

QString Misfit(const QWidget* control, const QString& text, QSize need, QSize room) {
    return need.width() <= room.width() && need.height() <= room.height()
               ? QString()
               : Describe(control, text, need, room);
}

QStringList LabelMisfits(const QLabel& label) {
    if (label.text().isEmpty()) return {};
    const QRect room = label.contentsRect().marginsRemoved(
        QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
    const QFontMetrics metrics = label.fontMetrics();
    const QSize need = label.wordWrap() ? metrics
                                              .boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                                            Qt::TextWordWrap, label.text())
                                              .size()
                                        : metrics.size(0, label.text());
    return {Misfit(&label, label.text(), need, room.size())};
}

QStringList ButtonMisfits(const QAbstractButton& button) {
    if (button.text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool push = qobject_cast<const QPushButton*>(&button) != nullptr;
    const QStyle::SubElement contents = push ? QStyle::SE_PushButtonContents
                                        : qobject_cast<const QRadioButton*>(&button)
                                            ? QStyle::SE_RadioButtonContents
                                            : QStyle::SE_CheckBoxContents;
    QSize room = button.style()->subElementRect(contents, &option, &button).size();
    if (!button.icon().isNull()) room.rwidth() -= button.iconSize().width() + 4;
    QString text = button.text();
    text.remove(QLatin1Char('&'));
    const QFontMetrics metrics = button.fontMetrics();
    return {Misfit(&button, text, {metrics.horizontalAdvance(text), metrics.height()}, room)};
}

QStringList ComboBoxMisfits(const QComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    QSize room =
        box.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
            .size();
    room.rwidth() -= 2; // the label keeps a pixel from each side of the field
    const QFontMetrics metrics = box.fontMetrics();
    const bool shownOnly = ListsOfTheUsersThings.contains(box.objectName());
    QStringList misfits;
    for (int i = 0; i < box.count(); ++i) {
        if (shownOnly && i != box.currentIndex()) continue;
        const int icon = box.itemIcon(i).isNull() ? 0 : box.iconSize().width() + 4;
        misfits << Misfit(&box, box.itemText(i),
                          {metrics.horizontalAdvance(box.itemText(i)) + icon, metrics.height()},
                          room);
    }
    return misfits;
}

QStringList LineEditMisfits(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    // The edit keeps two pixels inside each side and one for the cursor.
    const QRect room = edit.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                           .marginsRemoved(edit.textMargins())
                           .adjusted(2, 0, -3, 0);
    const QFontMetrics metrics = edit.fontMetrics();
    QStringList misfits;
    for (const QString& text : {edit.text(), edit.placeholderText()})
        misfits << Misfit(&edit, text, {metrics.horizontalAdvance(text), metrics.height()},
                          room.size());
    return misfits;
}

// The window manager draws the title in bold beside the window's icon and buttons, in a font
// that follows the desktop's resolution as the application's does.
QString TitleMisfit(const QWidget& window) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int need = metrics.horizontalAdvance(window.windowTitle()) + 4 * metrics.height();
    return need <= window.width() ? QString()
                                  : QStringLiteral("title \"%1\": needs %2, window has %3")
                                        .arg(window.windowTitle())
                                        .arg(need)
                                        .arg(window.width());
}

QStringList TextMisfits(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return LabelMisfits(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return ButtonMisfits(*button);
    if (const auto* box = qobject_cast<const QComboBox*>(&control)) return ComboBoxMisfits(*box);
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) return LineEditMisfits(*edit);
    return {};
}

bool CarriesText(const QWidget& control) {
    return qobject_cast<const QLabel*>(&control) ||
           qobject_cast<const QAbstractButton*>(&control) ||
           qobject_cast<const QComboBox*>(&control) || qobject_cast<const QLineEdit*>(&control);
}

// A control with text must not reach into another control beside it.
QStringList Overlaps(const QWidget& control) {
    QStringList overlaps;
    for (const QObject* object : control.parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (!other || other == &control || other->isWindow() || !other->isVisible()) continue;
        if (control.geometry().intersects(other->geometry()))
            overlaps
                << QStringLiteral("%1 overlaps %2").arg(control.objectName(), other->objectName());
    }
    return overlaps;
}

// A control with text must lie inside its parent, which would cut it off, or others laid out
// beside the parent would cover it.
QString Outside(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    return parent->rect().contains(control.geometry())
               ? QString()
               : QStringLiteral("%1 reaches beyond %2")
                     .arg(control.objectName(), parent->objectName());
}

/** What does not fit in the window and its controls, one line each; empty when all fits. */
QStringList Misfits(const QWidget& window) {
    QStringList misfits{TitleMisfit(window)};
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || !CarriesText(*control) ||
            SampleTexts.contains(control->objectName()))
            continue;
        // The line edit inside an editable list is the list's.
        if (qobject_cast<const QComboBox*>(control->parentWidget())) continue;
        misfits << TextMisfits(*control) << Overlaps(*control) << Outside(*control);
    }
    misfits.removeAll(QString());
    return misfits;
}

class TextFit : public MainWindow {
public:
    /** Shows the dialog for its geometry and notes what does not fit in it. */
    void Look(QWidget& window, const QString& where) {
        window.show();
        QCoreApplication::processEvents();
        for (const QString& misfit : Misfits(window))
            ADD_FAILURE() << Language().LanguageName().toStdString() << ", " << where.toStdString()
                          << ": " << misfit.toStdString();
    }

    template <typename T> T* OpenWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }

    void LookAtTheMainWindow(const QString& where) { Look(*Window, where); }

    // Every notation of every long value, under the swatch (the pointer's colour) and in the
    // value box (the picked colour).
    void LookAtEveryValueText() {
        auto* types = Child<QComboBox>("cmbDisplayType");
        int x = 10;
        for (int type = 0; type < types->count(); ++type) {
            types->setCurrentIndex(type);
            for (const TGraphicsColor color : LongTextColors) {
                x = x == 10 ? 11 : 10; // the tick reads only a pointer that moved
                SetPixel(x, 10, color);
                MovePointer(x, 10);
                Window->SetPickedColor(color, false);
                for (const QString& misfit : Misfits(*Window))
                    ADD_FAILURE() << Language().LanguageName().toStdString() << ", "
                                  << types->currentText().toStdString() << " of " << std::hex
                                  << color << ": " << misfit.toStdString();
            }
        }
    }

    // A row's text must not run into the list's edge, as mirrored rows did.
    void LookAtTheHistory() {
        auto* list = Child<QAbstractItemView>("lbDraw");
        const QImage rows = list->viewport()->grab().toImage();
        const QRect row = list->visualRect(list->model()->index(0, 0));
        const QRgb fill = rows.pixel(row.center().x(), row.top() + 1);
        for (int x = row.right() - 3; x < row.right(); ++x)
            for (int y = row.top() + 1; y < row.bottom(); ++y)
                if (rows.pixel(x, y) != fill)
                    ADD_FAILURE() << Language().LanguageName().toStdString()
                                  << ": the first history row's text reaches its right edge";
    }

    void LookAtTheDialogs() {
        SeeDialog = [this](QDialog& dialog) {
            Look(dialog, dialog.metaObject()->className());
            if (auto* hotkey = dynamic_cast<TfmHotKey*>(&dialog)) {
                QTest::keyClick(hotkey, Qt::Key_PageDown,
                                Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                    Qt::MetaModifier);
                Look(dialog, "the hotkey dialog with the longest combination");
            }
            dialog.hide();
        };
        Action("acHotkeys")->trigger();
        Action("acAbout")->trigger();
        Window->ChooseLanguage();
        auto* list = Child<QAbstractItemView>("lbDraw");
        list->setCurrentIndex(list->model()->index(0, 0));
        Action("acComment")->trigger();
        Window->AskToClose = nullptr;
        EXPECT_FALSE(Window->close()) << "the close question was cancelled";
        SeeDialog = nullptr;
    }

    void LookAtTheSecondaryWindows() {
        Action("acRGBWheel")->trigger();
        if (auto* wheel = OpenWindow<TfmWheels>()) {
            Look(*wheel, "the colour wheel");
            // Its marks' texts are painted: each must lie inside the window at its least size.
            const TWheelLayout layout = WheelLayout(wheel->minimumWidth(), wheel->minimumHeight());
            for (const TWheelLabel& label : WheelLabels(layout, wheel->fontMetrics()))
                if (!QRect(QPoint(), wheel->minimumSize()).contains(label.Place))
                    ADD_FAILURE() << Language().LanguageName().toStdString() << ", the wheel: \""
                                  << label.Text.toStdString() << "\" leaves the window";
            wheel->close();
        }
        Window->UpdateActions();
        Action("acText")->trigger();
        if (auto* sample = OpenWindow<TfmFontSample>()) {
            Look(*sample, "the text sample");
            sample->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(TextFit, EveryTextFitsItsControlInEveryLanguage) {
    if (const QByteArray dpi = qgetenv("HUESPOTTER_TEST_DPI"); !dpi.isEmpty()) {
        ASSERT_EQ(std::lround(Window->screen()->logicalDotsPerInch()), dpi.toInt());
    }
    Window->bbExpandClick(); // unfolded: every control shows
    ASSERT_FALSE(Window->IsCollapsed());
    LookAtTheMainWindow("before the pointer first moves");
    for (const TGraphicsColor color : {0x0000FFu, 0x00FF00u})
        Window->SetPickedColor(color, true);

    for (const QString& name : Language().ReadSections()) {
        Language().SelectLanguage(name);
        Window->ApplyLanguage();
        LookAtTheMainWindow("with the hotkey hint");
        LookAtEveryValueText();
        LookAtTheHistory();
        LookAtTheDialogs();
        LookAtTheSecondaryWindows();
    }
    Language().SelectLanguage("English");
}

// Where the pointer cannot be followed, one line under the swatch says how to pick or what the
// desktop lacks, in the room of the pointer's two lines.
class TextFitWithoutPointer : public TextFit {
public:
    void SetUp() override {
        PointerHidden = true;
        TextFit::SetUp();
    }
};

TEST_F(TextFitWithoutPointer, ThePickStatusFitsUnderTheSwatchInEveryLanguage) {
    auto* status = Child<TPickStatus>("lbPickStatus");
    ASSERT_NE(status, nullptr);
    const std::optional<TPickProblem> states[] = {std::nullopt, ppNoGlobalShortcuts,
                                                  ppNoScreenPicker, ppNoSessionBus};
    for (const QString& name : Language().ReadSections()) {
        Language().SelectLanguage(name);
        Window->ApplyLanguage();
        for (const std::optional<TPickProblem> state : states) {
            status->Show(state);
            LookAtTheMainWindow(QStringLiteral("the pick status \"%1\"").arg(status->text()));
        }
    }
    Language().SelectLanguage("English");
}

// The suites again, on an offscreen screen of 144 DPI, where the window scales its design.
TEST(TextFitAt144Dpi, EveryTextFitsItsControlInEveryLanguage) {
    const TProcessResult run =
        RunOnOffscreenScreen(QCoreApplication::applicationFilePath().toStdString(), 144,
                             "TextFit.*:TextFitWithoutPointer.*");
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    for (const char* suite : {"[       OK ] TextFit.", "[       OK ] TextFitWithoutPointer."})
        EXPECT_NE(run.Out.find(suite), std::string::npos) << run.Out;
}

} // namespace
