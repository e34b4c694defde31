// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QStaticText>

/**
 * A line under the swatch: the pointer's position or colour, new ten times a second while the
 * pointer moves. Each text is laid out once, for its size and its painting alike, and the label
 * is of fixed size, so a new text asks the window for no new layout.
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

    QStaticText Line;
};
