// SPDX-License-Identifier: MIT
#include "GUIFontSample.h"

#include "Accessible.h"
#include "Apca.h"
#include "Colorimetry.h"
#include "DesignScale.h"
#include "GUILang.h"
#include "QtConvert.h"
#include "SecondaryWindow.h"
#include "TypedColor.h"
#include "ui_GUIFontSample.h"

#include <QFontDatabase>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int FontPixels = 11;
constexpr int DefaultFontSize = 12;
// Far beyond any sample worth reading, and short of sizes that stall the text layout.
constexpr int MaxFontSize = 1000;
constexpr int SwatchSize = 14;
// A font without a bold face is emboldened by smearing its letters a pixel or two beyond their
// boxes; the header leaves them that room on every side.
constexpr int SyntheticBoldRoom = 2;

QIcon Swatch(const QColor& color, int side) {
    QPixmap swatch(side, side);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, side - 1, side - 1);
    return QIcon(swatch);
}

QColor ItemColor(const QComboBox* box, int index) {
    return box->itemData(index).value<QColor>();
}

QColor SelectedColor(const QComboBox* box) {
    return ItemColor(box, box->currentIndex());
}

void SetLabelLook(QLabel* label, const QFont& font, const QColor& text, const QColor& background) {
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

// A label over its list grows upwards to its text's height: the fallback fonts of other scripts
// (Chinese, Japanese, Thai) are taller than the design's font.
void FitHeightUpwards(QLabel* label) {
    QRect g = label->geometry();
    g.setTop(
        std::min(g.top(), g.bottom() + 1 - label->fontMetrics().size(0, label->text()).height()));
    label->setGeometry(g);
}

} // namespace

QString SampleColorName(const TSampleColor& entry) {
    QString name = QLatin1Char(' ') + entry.ValueText;
    if (!entry.Comment.isEmpty()) name += QLatin1Char(' ') + entry.Comment;
    return name;
}

int SampleFontSize(const QString& text) {
    const std::optional<std::int32_t> size = ParseInteger(text.toStdString());
    return size && *size >= 1 && *size <= MaxFontSize ? *size : DefaultFontSize;
}

