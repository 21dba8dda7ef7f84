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
