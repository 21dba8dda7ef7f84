// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/LinkControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

// Installs itself as an event filter on a control and turns clicks and keys into calls of act. The
// control is its parent, so the filter is deleted with it. The pressed flag belongs to the caller,
// links a press to its release and must stay valid as long as events arrive. Pointer moves are
// passed on to the control, while handled presses, releases and keys stop here.
LinkControl::LinkControl(QWidget* control, bool* pressed, std::function<void()> act)
    : QObject(control), m_control(control), m_pressed(pressed), m_act(std::move(act))
{
    control->installEventFilter(this);
    if (m_pressed != nullptr)
        control->setFocusPolicy(Qt::StrongFocus);
}

bool LinkControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        if (m_control->isEnabled())
            m_control->window()->setCursor(Qt::PointingHandCursor);
        return false;
    case QEvent::Leave:
        if (m_control->isEnabled())
            m_control->window()->setCursor(Qt::ArrowCursor);
        return false;
    case QEvent::MouseButtonPress:
        if (m_pressed == nullptr || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        *m_pressed = true;
        return true;
    case QEvent::KeyPress: {
        if (m_pressed == nullptr)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return false;
        m_act();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // A release with no recorded press, such as one after a right-button press, is left to the
        // control.
        if (m_pressed == nullptr || !*m_pressed)
            return false;
        *m_pressed = false;
        // Restored before act runs, so the hand does not stay on while act works.
        m_control->window()->setCursor(Qt::ArrowCursor);
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        // Positions are relative to the control: at a width of 100, x = 100 still counts and x =
        // 101 cancels.
        if (at.x() >= 0 && at.x() <= m_control->width() && at.y() >= 0 && at.y() <= m_control->height())
            m_act();
        return true;
    }
    default:
        return false;
    }
}
