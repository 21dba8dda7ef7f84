// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded driver of the whole program, in process: step after step it does what a user can do,
// finding every control and menu command by its name: keys and pastes into every field, clicks on
// every enabled button, box and menu, every menu command by its item or its shortcut, the
// settings and About windows answered, pop-up menus, the prime list's computations with random
// limits and Escape, the primes file saved and changed among files of a temporary folder, quits
// and restarts; every dialog is answered at random. After every step it checks what must always
// hold:
//   - no sanitizer report, no internal error, no dialog left unanswered (the fixture fails on one);
//   - the program comes to rest, and the UI thread was never held for more than a second;
//   - the words, the base panel and the decomposition agree with their cores for the number
//     field's text (MonkeyChecks);
//   - a primes file the program wrote reads back as a sound table, the settings file reads back
//     cleanly, and no temporary file of a replacement is left beside them;
//   - after a quit and a restart the settings and the primes come back as they were saved;
//   - no prime the user had in a file is gone, and no file that is not the program's has changed,
//     unless a copy of the old file is kept beside it (MonkeyOracle).
// Between the steps the rest of the user's system acts on the same files (MonkeySystem): the real
// command-line tool and another instance extend, shorten or replace a primes file, links take
// the place of the settings or a primes file, the disk fills up, a writer is killed midway and
// the program restarts. These events draw from a stream of their own, so the steps stay the same.
// A failure prints the seed and the last steps; the same seed replays the same steps (the
// dialogs' answers come from a stream of their own, so that a dialog more or less does not
// change the steps that follow).
//
//   MARVO_MONKEY_SEED      the seed (random when unset)
//   MARVO_MONKEY_SECONDS   how long to run (20 s when unset)
//   MARVO_MONKEY_STEPS     stop after that many steps (for comparing two replays)
//   MARVO_MONKEY_TRACE     a file that receives every step and answer
//   MARVO_MONKEY_ONLY=jobs only the steps that start background work or touch files (numbers,
//                          decompositions, prime list computations, saves and loads, restarts)
//   MARVO_MONKEY_HOLD_MS   the longest UI-thread hold allowed (1000 ms; more under ThreadSanitizer)
//   MONKEY_PRESET          the build preset, named by the replay line (scripts/monkey.sh sets it)
//   QTEST_FUNCTION_TIMEOUT above the run's length (scripts/monkey.sh sets it)
#include "MonkeyChecks.h"
#include "MonkeyInput.h"
#include "MonkeyModals.h"
#include "MonkeyOracle.h"
#include "MonkeySystem.h"
#include "WinMainHarness.h"

#include "app/core/PrefsFile.h"
#include "primes/core/PrimesFile.h"
#include "support/gui/FileBytes.h"
#include "ui_services/core/AbsPath.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <random>

#include <sys/resource.h>

// Sanitizer runtimes call this before they end the process; absent without a sanitizer.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// The primes file the program remembers. Every read of the application object's state is here.
std::optional<QString> RememberedPrimesFile(const App& app)
{
    return app.State().FichNbPrems;
}

// The settings file without the launch date, which every run writes anew. The primes file is
// named by the file it is: a start follows a link to it (an alias), and the next quit names
// the file the link led to.
QString SettingsWithoutDate(const QString& path)
{
    QStringList lines = QString::fromUtf8(ReadAll(path)).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Date Launch")); });
    const QString chosen = PrefsKeys::FichierNbres1ers.toString() + PrefsKeys::Separator.toString();
    for (QString& line : lines) {
        if (!line.startsWith(chosen))
            continue;
        const QString file = QFileInfo(GetFitemAbsPath(line.mid(chosen.size()), true)).canonicalFilePath();
        if (!file.isEmpty())
            line = chosen + file;
    }
    return lines.join(u'\n');
}

// The menu commands, by the names of their items, with the shortcut a user may press instead.
struct Command {
    const char* name;
    bool onlyJobs; // kept by MARVO_MONKEY_ONLY=jobs
};
const Command Commands[] = {
    {"FichChoixFichNbP", true},
    {"FichSauvFichNbP", true},
    {"ApplePrefs", false},
    {"AideAide", false},
    {"AppleAPropos", false},
    {"AppleDon", false},
    {"AppleVMaJ", false},
    {"EditUndo", false},
    {"EditCut", false},
    {"EditCopy", false},
    {"EditPaste", false},
    {"EditClear", false},
    {"EditSelectAll", false},
    {"ActionEditerFichier", true},
};

