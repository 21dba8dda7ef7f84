// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Makes a control act as a link of the About window:
//   - the pointer entering the enabled control turns the window's cursor into the pointing hand,
//     leaving it turns it back into the arrow;
//   - a press sets `pressed` and is taken by the control, so that its release comes back here;
//   - the release clears `pressed`, restores the arrow and runs `act` only when it happens inside
//     the control, its right and bottom edges included: releasing outside cancels the click.
//   - a link also takes the keyboard focus with Tab, and Return, Enter or Space run `act`.
// With `pressed` null only the cursor follows the pointer and the clicks and keys are the
// control's own.
class LinkControl : public QObject {
  public:
    LinkControl(QWidget* control, bool* pressed, std::function<void()> act);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_control;
    bool* m_pressed;
    std::function<void()> m_act;
};
