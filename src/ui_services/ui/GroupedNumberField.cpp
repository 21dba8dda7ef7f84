// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/GroupedNumberField.h"

#include "ui_services/ui/FieldFocus.h"

#include <QFocusEvent>

#include <utility>

// Swaps a line edit's text between the forms computed by m_forms as editing starts and ends.
// BeginEditing, EndEditing and Regroup go through Show, which leaves messages untouched, while
// SetNumber writes its text directly. Each setText that changes the text comes back through
// TextChanged, so the flags have to be set before the text.
GroupedNumberField::GroupedNumberField(Forms forms, EditingStarts starts, QWidget* parent)
    : QLineEdit(parent), m_forms(std::move(forms)), m_starts(starts)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &GroupedNumberField::TextChanged);
    // What the user changes is his number, even where a message stood.
    connect(this, &QLineEdit::textEdited, this, [this] { m_message = false; });
}

void GroupedNumberField::SetGrouped(bool grouped)
{
    m_grouped = grouped;
}

void GroupedNumberField::SetNumber(const QString& plain)
{
    m_message = false;
    setText(m_editing ? plain : m_forms.shown(plain, m_grouped));
}

void GroupedNumberField::SetMessage(const QString& text)
{
    m_message = true;
    setText(text);
}

bool GroupedNumberField::HoldsNumber() const
{
    return !m_message && m_forms.plain(text()).has_value();
}

void GroupedNumberField::BeginEditing()
{
    // Set before Show, so a change from "1 234" to "1234" itself emits ChangedWhileEditing;
    // EndEditing clears it first, so its reshaping is silent.
    m_editing = true;
    Show(m_forms.plain(text()));
    if (m_starts == EditingStarts::ByOwner)
        PutCaretAtEnd(this);
}

void GroupedNumberField::EndEditing()
{
    m_editing = false;
    Show(m_forms.shown(text(), m_grouped));
}

void GroupedNumberField::Regroup()
{
    if (!m_editing)
        Show(m_forms.shown(text(), m_grouped));
}

void GroupedNumberField::Show(const std::optional<QString>& form)
{
    // Skipping an equal text also spares the caret and selection, which setText would reset.
    if (m_message || !form || *form == text())
        return;
    // A field whose whole text was selected (the limit field at the list window's opening) stays so.
    const bool wholeSelected = hasSelectedText() && selectedText() == text();
    setText(*form);
    if (wholeSelected)
        selectAll();
}

void GroupedNumberField::focusInEvent(QFocusEvent* event)
{
    // The plain form goes in before the base class handles the focus, so that a select-all on Tab
    // covers the new text.
    if (m_starts == EditingStarts::WithFocus)
        BeginEditing();
    QLineEdit::focusInEvent(event);
}

void GroupedNumberField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_starts == EditingStarts::WithFocus)
        EndEditing();
}

void GroupedNumberField::TextChanged(const QString& text)
{
    const bool changed = text != m_lastText;
    m_lastText = text;
    if (m_editing && changed)
        emit ChangedWhileEditing();
}
