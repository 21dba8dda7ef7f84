// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/CopyButton.h"

#include "ui_services/ui/ContextMenuKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

CopyButton::CopyButton(QWidget* parent) : QPushButton(QStringLiteral("⧉"), parent)
{
    setFocusPolicy(Qt::TabFocus);
    OpenContextMenuFromKeys(this);
    // A square button the height of a text field, whatever the style's minimum width.
    setFixedWidth(qMax(sizeHint().height(), 30));
}

Qt::KeyboardModifiers CopyButton::PressModifiers() const
{
    return m_modifiers;
}

void CopyButton::mousePressEvent(QMouseEvent* event)
{
    m_modifiers = event->modifiers();
    QPushButton::mousePressEvent(event);
}

void CopyButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The release fires clicked(): the modifiers held at that moment decide.
    m_modifiers = event->modifiers();
    QPushButton::mouseReleaseEvent(event);
}

void CopyButton::keyPressEvent(QKeyEvent* event)
{
    m_modifiers = QGuiApplication::keyboardModifiers();
    QPushButton::keyPressEvent(event);
}
