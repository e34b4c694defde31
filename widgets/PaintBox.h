// SPDX-License-Identifier: MIT
#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

/** A plain surface whose painting its owner supplies. */
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!OnPaint) return;
        QPainter painter(this);
        OnPaint(painter);
    }
};
