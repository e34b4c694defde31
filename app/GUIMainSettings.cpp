// SPDX-License-Identifier: MIT
// The main window's settings file, its two states and the close question.
#include "Desktop.h"
#include "FileWriting.h"
#include "GUILang.h"
#include "GUIMain.h"
#include "IniDocument.h"
#include "ui_GUIMain.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <new>
#include <optional>

namespace {

constexpr int SplitterMargin = 15; // below the splitter or the gradient, unscaled
constexpr int DesignMenuBarHeight = 19;
constexpr const char* CloseQuestionValueName = "{46FF719E-48AA-4FCC-80F9-B376FBF72F6F}";
constexpr const char* DontShowAgainSection = "DontShowAgain";

// Far above any settings file a person keeps: over a million lines of "Key=Value".
constexpr qint64 SettingsSizeLimit = qint64(64) << 20;

// The whole file as an INI document; a missing file reads as empty, and so does anything but a
// regular file, which is never opened (a FIFO would wait for a writer forever). Nothing when
// the file is there but cannot be read, is over the limit or does not fit into memory.
std::optional<TIniDocument> ReadIniFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return TIniDocument();
    try {
        TFileRead file = ReadWholeFile(path, SettingsSizeLimit);
        if (file.Status != TFileRead::Read) return std::nullopt;
        QByteArray& bytes = file.Bytes;
        // An editor may have saved the file with a byte-order mark, which would hide "[Main]".
        if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        return TIniDocument(std::string_view(bytes.constData(), bytes.size()));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

QString UnreadableSettingsText(const QString& path) {
    QString text = Language().Translate(
        QStringLiteral("The settings file %s cannot be read. Huespotter uses its default "
                       "settings and leaves the file unchanged."));
    if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0)
        text.replace(at, 2, QDir::toNativeSeparators(path));
    return text;
}

// Checks the action of the list at `index`, or none of them for any other index. (An exclusive
// group keeps the user from unchecking its last action, not the program.)
void CheckOneOf(std::initializer_list<QAction*> actions, int index) {
    int i = 0;
    for (QAction* action : actions)
        action->setChecked(i++ == index);
}

// The index of the checked action or button of the list, or -1.
template <typename T> int CheckedIndex(std::initializer_list<T*> items) {
    int i = 0;
    for (const T* item : items) {
        if (item->isChecked()) return i;
        ++i;
    }
    return -1;
}

// A triangle of rows 1 to 5 (pointing up) or 6 to 10 (pointing down) of a 12 by 12 glyph.
void DrawTriangle(QPainter& painter, bool pointingUp, const QColor& color) {
    for (int row = 0; row < 5; ++row) {
        const int half = pointingUp ? row + 1 : 5 - row;
        painter.fillRect(6 - half, (pointingUp ? 1 : 6) + row, 2 * half, 1, color);
    }
}

// "UP" (black up over grey down) or "DOWN" (grey up over black down), transparent elsewhere.
QIcon ExpandGlyph(bool up) {
    QPixmap glyph(12, 12);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const QColor grey(0x80, 0x80, 0x80);
    DrawTriangle(painter, true, up ? Qt::black : grey);
    DrawTriangle(painter, false, up ? grey : Qt::black);
    return QIcon(glyph);
}

} // namespace

