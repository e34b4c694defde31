// SPDX-License-Identifier: MIT
#include "PointerLabel.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

// Opaque: a new text repaints the label alone, not the window beneath it as well.
TPointerLabel::TPointerLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Glyphs.Reset(font());
}

bool TPointerLabel::ShowText(const QString& text) {
    if (text == this->text()) return false;
    setText(text);
    Layout();
    const int width =
        DrawsOwnLine()
            ? int(std::ceil(LineSize().width()))
            : fontMetrics().boundingRect(0, 0, 2000, 2000, int(alignment()), text).width();
    const QSize fitted(width + 2 * margin(), fontMetrics().height() + 2 * margin());
    if (fitted != size() || minimumSize() != maximumSize()) setFixedSize(fitted);
    return true;
}

// As a label draws a line of plain text: by its alignment, in the direction of its layout. The
// table's lines stand at the left of a line that runs from left to right.
void TPointerLabel::Layout() {
    LaidOut = text();
    const bool fromTheLeft = layoutDirection() == Qt::LeftToRight &&
                             (alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
    PlainLine = fromTheLeft ? Glyphs.Line(LaidOut) : std::nullopt;
    if (PlainLine) return;
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::NoWrap);
    Line.setTextOption(option);
    Line.setText(LaidOut);
    Line.setFont(font());
    Line.beginLayout();
    Line.createLine();
    Line.endLayout();
}

// The height unrounded, as a label centres its text on it: the line's own is rounded up to whole
// pixels, which puts the text of a font such as Noto CJK a pixel higher.
QSizeF TPointerLabel::LineSize() const {
    if (PlainLine) return PlainLine->Size;
    const QTextLine line = Line.lineAt(0);
    return {line.naturalTextWidth(), line.ascent() + line.descent()};
}

// Right-to-left scripts are joined and placed by the label's own painting, which the laid-out
// line does not match to the pixel; they stand there only in place of the pointer's texts.
bool TPointerLabel::DrawsOwnLine() const {
    return !text().isRightToLeft();
}

void TPointerLabel::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    if (!DrawsOwnLine()) {
        painter.end();
        QLabel::paintEvent(e);
        return;
    }
    // A text given to the label directly, as its design caption is, is laid out when first shown.
    if (LaidOut != text()) Layout();
    painter.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QPointF topLeft(r.left(), r.top() + (r.height() - LineSize().height()) / 2);
    if (PlainLine)
        painter.drawGlyphRun(topLeft, PlainLine->Glyphs);
    else
        Line.draw(&painter, topLeft);
}

void TPointerLabel::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) Glyphs.Reset(font());
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LayoutDirectionChange) Layout();
}
