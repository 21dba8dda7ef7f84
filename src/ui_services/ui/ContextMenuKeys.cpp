// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/ContextMenuKeys.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Watches one widget for the menu keys and sends it a keyboard context menu event in their place,
// which the widget handles according to its own policy. OpenContextMenuFromKeys installs the
// filter, which is a child of the widget and so is deleted with it.
class ContextMenuKeyFilter : public QObject {
  public:
    explicit ContextMenuKeyFilter(QWidget* widget) : QObject(widget), m_widget(widget) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift must be F10's only modifier: Ctrl+Shift+F10 passes through, while the Menu key
        // counts with any.
        const bool menuKey = key->key() == Qt::Key_Menu ||
                             (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (!menuKey || m_widget->contextMenuPolicy() == Qt::NoContextMenu || m_widget->actions().isEmpty())
            return false;
        const QPoint centre = m_widget->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, m_widget->mapToGlobal(centre));
        QCoreApplication::sendEvent(m_widget, &request);
        return true;
    }

  private:
    QWidget* m_widget;
};

} // namespace

void OpenContextMenuFromKeys(QWidget* widget)
{
    widget->installEventFilter(new ContextMenuKeyFilter(widget));
}
