// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonkeyModals.h"

#include "MonkeyInput.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

// Looks every 15 ms for an open menu or dialog and answers it from a timer, which still fires
// while the step that opened the window is blocked in a nested event loop. A tick handles at most
// one window, a visible pop-up before a modal dialog, and chooses the handler by class name. Each
// handler draws its choices, notes them and only then sends the input, so the record comes before
// the effects.
ModalAnswerer::ModalAnswerer(Note note, Answer answer, QObject* parent)
    : QObject(parent), m_note(std::move(note)), m_answer(std::move(answer)), m_poll(new QTimer(this))
{
    connect(m_poll, &QTimer::timeout, this, &ModalAnswerer::answerWhatIsOpen);
    m_poll->start(15);
}

void ModalAnswerer::answerWhatIsOpen()
{
    // The input sent by an answer can run an event loop in which the timer fires again. Without
    // this flag the nested tick could answer the same window a second time.
    if (m_answering)
        return;
    m_answering = true;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        menu != nullptr && menu->isVisible()) {
        answerMenu(menu);
    } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
               dialog != nullptr && dialog->isVisible()) {
        // The class name is that of the object's real type. A dialog of another class is left
        // alone and simply seen again at the next tick.
        const QByteArray kind = dialog->metaObject()->className();
        if (kind == "WinPrefs")
            answerPrefs(dialog);
        else if (kind == "WinInfos")
            answerAbout(dialog);
    }
    m_answering = false;
}

void ModalAnswerer::answerMenu(QMenu* menu)
{
    QList<QAction*> items;
    for (QAction* item : menu->actions()) {
        // Entries that cannot be chosen, and those that only open a submenu, are left out so that
        // Return triggers the drawn item.
        if (item->isEnabled() && !item->isSeparator() && item->isVisible() && item->menu() == nullptr)
            items.append(item);
    }
    // One value in four leaves the menu. With no usable item the draw is skipped altogether.
    if (items.isEmpty() || m_answer(4) == 0) {
        m_note(QStringLiteral("  leave the menu"));
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    QAction* item = items[m_answer(static_cast<int>(items.size()))];
    m_note(QStringLiteral("  choose \"%1\" in the menu").arg(item->text()));
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return);
}

void ModalAnswerer::answerPrefs(QDialog* prefs)
{
    ++m_windowsAnswered;
    // From 0 to 2 clicks: two put the box back where it was.
    const int toggles = m_answer(3);
    const int end = m_answer(3);
    m_note(QStringLiteral("  settings window: tick %1 times, then %2")
               .arg(toggles)
               .arg(end == 0   ? "Ok"
                    : end == 1 ? "Annuler"
                               : "Escape"));
    for (int i = 0; i < toggles; ++i)
        MonkeyInput::Click(prefs, "CheckBoxAutoUpdt");
    if (end == 0)
        MonkeyInput::Click(prefs, "PushButtOk");
    else if (end == 1)
        MonkeyInput::Click(prefs, "PushButtAnnuler");
    else
        QTest::keyClick(prefs, Qt::Key_Escape);
}

void ModalAnswerer::answerAbout(QDialog* about)
{
    ++m_windowsAnswered;
    static const char* const links[] = {"Web1", "Email1", "Web2", "Email2", "CanvDevLogo"};
    const int tries = m_answer(3);
    // One value in three picks a link, and the second draw is made only then. Its argument must
    // match the length of links.
    const char* link = m_answer(3) == 0 ? links[m_answer(5)] : nullptr;
    const int end = m_answer(4);
    // Values 2 and 3 both give BoutonOk, so it takes half of the four.
    const char* button = end == 0 ? "BevButtDon" : end == 1 ? "BevButtDejDon" : "BoutonOk";
    m_note(QStringLiteral("  About window: %1 closes and Escapes, link %2, then %3")
               .arg(tries)
               .arg(link != nullptr ? link : "none", button));
    for (int i = 0; i < tries; ++i) {
        QTest::keyClick(about, Qt::Key_Escape);
        about->close(); // refused: only its buttons close it
    }
    if (link != nullptr) {
        if (auto* target = about->findChild<QWidget*>(QString::fromLatin1(link)); target != nullptr)
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    MonkeyInput::Click(about, button);
    // The drawn button may leave the window open, and it would go on blocking the step; BoutonOk
    // is then tried as well.
    if (about->isVisible())
        MonkeyInput::Click(about, "BoutonOk");
}
