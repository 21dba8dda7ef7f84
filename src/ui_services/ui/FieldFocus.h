// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QEvent;
class QFocusEvent;
class QLineEdit;
class QObject;

// Focus changes that come from the window losing or regaining activation (another window or a
// dialog in front, a context menu) leave a field in its editing state, as the user expects: only
// a move of the focus inside the window ends or starts an edit.
bool IsEditBoundary(const QFocusEvent* event);

// Puts the caret after the last character of a field that has just received the focus.
void PutCaretAtEnd(QLineEdit* field);

// What the owner of an edited field does when its editing starts or ends, and how it brings the
// editing state back to where the focus is once the handlers are live again.
struct EditFocusHandlers {
    std::function<void()> received;
    std::function<void()> lost;
    std::function<void()> catchUp;
};

// Runs the handlers for a focus change of `field` inside the window. The field's own focus-in runs
// first (it selects the whole text when the focus comes by Tab, Shift+Tab or from a control being
// disabled), so that `received` can put the caret at the end. A change that falls while the
// handlers are muted (`handlersLive` false) is not seen by them: `catchUp` then runs from the event loop, in
// `context`. `catchUp` also runs when the window becomes active again with the focus in the field: the focus
// may have come there while the window was inactive, without a focus event (a control greyed
// under it hands it on). Returns true when the event has been handled in full.
bool FilterEditFocus(
    QObject* field, QEvent* event, QObject* context, bool handlersLive, const EditFocusHandlers& handlers);
