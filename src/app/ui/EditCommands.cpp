// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/EditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QLineEdit* FocusedLine()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

QPlainTextEdit* FocusedPlain()
{
    return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
}

QTextEdit* FocusedRich()
{
    return qobject_cast<QTextEdit*>(QApplication::focusWidget());
}

bool ClipboardHasText()
{
    return !QGuiApplication::clipboard()->text().isEmpty();
}

template <typename Area> void ClearSelection(Area* area)
{
    if (!area->isReadOnly())
        area->textCursor().removeSelectedText();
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
    if (QLineEdit* line = FocusedLine())
        line->undo();
    else if (QPlainTextEdit* plain = FocusedPlain())
        plain->undo();
    else if (QTextEdit* rich = FocusedRich())
        rich->undo();
}

void Cut()
{
    if (QLineEdit* line = FocusedLine())
        line->cut();
    else if (QPlainTextEdit* plain = FocusedPlain())
        plain->cut();
    else if (QTextEdit* rich = FocusedRich())
        rich->cut();
}

void Copy()
{
    if (QLineEdit* line = FocusedLine())
        line->copy();
    else if (QPlainTextEdit* plain = FocusedPlain())
        plain->copy();
    else if (QTextEdit* rich = FocusedRich())
        rich->copy();
}

void Paste()
{
    if (QLineEdit* line = FocusedLine())
        line->paste();
    else if (QPlainTextEdit* plain = FocusedPlain())
        plain->paste();
    else if (QTextEdit* rich = FocusedRich())
        rich->paste();
}

void Clear()
{
    if (QLineEdit* line = FocusedLine()) {
        if (!line->isReadOnly() && line->hasSelectedText())
            line->del();
    } else if (QPlainTextEdit* plain = FocusedPlain()) {
        ClearSelection(plain);
    } else if (QTextEdit* rich = FocusedRich()) {
        ClearSelection(rich);
    }
}

void SelectAll()
{
    if (QLineEdit* line = FocusedLine())
        line->selectAll();
    else if (QPlainTextEdit* plain = FocusedPlain())
        plain->selectAll();
    else if (QTextEdit* rich = FocusedRich())
        rich->selectAll();
}

Available AvailableNow()
{
    if (const QLineEdit* line = FocusedLine()) {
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
    if (const QPlainTextEdit* plain = FocusedPlain())
        return AvailableIn(plain);
    if (const QTextEdit* rich = FocusedRich())
        return AvailableIn(rich);
    return {};
}

} // namespace EditCommands