TfmFontSample::TfmFontSample(const std::vector<TSampleColor>& history, TVision vision)
    : ui(std::make_unique<Ui::TfmFontSample>()), Vision(vision) {
    ui->setupUi(this);
    ScaleFromDesignDpi(this, DesignDpi);
    setFont(DesignFont(this, FontPixels));
    setWindowTitle(Language().Translate(QStringLiteral("Text")));
    ui->lbFore->setText(Language().Translate(QStringLiteral("Text")));
    ui->lbBack->setText(Language().Translate(QStringLiteral("Background")));
    ui->lbFore->setBuddy(ui->cmbForeColor);
    ui->lbBack->setBuddy(ui->cmbBackColor);
    SetComboBoxName(*ui->cmbForeColor, ui->lbFore->text());
    SetComboBoxName(*ui->cmbBackColor, ui->lbBack->text());
    SetComboBoxName(*ui->cmbFont, Language().Translate(QStringLiteral("Font")));
    SetComboBoxName(*ui->cmbFontSize, Language().Translate(QStringLiteral("Font size")));
    FitHeightUpwards(ui->lbFore);
    FitHeightUpwards(ui->lbBack);
    // Scaled one by one, a control's left edge and width may round to a pixel beyond the panel.
    ui->pnMain->setMinimumWidth(
        std::max(ui->pnMain->minimumWidth(), ui->pnMain->childrenRect().right() + 1));
    ui->lbContrast->setText(Language().Translate(QStringLiteral("Contrast ratio")));
    ui->lbNormalText->setText(Language().Translate(QStringLiteral("Normal text")));
    ui->lbLargeText->setText(Language().Translate(QStringLiteral("Large text")));
    QFont bold = font();
    bold.setBold(true);
    ui->lbContrastRatio->setFont(bold);
    ui->lbApca->setFont(bold);
    ui->lbApca->setToolTip(Language().Translate(QStringLiteral(
        "APCA lightness contrast (proposed for WCAG 3); negative for light text on a dark "
        "background")));
    ui->lbHeader->setText(QStringLiteral("Lazy Jumping"));
    ui->lbHeader->setMargin(SyntheticBoldRoom);
    ui->lbBody->setText(QStringLiteral(
        "Quick brown fox jumps over the lazy dog. Every good cow, fox, squirrel, and zebra "
        "likes to jump over happy dogs. Now is the time for all quick brown dogs to jump over "
        "the lazy lynx."));

    // The sample keeps to its area however much text its font makes: a wrapped label in the
    // layout itself would claim its whole text height and squeeze the controls above.
    ui->pnBody->installEventFilter(this);

    FillFontList();
    FillColorBox(ui->cmbForeColor, history);
    FillColorBox(ui->cmbBackColor, history);
    ShowSwatches();
    ui->cmbForeColor->setCurrentIndex(0);
    ui->cmbBackColor->setCurrentIndex(1);

    connect(ui->cmbFont, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
    connect(ui->cmbFontSize, &QComboBox::currentTextChanged, this, &TfmFontSample::InputChange);
    connect(ui->cmbForeColor, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
    connect(ui->cmbBackColor, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
    InputChange();
}

TfmFontSample::~TfmFontSample() = default;

bool TfmFontSample::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->pnBody && event->type() == QEvent::Resize)
        ui->lbBody->setGeometry(ui->pnBody->rect());
    return QWidget::eventFilter(watched, event);
}

// Each family once: the database tags a family that several foundries make with the foundry
// ("Nimbus Sans [urw]"), while a font is asked for by its family alone.
void TfmFontSample::FillFontList() {
    QStringList families = QFontDatabase::families();
    for (QString& family : families)
        if (const qsizetype tag = family.indexOf(QLatin1String(" ["));
            tag > 0 && family.endsWith(QLatin1Char(']')))
            family.truncate(tag);
    families.removeDuplicates();
    ui->cmbFont->addItems(families);
    ui->cmbFont->setCurrentIndex(0);
}

void TfmFontSample::FillColorBox(QComboBox* box, const std::vector<TSampleColor>& history) {
    const int side = ScaledLength(this, SwatchSize, DesignDpi);
    box->setIconSize(QSize(side, side));
    for (const TSampleColor& entry : history)
        box->addItem(SampleColorName(entry), ToQColor(entry.Color));
}

void TfmFontSample::ShowSwatches() {
    for (QComboBox* box : {ui->cmbForeColor, ui->cmbBackColor})
        for (int i = 0; i < box->count(); ++i) {
            const TGraphicsColor seen = SeenWith(Vision, ToGraphicsColor(ItemColor(box, i)));
            box->setItemIcon(i, Swatch(ToQColor(seen), box->iconSize().width()));
        }
}

void TfmFontSample::SetVision(TVision vision) {
    Vision = vision;
    ShowSwatches();
    InputChange();
}

void TfmFontSample::InputChange() {
    if (ui->cmbForeColor->currentIndex() < 0 || ui->cmbBackColor->currentIndex() < 0) return;
    const TGraphicsColor text = ToGraphicsColor(SelectedColor(ui->cmbForeColor));
    const TGraphicsColor background = ToGraphicsColor(SelectedColor(ui->cmbBackColor));
    ShowContrast(text, background);
    if (ui->cmbFont->currentIndex() < 0) return;
    const QColor seenText = ToQColor(SeenWith(Vision, text));
    const QColor seenBackground = ToQColor(SeenWith(Vision, background));
    QFont font(ui->cmbFont->currentText());
    font.setPointSize(SampleFontSize(ui->cmbFontSize->currentText()));
    SetLabelLook(ui->lbBody, font, seenText, seenBackground);
    font.setBold(true);
    SetLabelLook(ui->lbHeader, font, seenText, seenBackground);
}

void TfmFontSample::ShowContrast(TGraphicsColor text, TGraphicsColor background) {
    const double ratio = ContrastRatio(text, background);
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    ui->lbContrastRatio->setText(QString::fromStdString(ContrastRatioText(ratio, separator)));
    ui->lbApca->setText(
        QString::fromStdString(ApcaContrastText(ApcaContrast(text, background), separator)));
    const TContrastVerdicts verdicts = ContrastVerdicts(ratio);
    const QString pass = Language().Translate(QStringLiteral("Pass"));
    const QString fail = Language().Translate(QStringLiteral("Fail"));
    for (const auto& [label, passes] :
         {std::pair{ui->lbNormalAA, verdicts.NormalAA},
          std::pair{ui->lbNormalAAA, verdicts.NormalAAA},
          std::pair{ui->lbLargeAA, verdicts.LargeAA}, std::pair{ui->lbLargeAAA, verdicts.LargeAAA}})
        label->setText(passes ? pass : fail);
}

TfmFontSample* OpenFontSample(const std::vector<TSampleColor>& history, QWidget* owner,
                              TVision vision) {
    auto* window = new TfmFontSample(history, vision);
    OwnByApplication(window);
    CloseOnEscape(window);
    KeepAbove(window, owner);
    ShowCentredOn(window, owner);
    return window;
}
