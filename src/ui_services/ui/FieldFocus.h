// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFocusEvent;
class QLineEdit;

// Focus changes that come from the window losing or regaining activation (another window or a
// dialog in front, a context menu) leave a field in its editing state, as the user expects: only
// a move of the focus inside the window ends or starts an edit.
bool IsEditBoundary(const QFocusEvent* event);

// Puts the caret after the last character of a field that has just received the focus.
void PutCaretAtEnd(QLineEdit* field);
