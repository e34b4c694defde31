// SPDX-License-Identifier: MIT
#include "MainLayout.h"

#include "ColorText.h"
#include "DesignScale.h"
#include "ui_GUIMain.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>
#include <climits>

namespace {

constexpr int DesignClientWidth = 392;
constexpr int DesignClientHeight = 361;
constexpr int SplitterMargin = 15; // below the splitter or the gradient, unscaled
constexpr int DesignMenuBarHeight = 19;

// The line edit's own inner margin on each side, and its cursor.
constexpr int LineEditMargin = 2;
constexpr int CursorWidth = 1;

// Colours whose texts are the longest of their notation: three-digit fields, 100%, hue 300,
// the primaries' far-out a and b, the longest colour name (lightgoldenrodyellow).
constexpr TGraphicsColor WidestColors[] = {0xFFFFFF, 0xDDDDDD, 0x888888, 0xFF00FF, 0xFF80FF,
                                           0x000080, 0x808000, 0xFF64C8, 0xDE2D7B, 0xFF0000,
                                           0x00FF00, 0x0000FF, 0xFF0080, 0xD2FAFA};

// Grows the control by extra to its right: the controls beyond its right edge move along, and
// those reaching across that edge grow with it (one ending there, as the magnifier above the
// value box, keeps its size). Gives the growth, 0 when it needs none.
int WidenAt(QWidget* control, int extra) {
    if (extra <= 0) return 0;
    const int edge = control->geometry().right();
    for (QWidget* sibling :
         control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QRect g = sibling->geometry();
        if (g.left() > edge)
            g.translate(extra, 0);
        else if (sibling == control || g.right() > edge)
            g.setRight(g.right() + extra);
        sibling->setGeometry(g);
    }
    return extra;
}

// How much wider the line edit must be to show the text whole.
int LineEditShortfall(const QLineEdit* edit, int textWidth) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    return textWidth + 2 * LineEditMargin + CursorWidth - contents.width();
}

int SizeHintShortfall(const QWidget* control) {
    return control->sizeHint().width() - control->width();
}

// The room the list of notations needs to show the first nine captions and the chosen one; its
// open list is made as wide as the widest caption, so that a long caption widens the window only
// while it is chosen.
int ChosenCaptionShortfall(QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QFontMetrics metrics = list->fontMetrics();
    // The list's own size hint measures its items' ink, which may be narrower than their advance.
    const auto width = [&metrics](const QString& text) {
        return std::max(metrics.boundingRect(text).width(), metrics.horizontalAdvance(text));
    };
    int widest = width(list->currentText());
    for (int i = 0; i < dtLab; ++i)
        widest = std::max(widest, width(list->itemText(i)));
    const QSize text(widest, metrics.height());
    const int needed =
        list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, list).width();
    list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) +
                                  2 * list->view()->frameWidth());
    return needed - list->width();
}

// The design widths were made for its font; the substituted font may need more room.
void FitWidthToSizeHint(QWidget* control) {
    control->resize(std::max(control->width(), control->sizeHint().width()), control->height());
}

// The least width from the given one at which the text, wrapped at words, keeps to the height;
// the width of its one line at most.
int WrapWidth(const QFontMetrics& metrics, const QString& text, int width, int height) {
    const int oneLine = metrics.horizontalAdvance(text);
    while (width < oneLine &&
           metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, text).height() >
               height)
        ++width;
    return width;
}

} // namespace

void TMainLayout::ScaleDesign() {
    ui.pnClient->setGeometry(0, 0, DesignClientWidth, DesignClientHeight);
    ScaleFromDesignDpi(ui.pnClient, DesignDpi);
    for (QWidget* control : ui.pnClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        DesignGeometry.emplace_back(control, control->geometry());
    DesignClientPixels = ui.pnClient->width();
}

int TMainLayout::WidestValueText(const QFontMetrics& metrics, const TValueFormat& format) {
    const TColorTextOptions options{true, format.Options.DecimalSeparator};
    const auto widestOf = [&](int type) {
        int widest = 0;
        for (const TGraphicsColor color : WidestColors)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(
                                          FormatColorValue(color, type, options))));
        return widest;
    };
    // The first nine notations always, as the design has room for them; a later one while chosen.
    int widest = widestOf(format.Notation);
    for (int type = 0; type < dtLab; ++type)
        widest = std::max(widest, widestOf(type));
    return widest;
}

