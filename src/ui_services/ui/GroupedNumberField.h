// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

// A field that holds a number: shown in its plain form while it is being edited, and in its display
// form otherwise (grouped when grouping is on: by thousands, or by the group size of a base). A
// message written in place of a number (an error text, the size message) is shown as it is and
// never reshaped, until the user edits it. The owner says what the two forms of its number are and
// when its handlers are live; the field starts and ends its editing itself.
class GroupedNumberField : public QLineEdit {
    Q_OBJECT

  public:
    struct Forms {
        // The text as it is edited; nothing when it holds no number and stays as it is.
        std::function<std::optional<QString>(const QString& text)> plain;
        // The text as it is shown while not being edited, grouped or not.
        std::function<QString(const QString& text, bool grouped)> shown;
    };

    // Where the caret goes as editing starts.
    enum class Caret {
        // After the last character, also after a click.
        AtEnd,
        // Where the focus puts it: a field whose whole text was selected (by Tab) stays so.
        WhereFocusPutsIt,
    };

    // Editing follows the focus inside the window: it starts as the focus comes, ends as it goes.
    // `handlersLive` says whether the owner's handlers may react: while they may not, a focus
    // change leaves the editing state as it is, and the field brings it to where the focus is once
    // they may again. A read-only field is never edited.
    GroupedNumberField(Forms forms,
                       std::function<bool()> handlersLive,
                       Caret caret,
                       QWidget* parent = nullptr);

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
    // The editing state alone, the text left as it is: the number field is edited from the
    // opening on, before any focus event comes.
    void SetEditing(bool editing) { m_editing = editing; }
    // Shows the number in its display form again, with the current grouping, unless it is being
    // edited.
    void Regroup();

  signals:
    // The text changed while the field is being edited, and differs from its text at the previous
    // change (whatever made that one): the number was edited. The field's own change of form is
    // no edit.
    void ChangedWhileEditing();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Editing starts: the plain form is shown. Editing ends: the display form is shown.
    void BeginEditing();
    void EndEditing();
    void FollowFocus();
    void FollowFocusOnceLive();
    void StartEditing();
    void StopEditing();
    void Show(const std::optional<QString>& form);
    void TextChanged(const QString& text);

    Forms m_forms;
    std::function<bool()> m_handlersLive;
    Caret m_caret;
    bool m_grouped = true;
    bool m_editing = false;
    bool m_message = false;
    bool m_reshaping = false;
    QString m_lastText;
};
