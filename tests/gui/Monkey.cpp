// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded driver of the whole program, in process: step after step it does what a user can do
// (keys and pastes into the fields, clicks, pop-up menus, the prime list's computations with
// Escape, saves of the primes file, quits and restarts), answers every dialog at random, and after
// every step checks what must always hold:
//   - no internal error (the fixture fails on one), no dialog left unanswered;
//   - the UI thread never held for more than a second;
//   - the words panel shows what the words core gives for the number field's text;
//   - the primes file, after each save, is whole and reads back as a sound table;
//   - the settings file after each quit is whole, and a restart brings the same settings and the
//     same primes back.
// A failure prints the seed and the last steps; the same seed replays the same session.
//
//   export MARVO_MONKEY_SEED=12345 MARVO_MONKEY_SECONDS=120 QTEST_FUNCTION_TIMEOUT=600000
//   xvfb-run -a build/default/tests/gui/marvo_monkey
#include "words/core/WordsText.h"

#include "WinMainHarness.h"
#include "support/gui/FileBytes.h"
#include "app/core/PrefsFile.h"
#include "main_window/core/NumberText.h"
#include "messages/core/Localisation.h"
#include "primes/core/PrimesFile.h"
#include "primes/ui/WinNbresPremiers.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <random>

namespace {

// What a user types: figures, both separators, spaces, letters, signs, control characters.
const QString Keys = QStringLiteral("0123456789012345678901234567,,..  abzé-+\t");

// The settings file without the launch date, which every run writes anew.
QString SettingsWithoutDate(const QString& path)
{
    QStringList lines = QString::fromUtf8(ReadAll(path)).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Date Launch")); });
    return lines.join(u'\n');
}

// Types `text` key by key, letters beyond ASCII included (which QTest::keyClicks refuses).
void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class Monkey : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;
    std::mt19937_64 m_random;
    quint64 m_seed = 0;
    QStringList m_steps;
    std::unique_ptr<App> m_app;
    WinMain* m_win = nullptr;
    QString m_primes;
    // The longest time the UI thread went without running its timers.
    qint64 m_longestHold = 0;

    int pick(int count) { return static_cast<int>(m_random() % static_cast<quint64>(count)); }
    bool chance(int percent) { return pick(100) < percent; }

    // How many steps of each kind ran, for the summary.
    QMap<QString, int> m_kinds;

    void note(const QString& step)
    {
        m_kinds[step.trimmed().section(u' ', 0, 0)]++;
        m_steps.append(step);
        if (m_steps.size() > 30)
            m_steps.removeFirst();
    }

    template <class T> T* find(QWidget* window, const char* name)
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    QString randomText(int longest)
    {
        QString text;
        const int size = pick(longest + 1);
        for (int i = 0; i < size; ++i)
            text.append(Keys[pick(static_cast<int>(Keys.size()))]);
        return text;
    }

    void open()
    {
        m_app = std::make_unique<App>();
        m_win = &m_app->OpenWinMain();
        note(QStringLiteral("start"));
    }

