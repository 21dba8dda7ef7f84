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
    if (!line->isReadOnly() && line->hasSelectedText())
        line->del();
}

template <typename Area> void ClearSelection(Area* area)
{
    if (!area->isReadOnly())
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

} // namespace

namespace EditCommands {

void Undo()
{
    OnFocusedField([](auto* field) { field->undo(); });
}

void Cut()
{
    OnFocusedField([](auto* field) { field->cut(); });
}

void Copy()
{
    OnFocusedField([](auto* field) { field->copy(); });
}

void Paste()
{
    OnFocusedField([](auto* field) { field->paste(); });
}

void Clear()
{
    OnFocusedField([](auto* field) { ClearSelection(field); });
}

void SelectAll()
{
    OnFocusedField([](auto* field) { field->selectAll(); });
}

Available AvailableNow()
{
    Available available;
    OnFocusedField([&](const auto* field) { available = AvailableIn(field); });
    return available;
}

} // namespace EditCommands
