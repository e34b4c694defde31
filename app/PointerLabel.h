// SPDX-License-Identifier: MIT
#pragma once

#include "GlyphTable.h"

#include <QLabel>
#include <QTextLayout>
#include <optional>

/**
 * A line under the swatch: the pointer's position or colour, new ten times a second while the
 * pointer moves. A line of plain characters is put together from the glyphs met before; any
 * other is laid out once, for its size and its painting alike. The label is of fixed size, so
 * a new text asks the window for no new layout.
 */
class TPointerLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPointerLabel(QWidget* parent = nullptr);

    /** Shows the text; the label's size changes only when the text's size does. True when the
     *  text changed. */
    bool ShowText(const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Layout();
    bool DrawsOwnLine() const;
    QSizeF LineSize() const;

    TGlyphTable Glyphs;
    std::optional<TGlyphTable::TLine> PlainLine; // the text from the table, where it can be
    QTextLayout Line;                            // else the text laid out
    QString LaidOut;                             // the text that one of the two holds
};