    // Waits for the program to be at rest: no job, no pending dispatch.
    bool settle()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            QTest::qWait(30);
            if (!m_win->Jobs().CalculEnCours() && !m_win->findChild<QTimer*>(QStringLiteral("TimerTempo"))->isActive())
                return true;
        }
        return false;
    }

    void typeNumber()
    {
        auto* field = find<QLineEdit>(m_win, "EditFieldNbre");
        const QString text = randomText(16);
        note(QStringLiteral("type \"%1\" into the number field").arg(text));
        field->setFocus();
        field->selectAll();
        Type(field, text);
    }

    void pasteNumber()
    {
        auto* field = find<QLineEdit>(m_win, "EditFieldNbre");
        const QString text = chance(50) ? QString::number(m_random() % 1000000000000ULL) + u',' +
                                              QString::number(pick(100))
                                        : randomText(30) + QStringLiteral("\n ");
        note(QStringLiteral("paste \"%1\" into the number field").arg(text));
        QApplication::clipboard()->setText(text);
        field->setFocus();
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Paste);
    }

    void typeCurrency()
    {
        static const char* const names[] = {"EditFieldMonnaie", "EditFieldCentime", "EditFieldMonnaies",
                                            "EditFieldCentimes"};
        const char* name = names[pick(4)];
        auto* field = find<QLineEdit>(m_win, name);
        const QString text = chance(20) ? QString() : QStringLiteral("écu") + randomText(3);
        note(QStringLiteral("type \"%1\" into %2").arg(text, QString::fromLatin1(name)));
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            Type(field, text);
    }

    void clickCheckBox()
    {
        QList<QCheckBox*> boxes;
        for (QCheckBox* box : m_win->findChildren<QCheckBox*>())
            if (box->isVisible() && box->isEnabled())
                boxes.append(box);
        if (boxes.isEmpty())
            return;
        QCheckBox* box = boxes[pick(static_cast<int>(boxes.size()))];
        note(QStringLiteral("click %1").arg(box->objectName()));
        QTest::mouseClick(box, Qt::LeftButton);
    }

    void choosePopup()
    {
        QList<QComboBox*> menus;
        for (QComboBox* menu : m_win->findChildren<QComboBox*>())
            if (menu->isVisible() && menu->isEnabled())
                menus.append(menu);
        if (menus.isEmpty())
            return;
        QComboBox* menu = menus[pick(static_cast<int>(menus.size()))];
        const int moves = 1 + pick(5);
        const Qt::Key key = chance(50) ? Qt::Key_Down : Qt::Key_Up;
        note(QStringLiteral("move %1 %2 rows %3").arg(menu->objectName()).arg(moves).arg(key == Qt::Key_Down ? "down" : "up"));
        menu->setFocus();
        for (int i = 0; i < moves; ++i)
            QTest::keyClick(menu, key);
    }

    void chooseAlphabet()
    {
        auto* radio = find<QRadioButton>(m_win, chance(50) ? "RadioButton09AZ0" : "RadioButton09AZ1");
        note(QStringLiteral("click %1").arg(radio->objectName()));
        QTest::mouseClick(radio, Qt::LeftButton);
    }

    void typeInOriginBase()
    {
        auto* field = find<QLineEdit>(m_win, "EditFieldBaseOrg");
        const QString text = QStringLiteral("0123456789ABCDEFabcxyz,")[pick(23)] + randomText(6);
        note(QStringLiteral("type \"%1\" into the origin base field").arg(text));
        field->setFocus();
        field->selectAll();
        Type(field, text);
    }

    void computePrimes()
    {
        const quint64 limit = 2 + m_random() % (chance(80) ? 200000 : 5000000);
        note(QStringLiteral("compute the primes up to %1").arg(limit));
        if (!m_win->Jobs().StartPrimeList(limit))
            return;
        if (chance(30)) {
            QTest::qWait(pick(50));
            note(QStringLiteral("Escape"));
            QTest::keyClick(find<QLineEdit>(m_win, "EditFieldNbre"), Qt::Key_Escape);
        }
    }

    void toggleListWindow()
    {
        note(QStringLiteral("show the prime list window"));
        WinNbresPremiers& list = m_win->ShowListWindow();
        if (chance(50)) {
            auto* perLine = list.findChild<QLineEdit*>(QStringLiteral("EditFieldNbNbresLigne"));
            const QString count = QString::number(1 + pick(30));
            note(QStringLiteral("type %1 primes per line").arg(count));
            perLine->selectAll();
            Type(perLine, count);
        }
    }

    void savePrimes()
    {
        note(QStringLiteral("save the primes file"));
        FileDialogSeam::enqueuePath(m_primes);
        m_app->_FichSauvFichNbP_Action();
        FileDialogSeam::clear();
        if (!settle())
            return;
        if (QFile::exists(m_primes)) {
            const PrimesFileReadResult read = PrimesFileRead(m_primes);
            if (read.outcome != PrimesFileOutcome::Table)
                fail(QStringLiteral("the primes file does not read back as a sound table"));
        }
    }

    void restart()
    {
        note(QStringLiteral("quit and start again"));
        const int quitsBefore = m_fixture->quits();
        m_win->close();
        if (!QTest::qWaitFor([&] { return m_fixture->quits() > quitsBefore; }, 20000)) {
            note(QStringLiteral("(the quit was refused)"));
            return;
        }
        const QString settings = m_fixture->settingsFilePath();
        const QString saved = SettingsWithoutDate(settings);
        const PrefsLoadResult loaded = PrefsLoadFile(QFileInfo(settings).absolutePath(), QDateTime::currentDateTime());
        if (!loaded.unusable.isEmpty() || loaded.parsed.error)
            fail(QStringLiteral("the settings file written at the quit does not read back cleanly"));
        if (QFile::exists(m_primes) && PrimesFileRead(m_primes).outcome != PrimesFileOutcome::Table)
            fail(QStringLiteral("the primes file is not whole after the quit"));
        m_app.reset();
        open();
        if (!settle())
            return;
        // The primes come back from the file as they were saved.
        if (m_app->State().FichNbPrems == m_primes && QFile::exists(m_primes)) {
            const PrimesFileReadResult read = PrimesFileRead(m_primes);
            const PrimeTable* table = m_win->Jobs().Table();
            if (table == nullptr || table->size() != read.table.size())
                fail(QStringLiteral("the primes did not come back from the file after a restart"));
        }
        // Quitting again at once writes back what was read.
        const int quits = m_fixture->quits();
        m_win->close();
        if (!QTest::qWaitFor([&] { return m_fixture->quits() > quits; }, 20000))
            return;
        if (SettingsWithoutDate(settings) != saved)
            fail(QStringLiteral("the settings did not come back as they were saved"));
        m_app.reset();
        open();
    }

    // The words panel shows the words core's text for the number in the field.
    void checkWords()
    {
        const QString text = NumberText::RemoveSpaces(find<QLineEdit>(m_win, "EditFieldNbre")->text());
        if (!text.isEmpty() && !NumberText::IsNumber(text, QLocale()))
            return;
        const std::optional<WordsLanguage> language =
            WordsLanguageFromRow(find<QComboBox>(m_win, "PopupMenuLg")->currentText());
        if (!language)
            return fail(QStringLiteral("the language menu shows no language"));
        WordsOptions options;
        options.language = *language;
        options.names = {find<QLineEdit>(m_win, "EditFieldMonnaie")->text(),
                         find<QLineEdit>(m_win, "EditFieldMonnaies")->text(),
                         find<QLineEdit>(m_win, "EditFieldCentime")->text(),
                         find<QLineEdit>(m_win, "EditFieldCentimes")->text(),
                         find<QCheckBox>(m_win, "CheckBoxMonnaieFem")->isChecked(),
                         find<QCheckBox>(m_win, "CheckBoxCentimeFem")->isChecked()};
        options.hyphens = find<QCheckBox>(m_win, "CheckBoxTrUnion")->isChecked();
        options.capital = find<QCheckBox>(m_win, "CheckBoxMajusc")->isChecked();
        const QString shown = m_win->findChild<QWidget*>(QStringLiteral("TxtAreaLettres"))->property("plainText").toString();
        const QString expected = WordsText(text, options, QLocale());
        if (shown != expected)
            fail(QStringLiteral("the words panel shows \"%1\" where the words are \"%2\"").arg(shown, expected));
    }

    void fail(const QString& what)
    {
        qWarning("Monkey seed %llu: %s", static_cast<unsigned long long>(m_seed), qUtf8Printable(what));
        qWarning("The last steps:");
        for (const QString& step : m_steps)
            qWarning("  %s", qUtf8Printable(step));
        QFAIL(qUtf8Printable(what));
    }

  private slots:
    void init() { m_fixture = std::make_unique<GuiTestFixture>(); }
    void cleanup()
    {
        m_app.reset();
        MyDialogBoxSeam::setAnswerer(nullptr);
        FileDialogSeam::setChooser(nullptr);
        m_fixture.reset();
    }

    void randomSession()
    {
        const QByteArray seedText = qgetenv("MARVO_MONKEY_SEED");
        m_seed = seedText.isEmpty() ? std::random_device{}() : seedText.toULongLong();
        const int seconds = qEnvironmentVariableIntValue("MARVO_MONKEY_SECONDS") > 0
                                ? qEnvironmentVariableIntValue("MARVO_MONKEY_SECONDS")
                                : 20;
        qInfo("Monkey seed %llu, %d s", static_cast<unsigned long long>(m_seed), seconds);
        m_random.seed(m_seed);
        m_primes = m_fixture->homePath() + QStringLiteral("/premiers.txt");
        MyDialogBoxSeam::setAnswerer([this](const ShownDialog& shown) {
            const qint16 answer = static_cast<qint16>(1 + pick(3));
            note(QStringLiteral("  answer %1 to \"%2\"").arg(answer).arg(shown.message.left(60)));
            return answer;
        });
        FileDialogSeam::setChooser([this](const ShownFileDialog&) -> std::optional<QString> {
            note(QStringLiteral("  choose the primes file"));
            return chance(80) ? std::optional<QString>(m_primes) : std::nullopt;
        });
        // A heartbeat: the longest gap between its ticks is the longest hold of the UI thread.
        QElapsedTimer beat;
        beat.start();
        QTimer heart;
        QObject::connect(&heart, &QTimer::timeout, [&] {
            m_longestHold = std::max(m_longestHold, beat.restart());
        });
        heart.start(20);

        open();
        QElapsedTimer session;
        session.start();
        int steps = 0;
        while (session.elapsed() < seconds * 1000LL) {
            m_longestHold = 0;
            beat.restart();
            switch (pick(20)) {
            case 0: case 1: case 2: case 3: case 4: case 5: typeNumber(); break;
            case 6: case 7: pasteNumber(); break;
            case 8: typeCurrency(); break;
            case 9: case 10: clickCheckBox(); break;
            case 11: case 12: choosePopup(); break;
            case 13: chooseAlphabet(); break;
            case 14: typeInOriginBase(); break;
            case 15: computePrimes(); break;
            case 16: toggleListWindow(); break;
            case 17: savePrimes(); break;
            case 18: if (chance(30)) restart(); break;
            default: typeNumber(); break;
            }
            if (QTest::currentTestFailed())
                return;
            if (!settle())
                return fail(QStringLiteral("the program did not come to rest within 30 s"));
            if (m_longestHold > 1000)
                return fail(QStringLiteral("the UI thread was held for %1 ms").arg(m_longestHold));
            checkWords();
            if (QTest::currentTestFailed())
                return;
            ++steps;
        }
        QStringList kinds;
        for (auto kind = m_kinds.cbegin(); kind != m_kinds.cend(); ++kind)
            kinds.append(QStringLiteral("%1 ×%2").arg(kind.key()).arg(kind.value()));
        qInfo("Monkey seed %llu: %d steps in %lld s, no finding (%s)", static_cast<unsigned long long>(m_seed),
              steps, session.elapsed() / 1000, qUtf8Printable(kinds.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(Monkey)
#include "Monkey.moc"