int TMainLayout::StatusWidth(const QStringList& texts) const {
    const QRect room = PickStatusRoom();
    const QFontMetrics metrics = ui.pnClient->fontMetrics();
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, WrapWidth(metrics, text, room.width(), room.height()));
    return width; // the room starts at the column's left edge
}

void TMainLayout::FitTexts(const QString& hotkeyHint, const TValueFormat& format,
                           const QStringList& statusTexts) {
    for (const auto& [control, geometry] : DesignGeometry)
        control->setGeometry(geometry);

    // From right to left, so that each control's right edge is still where the widening of its
    // neighbours to the left expects it.
    int grown = WidenAt(ui.bbCopy, SizeHintShortfall(ui.bbCopy));
    const QFontMetrics valueMetrics = ui.edCurrentColor->fontMetrics();
    const int widestValue = WidestValueText(valueMetrics, format);
    grown += WidenAt(
        ui.edCurrentColor,
        LineEditShortfall(ui.edCurrentColor,
                          std::max(valueMetrics.horizontalAdvance(hotkeyHint), widestValue)));
    // The column under the swatch holds the pointer's position and colour texts and the list of
    // notations.
    const QFontMetrics labelMetrics = ui.lbColor->fontMetrics();
    const QRect desktop = ui.pnClient->screen()->virtualGeometry();
    const int widestPosition =
        std::max(labelMetrics.horizontalAdvance(
                     QStringLiteral("[%1, %2]").arg(desktop.left()).arg(desktop.top())),
                 labelMetrics.horizontalAdvance(
                     QStringLiteral("[%1, %2]").arg(desktop.right()).arg(desktop.bottom())));
    const int columnShortfall =
        std::max(
            {(labelMetrics == valueMetrics ? widestValue : WidestValueText(labelMetrics, format)) +
                 2 * ui.lbColor->margin(),
             widestPosition + 2 * ui.lbColor->margin(), StatusWidth(statusTexts)}) -
        ui.pbColor->width();
    grown += WidenAt(ui.cmbDisplayType,
                     std::max(ChosenCaptionShortfall(ui.cmbDisplayType), columnShortfall));

    for (QWidget* control :
         {static_cast<QWidget*>(ui.rbContrast), static_cast<QWidget*>(ui.rbSimilar),
          static_cast<QWidget*>(ui.lbRValue), static_cast<QWidget*>(ui.lbGValue),
          static_cast<QWidget*>(ui.lbBValue), static_cast<QWidget*>(ui.lbPosition),
          static_cast<QWidget*>(ui.lbColor)})
        FitWidthToSizeHint(control);
    KeepHistoryBesideMagnifier();

    ui.pnClient->setFixedWidth(DesignClientPixels + grown);
}

// The magnifier keeps its size while the value box under it widens, so the history beyond
// both would stand apart from it: it takes that room instead, for its longer rows.
void TMainLayout::KeepHistoryBesideMagnifier() {
    const auto designed = [this](const QWidget* control) {
        return std::find_if(DesignGeometry.begin(), DesignGeometry.end(),
                            [control](const auto& entry) { return entry.first == control; })
            ->second;
    };
    const int gap = designed(ui.lbDraw).left() - designed(ui.pbZoom).right();
    QRect history = ui.lbDraw->geometry();
    history.setLeft(std::min(history.left(), ui.pbZoom->geometry().right() + gap));
    ui.lbDraw->setGeometry(history);
}

QRect TMainLayout::PickStatusRoom() const {
    const QRect position = ui.lbPosition->geometry();
    // As far from the list as the two lines are from each other.
    const int gap = ui.lbColor->y() - position.bottom() - 1;
    return QRect(position.topLeft(),
                 QPoint(ui.pbColor->geometry().right(), ui.cmbDisplayType->y() - gap - 1));
}

void TMainLayout::SetHeight(bool collapsed) {
    // The design counts a 19-pixel menu bar into the height; Qt's own menu bar sits above the
    // client area, so the client area is that much shorter.
    // Unfolded, down to the line of differences under the gradient.
    const int lowest = ui.lbGradientDifference->geometry().bottom();
    const int height = collapsed ? ui.blSplitter->y() + SplitterMargin
                                 : lowest + 1 + ui.pbGradient->x() + SplitterMargin;
    ui.pnClient->setFixedHeight(height - DesignMenuBarHeight);
    // Folded, the editor's controls are hidden, not only cut off: the focus and the keys must
    // not reach what the user cannot see.
    const int splitter = ui.blSplitter->geometry().bottom();
    for (const auto& [control, geometry] : DesignGeometry)
        if (geometry.top() > splitter) control->setVisible(!collapsed);
}
