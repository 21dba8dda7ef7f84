// SPDX-License-Identifier: GPL-3.0-or-later
// The grouped-number field on its own: which form it shows as the focus and the grouping change,
// where the caret and the selection end, which changes it reports as edits, and how its editing
// follows the focus while the owner's handlers are muted or another window is in front.
#include "ui_services/ui/GroupedNumberField.h"
#include "number/core/FormatType.h"
#include "number/core/NumberText.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

using Caret = GroupedNumberField::Caret;

// Decimal figures grouped by three, as the list window's fields show them.
GroupedNumberField::Forms Figures()
{
    return {[](const QString& text) -> std::optional<QString> {
                const QString plain = NumberText::RemoveSpaces(text);
                if (!NumberText::IsPlainDigits(plain))
                    return std::nullopt;
                return plain;
            },
            [](const QString& text, bool grouped) {
                return NumberText::IsPlainDigits(NumberText::RemoveSpaces(text))
                           ? FormatType(text, 10, grouped)
                           : text;
            }};
}

// A window with the field and another control the focus can go to; `live` stands for the owner's
// handlers being live.
struct Scene {
    QWidget window;
    GroupedNumberField* field;
    QLineEdit* other;
    bool live = true;

    explicit Scene(Caret caret)
    {
        auto* column = new QVBoxLayout(&window);
        field = new GroupedNumberField(
            Figures(), [this] { return live; }, caret, &window);
        other = new QLineEdit(&window);
        column->addWidget(field);
        column->addWidget(other);
        window.show();
        window.activateWindow();
    }
    // The window active, the focus on the other control.
    bool ready()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        other->setFocus(Qt::OtherFocusReason);
        return other->hasFocus();
    }
};

} // namespace

class GroupedNumberFieldTest : public QObject {
    Q_OBJECT

