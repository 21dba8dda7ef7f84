// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/GroupedNumberField.h"

#include "ui_services/ui/FieldFocus.h"

#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

GroupedNumberField::GroupedNumberField(Forms forms,
                                       std::function<bool()> handlersLive,
                                       Caret caret,
                                       QWidget* parent)
    : QLineEdit(parent), m_forms(std::move(forms)), m_handlersLive(std::move(handlersLive)), m_caret(caret)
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
    m_editing = true;
    Show(m_forms.plain(text()));
    if (m_caret == Caret::AtEnd)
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
    if (m_message || !form || *form == text())
        return;
    // A field whose whole text was selected (the limit field at the list window's opening) stays so.
    const bool wholeSelected = hasSelectedText() && selectedText() == text();
    const QScopedValueRollback reshaping(m_reshaping, true);
    setText(*form);
    if (wholeSelected)
        selectAll();
}

// The line edit's own focus-in runs first: it selects the whole text when the focus comes by Tab,
// Shift+Tab or from a control being disabled, so that editing may then put the caret at the end.
// A focus-in that only comes with the window's activation catches up: the focus may have come to
// the field while the window was inactive, without an event (a control greyed under it hands it on).
void GroupedNumberField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    FollowFocusOnceLive();
    if (IsEditBoundary(event))
        StartEditing();
    else
        FollowFocus();
}

void GroupedNumberField::focusOutEvent(QFocusEvent* event)
{
    if (IsEditBoundary(event)) {
        FollowFocusOnceLive();
        StopEditing();
    }
    QLineEdit::focusOutEvent(event);
}

// A focus change while the owner's handlers are muted (a control disabled under the focus by a
// muted handler) leaves the editing state as it is: it is brought to where the focus is from the
// event loop, once they are live again.
void GroupedNumberField::FollowFocusOnceLive()
{
    if (!m_handlersLive())
        QTimer::singleShot(0, this, &GroupedNumberField::FollowFocus);
}

void GroupedNumberField::FollowFocus()
{
    if (hasFocus())
        StartEditing();
    else
        StopEditing();
}

// A read-only field is never edited: the focus, its context menu or a selection leave it in its
// display form.
void GroupedNumberField::StartEditing()
{
    if (m_handlersLive() && !m_editing && !isReadOnly())
        BeginEditing();
}

void GroupedNumberField::StopEditing()
{
    if (m_handlersLive() && m_editing)
        EndEditing();
}

void GroupedNumberField::TextChanged(const QString& text)
{
    const bool changed = text != m_lastText;
    m_lastText = text;
    if (m_editing && changed && !m_reshaping)
        emit ChangedWhileEditing();
}