void TfmColorPicker::LoadSettings() {
    const QString path = Location.SettingsFile();
    const std::optional<TIniDocument> read = ReadIniFile(path);
    // Defaults stand in for what could not be read, so the file must not get them at exit.
    SettingsFileKept = !read;
    const TIniDocument ini = read.value_or(TIniDocument());
    CheckOneOf({ui->acNumberOfColors6, ui->acNumberOfColors18, ui->acNumberOfColors36,
                ui->acNumberOfColors54},
               [](int n) {
                   return n == 6 ? 0 : n == 18 ? 1 : n == 36 ? 2 : n == 54 ? 3 : -1;
               }(ReadInteger(ini, "NumberOfColours", 18)));
    const int chart = ReadInteger(ini, "ColorChart", dtHTML);
    ui->cmbDisplayType->setCurrentIndex(chart >= 0 && chart < DisplayTypeCount ? chart : dtHTML);
    Hotkey = std::uint16_t(ReadInteger(ini, "Hotkey", 0x8058) & 0xFFFF);
    const int zoom = ReadInteger(ini, "ZoomState", 1);
    CheckOneOf({ui->acZoom3x, ui->acZoom9x, ui->acZoom15x, ui->acZoomDisable},
               zoom >= 1 && zoom <= 3 ? zoom - 1 : 3);
    ui->acStayOnTop->setChecked(ReadBoolean(ini, "EnableOnTop", false));
    Collapsed = !ReadBoolean(ini, "Expand", false);
    SetMixingMode(ReadInteger(ini, "MixMode", 0));
    ui->acShowHash->setChecked(ReadBoolean(ini, "ShowHashInHtml", true));
    ui->acKeepHistory->setChecked(ReadBoolean(ini, "KeepHistory", false));
    ShortcutsAdviceGiven = ReadBoolean(ini, "ShortcutsAdviceGiven", false);
    CheckOneOf({ui->acColorPickingArea1Px, ui->acColorPickingArea3Px, ui->acColorPickingArea5Px},
               ReadInteger(ini, "PickingArea", 0));
    SelectStartLanguage(
        QString::fromStdString(ini.ReadString(SettingsSection, "Language", "NoSuchLanguage")));
    if (SettingsFileKept) ShowMessage(UnreadableSettingsText(path), mkWarning);

    ApplyStayOnTop();
    const QFileInfo beside(ReplaceExtension(Location.ProgramPath, QStringLiteral(".txt")));
    if (ui->acKeepHistory->isChecked() && (!beside.exists() || beside.isDir()))
        LoadStoredHistory();
    else
        LoadColorList(beside.filePath());
    // What was just read is no change to write back.
    StoredHistoryTimer.stop();
    StoredHistoryDirty = false;
}

QString TfmColorPicker::SaveSettings() {
    if (SettingsFileKept) return {}; // the user was told as the window started
    const QString path = Location.SettingsFile();
    std::optional<TIniDocument> read = ReadIniFile(path);
    if (!read) return UnreadableSettingsText(path);
    TIniDocument& ini = *read;
    const auto write = [&ini](const char* key, const QString& value) {
        ini.WriteString(SettingsSection, key, value.toStdString());
    };
    const auto number = [](int value) { return QString::number(value); };
    const auto flag = [](bool value) { return QString(value ? u'1' : u'0'); };
    try {
        write("ColorChart", number(ui->cmbDisplayType->currentIndex()));
        write("Hotkey", number(Hotkey));
        const int zoom = CheckedIndex({ui->acZoom3x, ui->acZoom9x, ui->acZoom15x});
        write("ZoomState", number(zoom + 1));
        write("EnableOnTop", flag(ui->acStayOnTop->isChecked()));
        write("Expand", flag(!Collapsed));
        write("Language", Language().LanguageName());
        write("MixMode", number(GetMixingMode()));
        write("ShowHashInHtml", flag(ui->acShowHash->isChecked()));
        write("NumberOfColours", number(GetNumberOfColors()));
        const int area = CheckedIndex(
            {ui->acColorPickingArea1Px, ui->acColorPickingArea3Px, ui->acColorPickingArea5Px});
        if (area >= 0) write("PickingArea", number(area));
        write("KeepHistory", flag(ui->acKeepHistory->isChecked()));
        // Only where it was given: other desktops' files stay as they were.
        if (ShortcutsAdviceGiven) write("ShortcutsAdviceGiven", flag(true));
    } catch (const std::invalid_argument& error) {
        return QString::fromUtf8(error.what());
    }
    switch (WriteFileAtomically(path, QByteArray::fromStdString(ini.Text("\n")), true)) {
    case TWriteResult::Written:
        return {};
    case TWriteResult::FolderNotCreated:
        return QStringLiteral("Could not create directory \"%1\"")
            .arg(QFileInfo(path).absolutePath());
    case TWriteResult::FileNotWritten:
        break;
    }
    return QStringLiteral("Unable to create file \"%1\"").arg(path);
}

