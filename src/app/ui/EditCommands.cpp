// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/EditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The one dispatch of the edit commands: `act` runs on the focused text field, whichever of the
// three kinds it is; nothing happens when the focus is elsewhere.
template <typename Act> void OnFocusedField(Act act)
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        act(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        act(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(focus))
        act(rich);
}

bool ClipboardHasText()
{
    return !QGuiApplication::clipboard()->text().isEmpty();
}

void ClearSelection(QLineEdit* line)
{
    line->del();
}

template <typename Area> void ClearSelection(Area* area)
{
    area->textCursor().removeSelectedText();
}

EditCommands::Available AvailableIn(const QLineEdit* line)
{
    const bool selection = line->hasSelectedText();
    const bool editable = !line->isReadOnly();
    // A password field gives nothing away.
    const bool visible = line->echoMode() == QLineEdit::Normal;
    return {editable && line->isUndoAvailable(),
            editable && selection && visible,
            selection && visible,
            editable && ClipboardHasText(),
            editable && selection,
            !line->text().isEmpty()};
}

template <typename Area> EditCommands::Available AvailableIn(const Area* area)
{
    const bool selection = area->textCursor().hasSelection();
    const bool editable = !area->isReadOnly();
    return {editable && area->document()->isUndoAvailable(),
            editable && selection,
            selection,
            editable && ClipboardHasText(),
            editable && selection,
            !area->document()->isEmpty()};
}

// A command runs only where its item would be enabled now. The items' states are brought up to
// date when the menu opens; a shortcut or a command that comes later may find another field
// focused, the clipboard emptied or the selection gone, and must not, for one, paste into or cut
// from a read-only field (the toolkit's line edits leave that check to their keys).
template <typename Act> void IfAvailable(bool EditCommands::Available::*command, Act act)
{
    if (EditCommands::AvailableNow().*command)
        OnFocusedField(act);
}

} // namespace

namespace EditCommands {

void Undo()
{
    IfAvailable(&Available::undo, [](auto* field) { field->undo(); });
}

void Cut()
{
    IfAvailable(&Available::cut, [](auto* field) { field->cut(); });
}

void Copy()
{
    IfAvailable(&Available::copy, [](auto* field) { field->copy(); });
}

void Paste()
{
    IfAvailable(&Available::paste, [](auto* field) { field->paste(); });
}

void Clear()
{
    IfAvailable(&Available::clear, [](auto* field) { ClearSelection(field); });
}

void SelectAll()
{
    IfAvailable(&Available::selectAll, [](auto* field) { field->selectAll(); });
}

Available AvailableNow()
{
    Available available;
    OnFocusedField([&](const auto* field) { available = AvailableIn(field); });
    return available;
}

} // namespace EditCommands
