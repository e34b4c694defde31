// SPDX-License-Identifier: MIT
#include "GUIHotkey.h"

#include "DesignScale.h"
#include "GUILang.h"
#include "OS.h"
#include "SecondaryWindow.h"
#include "VirtualKeys.h"
#include "ui_GUIHotkey.h"

#include <QKeyEvent>

namespace {

constexpr int FontPixels = 11;
constexpr int CombinationFontPixels = 17;

std::uint16_t HotkeyFlags(Qt::KeyboardModifiers modifiers) {
    constexpr struct {
        Qt::KeyboardModifier Modifier;
        std::uint16_t Flag;
    } flags[] = {{Qt::ShiftModifier, hkShift},
                 {Qt::ControlModifier, hkCtrl},
                 {Qt::MetaModifier, hkMeta},
                 {Qt::AltModifier, hkAlt}};
    std::uint16_t code = 0;
    for (const auto& f : flags)
        if (modifiers & f.Modifier) code |= f.Flag;
    return code;
}

int WidestCombination(const QFontMetrics& metrics) {
    constexpr std::uint16_t AllModifiers = hkShift | hkCtrl | hkMeta | hkAlt;
    int widest = 0;
    for (int key = 0; key <= 0xFF; ++key)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(
                                      HotkeyText(std::uint16_t(AllModifiers | key)))));
    return widest;
}

bool IsPlainEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

QString HotkeyTakenText(std::uint16_t hotkey) {
    QString text = Language().Translate(
        QStringLiteral("The hotkey %s is already assigned to another application. Please "
                       "specify a different hotkey using the Options menu item."));
    if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0)
        text.replace(at, 2, QString::fromStdString(HotkeyText(hotkey)));
    return text;
}

TfmHotKey::TfmHotKey(std::uint16_t hotkey, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfmHotKey>()), Hotkey(hotkey) {
    ui->setupUi(this);
    ScaleFromDesignDpi(this, DesignDpi);
    DesignSize = size();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        DesignGeometry.emplace_back(control, control->geometry());
    setFont(DesignFont(this, FontPixels));
    ui->lbCombination->setFont(DesignFont(this, CombinationFontPixels));
    // Every key comes to the form before the control that has the focus.
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    FormCreate();
    FitToTexts();
}

TfmHotKey::~TfmHotKey() = default;

void TfmHotKey::FormCreate() {
    const auto translate = [](const char* text) {
        return Language().Translate(QString::fromLatin1(text));
    };
    setWindowTitle(translate("Hotkeys"));
    ui->lbHotKeys->setText(translate("Select a new hotkey combination by pressing the keys."));
    ui->btnOK->setText(translate("OK"));
    ui->btnCancel->setText(translate("Cancel"));
}

void TfmHotKey::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowCombination();
}

// Enter alone confirms the combination shown, whichever button has the focus. Any other key
// is not consumed: it goes on to the focused control, so Esc is recorded and then cancels. A
// key that bubbles up to the form after the control ignored it is not seen twice.
bool TfmHotKey::eventFilter(QObject* watched, QEvent* event) {
    const QObject* firstReceiver = focusWidget() ? focusWidget() : this;
    if (event->type() == QEvent::KeyPress && watched == firstReceiver) {
        const auto& key = *static_cast<const QKeyEvent*>(event);
        if (IsPlainEnter(key)) {
            accept();
            return true;
        }
        FormKeyDown(key.key(), key.modifiers());
    }
    return QDialog::eventFilter(watched, event);
}

void TfmHotKey::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const std::uint8_t code =
        VirtualKeyOfQtKey(std::uint32_t(key), modifiers.testFlag(Qt::KeypadModifier));
    // Modifier keys alone, keys that no virtual-key code names, and typing (which would take
    // the key from every program) leave the combination.
    if (code == 0 || IsModifierKey(code)) return;
    if (IsTypingKey(code) &&
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    Hotkey = std::uint16_t(code | HotkeyFlags(modifiers));
    ShowCombination();
}

void TfmHotKey::ShowCombination() {
    ui->lbCombination->setText(QString::fromStdString(HotkeyText(Hotkey)));
}

// The design was drawn for a narrower font than desktops have: the instruction may wrap to more
// lines, and the title or the longest combination may need more width (made room for at once,
// so that the dialog keeps its size while keys are pressed). The controls below move
// down, and the buttons stay centred.
void TfmHotKey::FitToTexts() {
    for (const auto& [control, geometry] : DesignGeometry)
        control->setGeometry(geometry);
    const int margin = ui->lbHotKeys->x();
    const int width = std::max({DesignSize.width(), WidthForTitle(this),
                                WidestCombination(ui->lbCombination->fontMetrics()) + 2 * margin});
    const int widthExtra = width - DesignSize.width();
    for (QLabel* label : {ui->lbHotKeys, ui->lbCombination})
        label->resize(label->width() + widthExtra, label->height());
    const int heightExtra = std::max(0, ui->lbHotKeys->heightForWidth(ui->lbHotKeys->width()) -
                                            ui->lbHotKeys->height());
    ui->lbHotKeys->resize(ui->lbHotKeys->width(), ui->lbHotKeys->height() + heightExtra);
    ui->lbCombination->move(ui->lbCombination->x(), ui->lbCombination->y() + heightExtra);
    for (QPushButton* button : {ui->btnOK, ui->btnCancel})
        button->move(button->pos() + QPoint(widthExtra / 2, heightExtra));
    setFixedSize(width, DesignSize.height() + heightExtra);
}
