// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Ui {
class TfmHotKey;
}

/**
 * The warning that another program holds the hotkey: the current language's text, with the
 * hotkey's text form put in place of its "%s" afterwards.
 */
QString HotkeyTakenText(std::uint16_t hotkey);

/** The modal dialog in which the user records a new hotkey by pressing it. */
class TfmHotKey : public QDialog {
    Q_OBJECT
public:
    TfmHotKey(std::uint16_t hotkey, QWidget* owner);
    ~TfmHotKey() override;

    /** The code given, or the combination pressed last. */
    std::uint16_t GetHotkey() const { return Hotkey; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ShowCombination();
    void FitToTexts();

    std::unique_ptr<Ui::TfmHotKey> ui;
    std::uint16_t Hotkey;
    QSize DesignSize;
    std::vector<std::pair<QWidget*, QRect>> DesignGeometry;
};
