// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The standard edit commands of the Edit menu, carried out on the text field or text area that
// has the focus; with the focus elsewhere, or where AvailableNow says the field cannot carry a
// command out (a paste into a read-only field, an empty clipboard), they do nothing.
namespace EditCommands {

void Undo();
void Cut();
void Copy();
void Paste();
// Deletes the selection.
void Clear();
void SelectAll();

// Which commands the focused field can carry out now.
struct Available {
    bool undo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;
    bool selectAll = false;
};
Available AvailableNow();

} // namespace EditCommands