const char* const MainFields[] = {"EditFieldNbre",
                                  "EditFieldBaseOrg",
                                  "EditFieldMonnaie",
                                  "EditFieldCentime",
                                  "EditFieldMonnaies",
                                  "EditFieldCentimes"};
const char* const ListFields[] = {
    "EditFieldFin", "EditFieldAffDu", "EditFieldAffAu", "EditFieldNbNbresLigne"};

} // namespace

class Monkey;
// The session under way, for the reports made where no object is at hand (a sanitizer's end, a
// fatal error of the toolkit).
static Monkey* running = nullptr;

class Monkey : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;
    std::unique_ptr<App> m_app;
    WinMain* m_win = nullptr;
    quint64 m_seed = 0;
    // The steps and the dialogs' answers draw from two streams.
    std::mt19937_64 m_random;
    std::mt19937_64 m_answers;
    // The events of the rest of the system draw from a third.
    std::mt19937_64 m_events;
    std::unique_ptr<OtherPrograms> m_system;
    std::unique_ptr<UserFiles> m_userFiles;
    bool m_onlyJobs = false;
    int m_holdLimitMs = 1000;
    QStringList m_lastSteps;
    QMap<QString, int> m_kinds;
    quint64 m_digest = 14695981039346656037ULL; // FNV-1a of every step
    std::unique_ptr<QFile> m_trace;
    bool m_reported = false;
    QString m_folder;
    QStringList m_primesFiles;
    WrittenFiles m_files;
    PrimeTable m_checkTable;
    qint64 m_longestHold = 0;
    QElapsedTimer m_beat;
    ModalAnswerer* m_modals = nullptr;
    QtMessageHandler m_previousHandler = nullptr;

    int pick(int count) { return static_cast<int>(m_random() % static_cast<quint64>(count)); }
    bool chance(int percent) { return pick(100) < percent; }
    int answer(int count) { return static_cast<int>(m_answers() % static_cast<quint64>(count)); }
    MonkeyInput::Pick picker()
    {
        return [this](int count) { return pick(count); };
    }

    // A step (its kind is its first word); an indented line is what the program asked meanwhile.
    void note(const QString& told)
    {
        // The temporary folder's name changes from run to run: the steps of a replay read the same.
        const QString step = m_folder.isEmpty() ? told : QString(told).replace(m_folder, QStringLiteral("…"));
        const bool answerLine = step.startsWith(u' ');
        if (!answerLine) {
            m_kinds[step.section(u' ', 0, 0)]++;
            for (const char byte : step.toUtf8())
                m_digest = (m_digest ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
        }
        m_lastSteps.append(step);
        if (m_lastSteps.size() > 40)
            m_lastSteps.removeFirst();
        if (m_trace)
            m_trace->write(step.toUtf8() + '\n');
    }

    // Prints the seed and the last steps, once: at a failure, a sanitizer report or a fatal error.
    void report(const char* what)
    {
        if (m_reported)
            return;
        m_reported = true;
        if (m_trace)
            m_trace->flush();
        std::fprintf(stderr,
                     "Monkey seed %llu failed: %s\nThe last steps:\n",
                     static_cast<unsigned long long>(m_seed),
                     what);
        for (const QString& step : std::as_const(m_lastSteps))
            std::fprintf(stderr, "  %s\n", qUtf8Printable(step));
        // The preset and the step set make the run: another of either replays another run.
        const QString preset = qEnvironmentVariable("MONKEY_PRESET", QStringLiteral("monkey"));
        const char* only = m_onlyJobs ? " MARVO_MONKEY_ONLY=jobs" : "";
        std::fprintf(
            stderr,
            "Replay: MONKEY_PRESET=%s%s MARVO_MONKEY_SEED=%llu (MONKEY_PRESET=%s%s scripts/monkey.sh "
            "SECONDS %llu)\n",
            qUtf8Printable(preset),
            only,
            static_cast<unsigned long long>(m_seed),
            qUtf8Printable(preset),
            only,
            static_cast<unsigned long long>(m_seed));
        std::fflush(stderr);
    }

    void fail(const QString& what)
    {
        report(qUtf8Printable(what));
        QFAIL(qUtf8Printable(what));
    }

    template <class T> T* find(const char* name) const
    {
        return m_win->findChild<T*>(QString::fromLatin1(name));
    }
    QWidget* listWindow() const { return find<QWidget>("WinNbresPremiers"); }
    bool listShown() const { return listWindow() != nullptr && listWindow()->isVisible(); }

    void open()
    {
        m_app = std::make_unique<App>();
        m_win = &OpenAndWait(*m_app);
        note(QStringLiteral("start the program"));
        activate(m_win);
    }

    // Keys reach only the active window, as on a desktop. Under a bare X server an activation
    // asked earlier (a window just shown) may still arrive and take it back: the window must stay
    // active for a moment. False when it would not.
    bool activate(QWidget* widget)
    {
        QWidget* window = widget->window();
        for (int tries = 0; tries < 5; ++tries) {
            if (QApplication::activeWindow() == window) {
                QTest::qWait(30);
                if (QApplication::activeWindow() == window)
                    return true;
            }
            window->activateWindow();
            static_cast<void>(
                QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000));
        }
        note(QStringLiteral("  (%1 would not become active)").arg(window->objectName()));
        return false;
    }

    // The program at rest: no job, no pending dispatch, no window or menu of its own open.
    bool atRest() const
    {
        const auto* jobs = find<PrimeJobs>("PrimeJobs");
        return !jobs->CalculEnCours() && !find<QTimer>("TimerTempo")->isActive() &&
               QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr;
    }
    // Waits for the program to be at rest. A computation still running after 15 s is stopped with
    // Escape, as a user who asked for a far limit would: it must then end.
    bool settle()
    {
        QElapsedTimer waited;
        waited.start();
        bool escaped = false;
        while (waited.elapsed() < 60000) {
            QTest::qWait(10);
            if (atRest())
                return true;
            if (!escaped && waited.elapsed() > 15000 && find<PrimeJobs>("PrimeJobs")->CalculEnCours() &&
                QApplication::activeModalWidget() == nullptr) {
                escaped = true;
                QWidget* target =
                    listShown() ? listWindow() : static_cast<QWidget*>(find<QLineEdit>("EditFieldNbre"));
                note(QStringLiteral("  (Escape in %1: the computation ran for 15 s)")
                         .arg(target->objectName()));
                if (activate(target))
                    QTest::keyClick(target, Qt::Key_Escape);
            }
        }
        return false;
    }

    // Keys and pastes ---------------------------------------------------------------------------

    QLineEdit* randomField()
    {
        if (listShown() && chance(30)) {
            const char* name = ListFields[pick(static_cast<int>(std::size(ListFields)))];
            return listWindow()->findChild<QLineEdit*>(QString::fromLatin1(name));
        }
        // The number field half of the time.
        const int row = chance(50) ? 0 : pick(static_cast<int>(std::size(MainFields)));
        return find<QLineEdit>(MainFields[row]);
    }

    void typeInto(QLineEdit* field)
    {
        const QString text =
            MonkeyInput::TypedText(picker(), field->objectName() == "EditFieldNbre" ? 16 : 10);
        const bool select = chance(70);
        note(QStringLiteral("type \"%1\" into %2%3")
                 .arg(MonkeyInput::Shown(text), field->objectName(), select ? "" : " at the caret"));
        if (!field->isEnabled() || !activate(field))
            return;
        field->setFocus(Qt::MouseFocusReason);
        if (select)
            field->selectAll();
        MonkeyInput::Type(field, text);
    }

    void pasteInto(QLineEdit* field)
    {
        const QString text = MonkeyInput::PastedText(picker());
        const bool select = chance(70);
        note(QStringLiteral("paste \"%1\" into %2%3")
                 .arg(MonkeyInput::Shown(text), field->objectName(), select ? "" : " at the caret"));
        if (!field->isEnabled() || !activate(field))
            return;
        QApplication::clipboard()->setText(text);
        field->setFocus(Qt::MouseFocusReason);
        if (select)
            field->selectAll();
        QTest::keySequence(field, QKeySequence::Paste);
    }

    // Clicks ------------------------------------------------------------------------------------

    void clickSomething()
    {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : m_win->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->isEnabled() && !button->objectName().isEmpty() &&
                !button->objectName().startsWith(QStringLiteral("qt_")))
                buttons.append(button);
        }
        if (buttons.isEmpty())
            return note(QStringLiteral("click nothing"));
        QAbstractButton* button = buttons[pick(static_cast<int>(buttons.size()))];
        note(QStringLiteral("click %1").arg(button->objectName()));
        activate(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void chooseInMenu()
    {
        QList<QComboBox*> menus;
        for (QComboBox* menu : m_win->findChildren<QComboBox*>()) {
            if (menu->isVisible() && menu->isEnabled())
                menus.append(menu);
        }
        if (menus.isEmpty())
            return note(QStringLiteral("choose nothing"));
        QComboBox* menu = menus[pick(static_cast<int>(menus.size()))];
        const int moves = pick(6);
        const bool down = chance(60);
        const bool popUp = chance(50);
        note(QStringLiteral("choose in %1: %2 rows %3%4")
                 .arg(menu->objectName())
                 .arg(moves)
                 .arg(down ? "down" : "up", popUp ? " in its list" : ""));
        activate(menu);
        menu->setFocus(Qt::MouseFocusReason);
        const Qt::Key key = down ? Qt::Key_Down : Qt::Key_Up;
        if (popUp) {
            QTest::mouseClick(menu, Qt::LeftButton);
            QWidget* list = menu->view();
            for (int i = 0; i < moves; ++i)
                QTest::keyClick(list, key);
            QTest::keyClick(list, Qt::Key_Return);
            if (menu->view()->isVisible())
                menu->hidePopup();
        } else {
            for (int i = 0; i < moves; ++i)
                QTest::keyClick(menu, key);
        }
    }

    void contextMenu()
    {
        QList<QWidget*> widgets;
        for (QWidget* widget : m_win->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->isEnabled() &&
                widget->contextMenuPolicy() != Qt::NoContextMenu &&
                (qobject_cast<QLineEdit*>(widget) != nullptr ||
                 qobject_cast<QAbstractButton*>(widget) != nullptr) &&
                !widget->objectName().isEmpty())
                widgets.append(widget);
        }
        if (widgets.isEmpty())
            return note(QStringLiteral("menu nowhere"));
        QWidget* widget = widgets[pick(static_cast<int>(widgets.size()))];
        note(QStringLiteral("menu of %1").arg(widget->objectName()));
        activate(widget);
        widget->setFocus(Qt::MouseFocusReason);
        // The menu key's event; the modal driver picks in the menu that opens.
        QContextMenuEvent event(QContextMenuEvent::Keyboard,
                                widget->rect().center(),
                                widget->mapToGlobal(widget->rect().center()));
        QApplication::sendEvent(widget, &event);
    }

    // Menu commands -----------------------------------------------------------------------------

    void command()
    {
        QList<const Command*> allowed;
        for (const Command& c : Commands) {
            if (!m_onlyJobs || c.onlyJobs)
                allowed.append(&c);
        }
        const Command* chosen = allowed[pick(static_cast<int>(allowed.size()))];
        auto* action = m_win->findChild<QAction*>(QString::fromLatin1(chosen->name));
        if (action == nullptr)
            return note(QStringLiteral("command %1 (no such item)").arg(QString::fromLatin1(chosen->name)));
        const bool byKey = !action->shortcut().isEmpty() && chance(50);
        note(QStringLiteral("command %1%2")
                 .arg(action->objectName(), byKey ? " by " + action->shortcut().toString() : QString()));
        if (byKey) {
            QWidget* focus = QApplication::focusWidget();
            QWidget* target = focus != nullptr ? focus : m_win;
            activate(target);
            QTest::keySequence(target, action->shortcut());
        } else {
            action->trigger();
        }
    }

    // The prime list ----------------------------------------------------------------------------

    void showList()
    {
        if (listShown())
            return;
        note(QStringLiteral("click SegButtListNb1ers to show the list"));
        QTest::mouseClick(find<QAbstractButton>("SegButtListNb1ers"), Qt::LeftButton);
    }

    void computePrimes()
    {
        showList();
        if (!listShown() || !settle())
            return;
        QWidget* list = listWindow();
        auto* limitField = list->findChild<QLineEdit*>(QStringLiteral("EditFieldFin"));
        const int kind = pick(100);
        const QString limit = kind < 70   ? QString::number(2 + m_random() % 200000)
                              : kind < 88 ? QString::number(2 + m_random() % 5000000)
                              : kind < 94 ? QString::number(m_random() % 1000000000000ULL)
                                          : MonkeyInput::TypedText(picker(), 14);
        const bool byReturn = chance(50);
        // A far limit is always stopped.
        const int escapeAfterMs = kind >= 88 || chance(30) ? pick(400) : -1;
        note(QStringLiteral("compute the primes up to \"%1\" by %2%3")
                 .arg(MonkeyInput::Shown(limit),
                      byReturn ? "Return" : "the button",
                      escapeAfterMs >= 0 ? QStringLiteral(", Escape after %1 ms").arg(escapeAfterMs)
                                         : QString()));
        if (!limitField->isEnabled() || !activate(list))
            return;
        limitField->setFocus(Qt::MouseFocusReason);
        limitField->selectAll();
        MonkeyInput::Type(limitField, limit);
        if (byReturn)
            QTest::keyClick(limitField, Qt::Key_Return);
        else
            MonkeyInput::Click(list, "PushButtonCalcPrems");
        if (escapeAfterMs >= 0) {
            QTest::qWait(escapeAfterMs);
            // Escape reaches the list window, or the main window's number field.
            QWidget* target = chance(70) ? list : static_cast<QWidget*>(find<QLineEdit>("EditFieldNbre"));
            activate(target);
            QTest::keyClick(target, Qt::Key_Escape);
        }
    }

    void decompose()
    {
        note(QStringLiteral("click PushButtDecomposer"));
        MonkeyInput::Click(m_win, "PushButtDecomposer");
    }

    void closeList()
    {
        if (!listShown())
            return;
        note(QStringLiteral("close the list window"));
        listWindow()->close();
    }

    // Quits and restarts ------------------------------------------------------------------------

    // Closes the main window by its close button or by the quit item; false when the close was
    // called off (a dialog's answer) or the program did not quit.
    bool quit(bool byQuitItem)
    {
        const int quitsBefore = m_fixture->quits();
        if (byQuitItem)
            m_win->findChild<QAction*>(QStringLiteral("FichierQuitter"))->trigger();
        else
            m_win->close(); // refused in any case: the quit sequence carries the quit out
        // A save that the quit asked for runs as a job: the quit goes on, or is called off, at its end.
        const bool ended = QTest::qWaitFor(
            [&] {
                return m_fixture->quits() > quitsBefore ||
                       (!find<QuitSequence>("QuitSequence")->GoOnPending() &&
                        !find<PrimeJobs>("PrimeJobs")->CalculEnCours());
            },
            30000);
        return ended && m_fixture->quits() > quitsBefore;
    }

    // The program's questions so far: its messages, file dialogs, settings and About windows.
    qsizetype questionsAsked() const
    {
        return m_fixture->dialogs().size() + m_fixture->fileDialogs().size() + m_modals->windowsAnswered();
    }

    // Quits and starts again; false when the quit was called off.
    bool restart()
    {
        const bool byQuitItem = chance(50);
        note(QStringLiteral("quit by %1 and start again")
                 .arg(byQuitItem ? "the quit item" : "the close button"));
        if (!quit(byQuitItem)) {
            note(QStringLiteral("  (the quit was called off)"));
            return false;
        }
        if (const QString wrong = m_files.check(); !wrong.isEmpty())
            return fail(wrong), false;
        const QString settings = m_fixture->settingsFilePath();
        const QString saved = SettingsWithoutDate(settings);
        // Without a settings file (another program took it away) the start is a first run, whose
        // greeting and defaults the next quit writes.
        const bool settingsKept = QFileInfo::exists(settings);
        m_app.reset();
        restartHoldWatch();
        // What the program asks from here on, its start included (a file that holds no primes is
        // told during the start, a greeting opens the About window), may change what the next
        // quit writes.
        const qsizetype asked = questionsAsked();
        open();
        if (!settle())
            return fail(QStringLiteral("the program did not come to rest after its start")), false;
        // The primes come back from the file as they were saved.
        const std::optional<QString> remembered = RememberedPrimesFile(*m_app);
        if (remembered && QFile::exists(*remembered)) {
            const PrimesFileReadResult read = PrimesFileRead(*remembered);
            const PrimeTable* table = find<PrimeJobs>("PrimeJobs")->Table();
            if (read.outcome == PrimesFileOutcome::Table &&
                (table == nullptr || table->size() != read.table.size()))
                return fail(QStringLiteral("the primes did not come back from the file after a restart: "
                                           "%1 in the file, %2 in the table")
                                .arg(read.table.size())
                                .arg(table != nullptr ? table->size() : 0)),
                       false;
        }
        restartHoldWatch();
        // Quitting again at once writes back what was read, unless the program asked something.
        if (!quit(false))
            return note(QStringLiteral("  (the second quit was called off)")), true;
        if (settingsKept && questionsAsked() == asked && SettingsWithoutDate(settings) != saved)
            return fail(QStringLiteral("the settings did not come back as they were saved")), false;
        m_app.reset();
        open();
        return true;
    }

    // The rest of the system ---------------------------------------------------------------------

    int pickEvent(int count) { return static_cast<int>(m_events() % static_cast<quint64>(count)); }

    // Now and then, before a step, another program acts on the files; the files as they are then
    // are the user's.
    void systemEvent()
    {
        m_system->tick();
        if (pickEvent(100) >= 8)
            return;
        const int kind = pickEvent(100);
        if (kind < 60) {
            m_system->changeAFile();
        } else if (kind < 75) {
            m_system->fillTheDisk();
        } else {
            m_system->killAWriter();
            acceptSystemChanges();
            if (restart())
                deadSettingsTemporariesGone();
        }
        acceptSystemChanges();
    }

    void acceptSystemChanges()
    {
        m_files.acceptCurrent();
        m_userFiles->acceptCurrent();
    }

    // The start removes the settings temporaries of dead writers, beside the file and beside the
    // file a link leads to.
    void deadSettingsTemporariesGone()
    {
        const QString settings = m_fixture->settingsFilePath();
        QStringList folders{QFileInfo(settings).absolutePath()};
        if (const QString target = QFileInfo(settings).canonicalFilePath(); !target.isEmpty())
            folders.append(QFileInfo(target).absolutePath());
        for (const QString& folder : std::as_const(folders)) {
            const QStringList left = QDir(folder).entryList({QStringLiteral("*Prefs.txt.tmp-*")},
                                                            QDir::Files | QDir::Hidden | QDir::System);
            if (!left.isEmpty())
                return fail(QStringLiteral("a dead settings write's temporary outlived the start: %1/%2")
                                .arg(folder, left.constFirst()));
        }
    }

    // The session -------------------------------------------------------------------------------

    void step()
    {
        const int roll = pick(100);
        if (m_onlyJobs) {
            if (roll < 30)
                typeInto(find<QLineEdit>("EditFieldNbre"));
            else if (roll < 40)
                pasteInto(find<QLineEdit>("EditFieldNbre"));
            else if (roll < 62)
                computePrimes();
            else if (roll < 67)
                decompose();
            else if (roll < 85)
                command();
            else if (roll < 90)
                closeList();
            else
                restart();
            return;
        }
        if (roll < 30)
            typeInto(roll < 18 ? find<QLineEdit>("EditFieldNbre") : randomField());
        else if (roll < 38)
            pasteInto(randomField());
        else if (roll < 52)
            clickSomething();
        else if (roll < 59)
            chooseInMenu();
        else if (roll < 71)
            command();
        else if (roll < 80)
            computePrimes();
        else if (roll < 83)
            contextMenu();
        else if (roll < 86)
            closeList();
        else if (roll < 89)
            restart();
        else
            typeInto(find<QLineEdit>("EditFieldNbre"));
    }

    // The monkey's own reads of the files do not count as holds of the program.
    void restartHoldWatch()
    {
        m_longestHold = 0;
        m_beat.restart();
    }

    // Everything that must hold once the program is at rest.
    void checkInvariants()
    {
        if (m_longestHold > m_holdLimitMs)
            return fail(QStringLiteral("the UI thread was held for %1 ms").arg(m_longestHold));
        if (const QString wrong = PanelsDisagree(m_win, m_checkTable); !wrong.isEmpty())
            return fail(wrong);
        if (const QString wrong = m_files.check(); !wrong.isEmpty())
            return fail(wrong);
        if (const QString wrong = m_userFiles->check(); !wrong.isEmpty())
            return fail(wrong);
    }

    void prepareFolder()
    {
        m_folder = m_fixture->homePath() + QStringLiteral("/fichiers");
        QDir().mkpath(m_folder + QStringLiteral("/sous dossier"));
        m_primesFiles = {m_folder + QStringLiteral("/premiers.txt"),
                         m_folder + QStringLiteral("/sous dossier/Liste Nb 1ers.txt"),
                         m_folder + QStringLiteral("/autre.txt")};
        // A file that holds no primes, and one that is no file.
        WriteAll(m_primesFiles[2], QByteArrayLiteral("Ceci n'est pas un fichier de nombres premiers\r\n"));
        for (const QString& path : std::as_const(m_primesFiles))
            m_files.watchPrimes(path);
        m_files.watchSettings(m_fixture->settingsFilePath());
        m_system = std::make_unique<OtherPrograms>(
            m_folder,
            m_primesFiles.mid(0, 2),
            m_fixture->settingsFilePath(),
            [this](int count) { return pickEvent(count); },
            [this](const QString& line) { note(line); },
            [this] { return m_app ? RememberedPrimesFile(*m_app) : std::nullopt; });
        m_userFiles = std::make_unique<UserFiles>(m_folder);
        m_userFiles->acceptCurrent();
    }

    std::optional<QString> chooseFile(const ShownFileDialog& shown)
    {
        const int choice = answer(6);
        std::optional<QString> chosen;
        if (choice < static_cast<int>(m_primesFiles.size()))
            chosen = m_primesFiles[choice];
        else if (choice == 3)
            chosen = m_folder + QStringLiteral("/dossier absent/premiers.txt");
        else if (choice == 4)
            chosen = m_folder; // a folder
        note(
            QStringLiteral("  %1 dialog: %2").arg(shown.save ? "save" : "open", chosen ? *chosen : "cancel"));
        return chosen;
    }

    void installReporters()
    {
        running = this;
        if (__sanitizer_set_death_callback != nullptr)
            __sanitizer_set_death_callback([] {
                if (running != nullptr)
                    running->report("a sanitizer report (above)");
            });
        m_previousHandler = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (type == QtFatalMsg && running != nullptr)
                    running->report(qUtf8Printable(message));
                if (running != nullptr && running->m_previousHandler != nullptr)
                    running->m_previousHandler(type, context, message);
            });
        GuiTestFixture::setFailureReporter([](const QString& reason) {
            if (running != nullptr)
                running->report(qUtf8Printable(reason));
            QTest::qFail(qUtf8Printable(reason), __FILE__, __LINE__);
        });
    }

  private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiTestFixture>();
        m_fixture->allowDialogClass("WinPrefs");
        m_fixture->allowDialogClass("WinInfos");
        installReporters();
    }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            report("the test failed (above)");
        delete m_modals;
        m_modals = nullptr;
        m_app.reset();
        m_system.reset();
        m_userFiles.reset();
        MyDialogBoxSeam::setAnswerer(nullptr);
        FileDialogSeam::setChooser(nullptr);
        GuiTestFixture::setFailureReporter(nullptr);
        qInstallMessageHandler(m_previousHandler);
        m_fixture.reset();
        running = nullptr;
    }

    void randomSession()
    {
        const QByteArray seedText = qgetenv("MARVO_MONKEY_SEED");
        m_seed = seedText.isEmpty() ? std::random_device{}() : seedText.toULongLong();
        const int seconds = qEnvironmentVariableIntValue("MARVO_MONKEY_SECONDS") > 0
                                ? qEnvironmentVariableIntValue("MARVO_MONKEY_SECONDS")
                                : 20;
        const int maxSteps = qEnvironmentVariableIntValue("MARVO_MONKEY_STEPS");
        if (qEnvironmentVariableIntValue("MARVO_MONKEY_HOLD_MS") > 0)
            m_holdLimitMs = qEnvironmentVariableIntValue("MARVO_MONKEY_HOLD_MS");
        m_onlyJobs = qgetenv("MARVO_MONKEY_ONLY") == "jobs";
        if (const QString trace = qEnvironmentVariable("MARVO_MONKEY_TRACE"); !trace.isEmpty()) {
            m_trace = std::make_unique<QFile>(trace);
            QVERIFY(m_trace->open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        qInfo("Monkey seed %llu, %d s%s",
              static_cast<unsigned long long>(m_seed),
              seconds,
              m_onlyJobs ? ", jobs and files only" : "");
        m_random.seed(m_seed);
        m_answers.seed(m_seed ^ 0x9E3779B97F4A7C15ULL);
        m_events.seed(m_seed ^ 0xC2B2AE3D27D4EB4FULL);
        // A far limit makes the save write every prime up to it, tens of gigabytes past 10^10: the
        // session's files are held to a size limit, as a user's quota would, so such a save ends
        // with the size-limit message (the program ignores SIGXFSZ) instead of filling the disk.
        OtherPrograms::RoomOnTheDisk();
        prepareFolder();
        MyDialogBoxSeam::setAnswerer([this](const ShownDialog& shown) {
            QList<qint16> buttons;
            if (!shown.actionCaption.isEmpty())
                buttons.append(Fncts::BtnAction);
            if (!shown.cancelCaption.isEmpty())
                buttons.append(Fncts::BtnCancel);
            if (!shown.alternateCaption.isEmpty())
                buttons.append(Fncts::BtnAlternate);
            const qint16 chosen =
                buttons.isEmpty() ? Fncts::BtnAction : buttons[answer(static_cast<int>(buttons.size()))];
            note(QStringLiteral("  answer %1 to \"%2\"").arg(chosen).arg(shown.message.left(70)));
            return chosen;
        });
        FileDialogSeam::setChooser([this](const ShownFileDialog& shown) { return chooseFile(shown); });
        m_modals = new ModalAnswerer(
            [this](const QString& line) { note(line); }, [this](int count) { return answer(count); }, this);
        // A heartbeat: the longest gap between its ticks is the longest hold of the UI thread.
        m_beat.start();
        QTimer heart;
        connect(&heart, &QTimer::timeout, this, [this] {
            m_longestHold = std::max(m_longestHold, m_beat.restart());
        });
        heart.start(20);

        open();
        QElapsedTimer session;
        session.start();
        int steps = 0;
        while (session.elapsed() < seconds * 1000LL && (maxSteps <= 0 || steps < maxSteps)) {
            systemEvent();
            if (QTest::currentTestFailed())
                return report("the test failed (above)");
            if (!settle())
                return fail(QStringLiteral("the program did not come to rest within a minute"));
            restartHoldWatch();
            step();
            if (QTest::currentTestFailed())
                return report("the test failed (above)");
            if (!settle())
                return fail(QStringLiteral("the program did not come to rest within a minute"));
            m_longestHold = std::max(m_longestHold, m_beat.elapsed());
            checkInvariants();
            if (QTest::currentTestFailed())
                return;
            ++steps;
        }
        QStringList kinds;
        for (auto kind = m_kinds.cbegin(); kind != m_kinds.cend(); ++kind)
            kinds.append(QStringLiteral("%1 ×%2").arg(kind.key()).arg(kind.value()));
        qInfo(
            "Monkey seed %llu: %d steps in %lld s, no finding; steps digest %016llx (%s); %lld dialogs, %lld "
            "file dialogs, %lld update requests held",
            static_cast<unsigned long long>(m_seed),
            steps,
            session.elapsed() / 1000,
            static_cast<unsigned long long>(m_digest),
            qUtf8Printable(kinds.join(QStringLiteral(", "))),
            static_cast<long long>(m_fixture->dialogs().size()),
            static_cast<long long>(m_fixture->fileDialogs().size()),
            static_cast<long long>(m_fixture->updateRequests().size()));
    }
};

QTEST_MAIN(Monkey)
#include "Monkey.moc"