  private slots:
    void showsEachFormAsTheFocusComesAndGoes_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("shown");   // before the focus comes
        QTest::addColumn<QString>("editing"); // once editing has started
        QTest::addColumn<QString>("left");    // once the focus has gone
        const int owner = int(Caret::AtEnd);
        const int focus = int(Caret::WhereFocusPutsIt);
        // clang-format off
        QTest::newRow("focus-grouped") << focus << true << false << "1234567" << "1 234 567" << "1234567"
                                       << "1 234 567";
        QTest::newRow("focus-plain") << focus << false << false << "1234567" << "1234567" << "1234567"
                                     << "1234567";
        QTest::newRow("focus-short") << focus << true << false << "999" << "999" << "999" << "999";
        QTest::newRow("focus-message") << focus << true << true << "Nb Max = 999 999" << "Nb Max = 999 999"
                                       << "Nb Max = 999 999" << "Nb Max = 999 999";
        QTest::newRow("owner-grouped") << owner << true << false << "1234567" << "1 234 567" << "1234567"
                                       << "1 234 567";
        QTest::newRow("owner-plain") << owner << false << false << "1234567" << "1234567" << "1234567"
                                     << "1234567";
        QTest::newRow("owner-message") << owner << true << true << "#Erreur Nbre !" << "#Erreur Nbre !"
                                       << "#Erreur Nbre !" << "#Erreur Nbre !";
        // clang-format on
    }
    void showsEachFormAsTheFocusComesAndGoes()
    {
        QFETCH(int, caret);
        QFETCH(bool, grouped);
        QFETCH(bool, message);
        QFETCH(QString, set);
        QFETCH(QString, shown);
        QFETCH(QString, editing);
        QFETCH(QString, left);
        Scene scene{Caret(caret)};
        QVERIFY(scene.ready());
        GroupedNumberField* field = scene.field;
        field->SetGrouped(grouped);
        if (message)
            field->SetMessage(set);
        else
            field->SetNumber(set);
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->HoldsNumber(), !message);

        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->hasFocus());
        QVERIFY(field->Editing());
        QCOMPARE(field->text(), editing);

        scene.other->setFocus(Qt::MouseFocusReason);
        QVERIFY(!field->Editing());
        QCOMPARE(field->text(), left);
    }

    void keepsTheCaretAndTheSelection_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("selectionLength"); // once editing has started, after the events
        QTest::addColumn<int>("cursor");
        // clang-format off
        // By Tab the line edit selects its whole text: the plain form stays selected whole.
        QTest::newRow("focus-tab") << int(Caret::WhereFocusPutsIt) << int(Qt::TabFocusReason) << 7 << 7;
        QTest::newRow("focus-mouse") << int(Caret::WhereFocusPutsIt) << int(Qt::MouseFocusReason) << 0 << 7;
        // The number row's fields put the caret after the last character, nothing selected.
        QTest::newRow("owner-tab") << int(Caret::AtEnd) << int(Qt::TabFocusReason) << 0 << 7;
        QTest::newRow("owner-mouse") << int(Caret::AtEnd) << int(Qt::MouseFocusReason) << 0 << 7;
        // clang-format on
    }
    void keepsTheCaretAndTheSelection()
    {
        QFETCH(int, caret);
        QFETCH(int, reason);
        QFETCH(int, selectionLength);
        QFETCH(int, cursor);
        Scene scene{Caret(caret)};
        QVERIFY(scene.ready());
        GroupedNumberField* field = scene.field;
        field->SetNumber(QStringLiteral("1234567"));
        field->setCursorPosition(2);
        field->setFocus(Qt::FocusReason(reason));
        QCOMPARE(field->text(), QStringLiteral("1234567"));
        // The caret's move at the end of a click is put right once the event loop has run.
        QTRY_COMPARE(field->cursorPosition(), cursor);
        QCOMPARE(field->selectedText().size(), selectionLength);
    }

    void regroupsOnlyWhenNotEdited_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("shown") << false << false << "1234567";
        QTest::newRow("edited") << true << false << "1234567";
        QTest::newRow("message") << false << true << "1 234 567 items";
    }
    void regroupsOnlyWhenNotEdited()
    {
        QFETCH(bool, editing);
        QFETCH(bool, message);
        QFETCH(QString, after);
        Scene scene(Caret::AtEnd);
        QVERIFY(scene.ready());
        GroupedNumberField* field = scene.field;
        if (message)
            field->SetMessage(QStringLiteral("1 234 567 items"));
        else
            field->SetNumber(QStringLiteral("1234567"));
        if (editing)
            field->setFocus(Qt::MouseFocusReason);
        QCOMPARE(field->Editing(), editing);
        field->SetGrouped(false);
        field->Regroup();
        QCOMPARE(field->text(), after);
        // Back to grouped: the field shows it as soon as it is not edited.
        field->SetGrouped(true);
        field->Regroup();
        if (editing)
            scene.other->setFocus(Qt::MouseFocusReason);
        QCOMPARE(field->text(), message ? after : QStringLiteral("1 234 567"));
    }

    // A read-only field (the base panel's destination) is shown, never edited: whatever gives it
    // the focus, it keeps its display form, takes new numbers in it and regroups.
    void readOnlyFieldIsNeverEdited_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("mouse") << int(Qt::MouseFocusReason);
        QTest::newRow("tab") << int(Qt::TabFocusReason);
        QTest::newRow("menu") << int(Qt::PopupFocusReason);
        QTest::newRow("window") << int(Qt::ActiveWindowFocusReason);
    }
    void readOnlyFieldIsNeverEdited()
    {
        QFETCH(int, reason);
        Scene scene(Caret::AtEnd);
        QVERIFY(scene.ready());
        GroupedNumberField* field = scene.field;
        field->setReadOnly(true);
        field->SetNumber(QStringLiteral("1234567"));
        field->setFocus(Qt::FocusReason(reason));
        QVERIFY(field->hasFocus());
        QVERIFY(!field->Editing());
        QCOMPARE(field->text(), QStringLiteral("1 234 567"));
        field->SetNumber(QStringLiteral("7654321"));
        QCOMPARE(field->text(), QStringLiteral("7 654 321"));
        field->SetGrouped(false);
        field->Regroup();
        QCOMPARE(field->text(), QStringLiteral("7654321"));
        scene.other->setFocus(Qt::MouseFocusReason);
        QVERIFY(!field->Editing());
        QCOMPARE(field->text(), QStringLiteral("7654321"));
    }

    // Only what changes while the field is edited is an edit; the program's own changes (the
    // plain form as editing starts, the display form as it ends) are not.
    void reportsChangesMadeWhileEdited()
    {
        Scene scene(Caret::AtEnd);
        QVERIFY(scene.ready());
        GroupedNumberField* field = scene.field;
        QSignalSpy edits(field, &GroupedNumberField::ChangedWhileEditing);
        field->SetNumber(QStringLiteral("1234"));
        QCOMPARE(edits.count(), 0);
        field->setFocus(Qt::MouseFocusReason);
        QCOMPARE(field->text(), QStringLiteral("1234"));
        QCOMPARE(edits.count(), 0);
        QTest::keyClicks(field, QStringLiteral("56"));
        QCOMPARE(field->text(), QStringLiteral("123456"));
        QCOMPARE(edits.count(), 2);
        field->setText(field->text()); // the same text: no change
        QCOMPARE(edits.count(), 2);
        scene.other->setFocus(Qt::MouseFocusReason);
        QCOMPARE(field->text(), QStringLiteral("123 456"));
        QCOMPARE(edits.count(), 2);
        // A message edited by the user is his number again: it takes the display form.
        field->SetMessage(QStringLiteral("#Erreur"));
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("7777"));
        QVERIFY(field->HoldsNumber());
        scene.other->setFocus(Qt::MouseFocusReason);
        QCOMPARE(field->text(), QStringLiteral("7 777"));
    }

    // A focus change while the owner's handlers are muted (a control greyed under the focus by a
    // muted handler) is followed once they are live again, not before.
    void followsTheFocusOnceHandlersAreLive()
    {
        Scene scene(Caret::AtEnd);
        QVERIFY(scene.ready());
        GroupedNumberField* field = scene.field;
        field->SetNumber(QStringLiteral("1234"));
        scene.live = false;
        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(!field->Editing());
        QCOMPARE(field->text(), QStringLiteral("1 234"));
        scene.live = true;
        QTRY_VERIFY(field->Editing());
        QCOMPARE(field->text(), QStringLiteral("1234"));

        scene.live = false;
        scene.other->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->Editing());
        scene.live = true;
        QTRY_VERIFY(!field->Editing());
        QCOMPARE(field->text(), QStringLiteral("1 234"));
    }

    // Another window in front (a dialog, a context menu) leaves the edit as it is: only a move of
    // the focus inside the window ends it.
    void keepsEditingWhileAnotherWindowIsInFront_data()
    {
        QTest::addColumn<int>("caret");
        QTest::newRow("caret-at-end") << int(Caret::AtEnd);
        QTest::newRow("caret-where-focus-puts-it") << int(Caret::WhereFocusPutsIt);
    }
    void keepsEditingWhileAnotherWindowIsInFront()
    {
        QFETCH(int, caret);
        Scene scene{Caret(caret)};
        QVERIFY(scene.ready());
        GroupedNumberField* field = scene.field;
        field->SetNumber(QStringLiteral("1234"));
        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->Editing());
        QWidget front;
        front.show();
        front.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&front));
        QVERIFY(field->Editing());
        QCOMPARE(field->text(), QStringLiteral("1234"));
        scene.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scene.window));
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(field->Editing());
        QCOMPARE(field->text(), QStringLiteral("1234"));
    }
};

QTEST_MAIN(GroupedNumberFieldTest)
#include "GroupedNumberFieldTest.moc"
