// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

// A field that holds a number: shown in its plain form while it is being edited, and in its display
// form otherwise (grouped when grouping is on: by thousands, or by the group size of a base). A
// message written in place of a number (an error text, the size message) is shown as it is and
// never reshaped, until the user edits it. The owner says what the two forms of its number are.
class GroupedNumberField : public QLineEdit {
    Q_OBJECT

  public:
    struct Forms {
        // The text as it is edited; nothing when it holds no number and stays as it is.
        std::function<std::optional<QString>(const QString& text)> plain;
        // The text as it is shown while not being edited, grouped or not.
        std::function<QString(const QString& text, bool grouped)> shown;
    };

    enum class EditingStarts {
        // By the owner (BeginEditing, EndEditing), from focus handlers that it may mute at times;
        // the caret goes after the last character as editing starts.
        ByOwner,
        // With the focus, as it comes and goes: the caret stays where the focus puts it, and a
        // field whose whole text was selected stays so.
        WithFocus,
    };

    GroupedNumberField(Forms forms, EditingStarts starts, QWidget* parent = nullptr);

    // Grouping on or off for the display form. The text is shown again by Regroup only, so that
    // the owner decides when the new pattern shows.
    void SetGrouped(bool grouped);
    bool Grouped() const { return m_grouped; }

    // Shows a number, given in its plain form, in the form its editing state calls for.
    void SetNumber(const QString& plain);
    // Shows a text that is not a number as it is.
    void SetMessage(const QString& text);
    // The field holds a number that has a plain form (no message).
    bool HoldsNumber() const;

    bool Editing() const { return m_editing; }
    // The editing state alone, the text left as it is.
    void SetEditing(bool editing) { m_editing = editing; }
    // Editing starts: the plain form is shown. Editing ends: the display form is shown.
    void BeginEditing();
    void EndEditing();
    // Shows the number in its display form again, with the current grouping, unless it is being
    // edited.
    void Regroup();

  signals:
    // The text changed while the field is being edited, and differs from its text at the previous
    // change (whatever made that one): the number was edited.
    void ChangedWhileEditing();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Show(const std::optional<QString>& form);
    void TextChanged(const QString& text);

    Forms m_forms;
    EditingStarts m_starts;
    bool m_grouped = true;
    bool m_editing = false;
    bool m_message = false;
    QString m_lastText;
};
