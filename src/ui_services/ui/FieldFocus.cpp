// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/FieldFocus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

bool IsEditBoundary(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

void PutCaretAtEnd(QLineEdit* field)
{
    field->end(false);
    // A click that gave the focus places the caret where it fell once this event is over: put
    // it back at the end afterwards, unless the user has started selecting.
    QTimer::singleShot(0, field, [field] {
        if (field->hasFocus() && !field->hasSelectedText())
            field->end(false);
    });
}

bool FilterEditFocus(
    QObject* field, QEvent* event, QObject* context, bool handlersLive, const EditFocusHandlers& handlers)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (!focusIn && event->type() != QEvent::FocusOut)
        return false;
    const bool boundary = IsEditBoundary(static_cast<QFocusEvent*>(event));
    if (!boundary && !focusIn)
        return false;
    if (focusIn)
        field->event(event);
    if (!handlersLive)
        QTimer::singleShot(0, context, handlers.catchUp);
    if (!boundary) {
        // While the window was inactive the focus may have come to the field without an event (a
        // control greyed under the focus hands it on): as the window becomes active again, the
        // field's editing state is brought to where the focus is, before the first key.
        handlers.catchUp();
        return true;
    }
    if (focusIn)
        handlers.received();
    else
        handlers.lost();
    return focusIn;
}