int TfmColorPicker::GetNumberOfColors() const {
    for (const QAction* action : NumberOfColorsGroup->actions())
        if (action->isChecked()) return action->property("tag").toInt();
    return 0;
}

int TfmColorPicker::GetMixingMode() const {
    return Editor->MixingMode();
}

void TfmColorPicker::SetMixingMode(int mode) {
    Editor->SetMixingMode(mode);
}

void TfmColorPicker::ApplyStayOnTop() {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, ui->acStayOnTop->isChecked());
    if (visible) show(); // a change of window flags hides the window
    Sampler->SetHotkey(this, Hotkey);
}

void TfmColorPicker::NudgePointer(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::ControlModifier)) return;
    const TPoint p = Sampler->CursorPos();
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (dx != 0 || dy != 0) Sampler->SetCursorPos({p.X + dx, p.Y + dy});
}

void TfmColorPicker::bbExpandClick() {
    Collapsed = !Collapsed;
    UpdateHeight();
    UpdateExpandGlyph();
}

void TfmColorPicker::UpdateHeight() {
    // The design counts a 19-pixel menu bar into the height; Qt's own menu bar sits above the
    // client area, so the client area is that much shorter.
    const QRect gradient = ui->pbGradient->geometry();
    const int height = Collapsed ? ui->blSplitter->y() + SplitterMargin
                                 : gradient.bottom() + 1 + gradient.left() + SplitterMargin;
    ui->pnClient->setFixedHeight(height - DesignMenuBarHeight);
}

void TfmColorPicker::UpdateExpandGlyph() {
    ui->bbExpand->setIcon(ExpandGlyph(!Collapsed));
    ui->bbExpand->setIconSize(QSize(12, 12));
}

bool TfmColorPicker::IsCloseQuestionSuppressed() const {
    const std::optional<TIniDocument> choices = ReadIniFile(ChoicesFile());
    return choices && choices->ReadString(DontShowAgainSection, CloseQuestionValueName, "") == "1";
}

QString TfmColorPicker::ChoicesFile() const {
    return QDir(Location.UserFolder()).filePath(QStringLiteral("DontShowAgain.cfg"));
}

void TfmColorPicker::SuppressCloseQuestion() const {
    std::optional<TIniDocument> choices = ReadIniFile(ChoicesFile());
    // A choice that cannot be kept only means the question comes again next time; a file that
    // cannot be read is not written over.
    if (!choices) return;
    choices->WriteString(DontShowAgainSection, CloseQuestionValueName, "1");
    WriteFileAtomically(ChoicesFile(), QByteArray::fromStdString(choices->Text("\n")), true);
}

bool TfmColorPicker::FormCloseQuery() {
    // A history that is kept is not lost by closing, so there is nothing to ask.
    if (ui->acKeepHistory->isChecked() || IsCloseQuestionSuppressed()) return true;
    const QString text = Language().Translate(QStringLiteral(
        "Are you sure you want to close Huespotter? All picked colors will be lost unless you "
        "saved the color history."));
    bool dontAskAgain = false;
    bool ok;
    if (AskToClose) {
        ok = AskToClose(text, dontAskAgain);
    } else {
        ok = ShowCloseQuestion(this, text, ExecDialog, dontAskAgain);
    }
    if (dontAskAgain) SuppressCloseQuestion();
    return ok;
}

void TfmColorPicker::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery())
        e->accept();
    else
        e->ignore();
}
