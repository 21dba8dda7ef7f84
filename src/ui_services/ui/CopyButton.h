// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// The "⧉" push button of the result panels. It remembers the keyboard modifiers of the click
// that pressed it, read from the mouse event itself: the global modifier state is not reliable
// once the click has been delivered (and synthetic clicks never update it).
// Its context menu, when it has one, also opens from the keyboard: the Menu key or Shift+F10.
class CopyButton : public QPushButton {
    Q_OBJECT

  public:
    explicit CopyButton(QWidget* parent = nullptr);

    // Modifiers held during the click being handled; the keyboard state for a key press.
    Qt::KeyboardModifiers PressModifiers() const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Qt::KeyboardModifiers m_modifiers;
};
