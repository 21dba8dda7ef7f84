// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Busy.h"
#include "ui_services/ui/FileDialogs.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

// One GUI test's isolated world, created in init() and destroyed in cleanup() of a Qt Test class:
//   - HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a fresh temporary folder (settings and
//     data files of the program land there), restored afterwards;
//   - a settings file of a later run is already there, saying only that the user donated
//     ("Deja Envoye Don 03 :@: True"), so that opening the main window greets nobody; a test of
//     the first run removes it (settingsFilePath());
//   - the default QLocale is pinned (French, France unless told otherwise);
//   - a fresh Busy (nothing held, the opening not done) stands for the program's until an
//     application makes its own: busy() is the one the dialogs hold;
//   - MyDialogBox is in scripted mode: queue answers with MyDialogBoxSeam::enqueueAnswer before
//     the action, read dialogs() afterwards; a dialog with no answer left fails the test at once
//     and returns 0;
//   - the file dialogs are in scripted mode: queue FileDialogSeam::enqueuePath / enqueueCancel
//     before the action, read fileDialogs() afterwards; a file dialog with nothing scripted fails
//     the test at once and returns none;
//   - PlayT and BeepNbT record instead of sounding: sounds(), beeps();
//   - web pages and mail messages are recorded instead of opened: openedUrls();
//   - the application's quit is recorded instead of done: quits();
//   - the primes file's progress window (WinChargSauvNb1ers) may open: it closes itself;
//   - the update check sends nothing: the address of every request it would send is recorded
//     (updateRequests()); a test of the update check lets them go out with
//     allowUpdateRequests(true), to its own local server (Seams::UpdateNetwork);
//   - internal errors are recorded, and fail the test unless expectInternalError() announced them;
//   - every main window and dialog that comes on screen is audited (support/gui/AccessibilityAudit.h):
//     an interactive control without an accessible name, or that Tab cannot reach, fails the test;
//   - a watchdog closes at once any QDialog (QMessageBox, QFileDialog…) that becomes visible
//     without going through a seam, and fails the test, so a stray modal never hangs the suite.
// Failures are reported with QTest::qFail where they happen, so QTRY_* waits stop early too.
//
//   class WinMainTest : public QObject {
//       Q_OBJECT
//       std::unique_ptr<GuiTestFixture> m_fixture;
//   private slots:
//       void init() { m_fixture = std::make_unique<GuiTestFixture>(); }
//       void cleanup() { m_fixture.reset(); } // reports expected internal errors that never came
//       void asksBeforeQuitting()
//       {
//           MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel);
//           ... act ...
//           QTRY_COMPARE(m_fixture->dialogs().size(), 1);
//           QCOMPARE(m_fixture->dialogs()[0].message, Localisation::Txt_CalculEnCours());
//       }
//       void jobEndingUnderADialogWaitsForIt()
//       {
//           // The dialog stays "open" while the lambda runs; QTRY_* inside it keep events flowing.
//           MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel, [&] {
//               QTRY_VERIFY(jobThreadHasEnded());
//               QVERIFY(!resultShown());
//           });
//           ... act ...
//           QTRY_VERIFY(resultShown());
//       }
//   };
//   QTEST_MAIN(WinMainTest)
class GuiTestFixture {
  public:
    explicit GuiTestFixture(const QLocale& locale = QLocale(QLocale::French, QLocale::France));
    ~GuiTestFixture();
    GuiTestFixture(const GuiTestFixture&) = delete;
    GuiTestFixture& operator=(const GuiTestFixture&) = delete;

    // The temporary folder that HOME points to; XDG_DATA_HOME is <home>/data, XDG_CONFIG_HOME
    // <home>/config (both created).
    QString homePath() const;

    // The program's settings file in the temporary data folder.
    QString settingsFilePath() const;

    // What the seams recorded since the fixture was made.
    const QList<ShownDialog>& dialogs() const { return MyDialogBoxSeam::recordedDialogs(); }
    const QList<ShownFileDialog>& fileDialogs() const { return FileDialogSeam::recordedDialogs(); }
    const QList<PlayedSound>& sounds() const { return m_sounds; }
    const QList<QUrl>& openedUrls() const { return m_urls; }
    // Makes the desktop fail to open what the program hands it (no browser, no editor).
    void setUrlsOpen(bool open) { m_urlsOpen = open; }
    const QList<QUrl>& updateRequests() const { return m_updateRequests; }
    int beeps() const { return m_beeps; }
    int quits() const { return m_quits; }
    // The program's Busy: the application's while one lives, otherwise this fixture's.
    static Busy& busy();
    const QStringList& internalErrors() const { return m_internalErrors; }

    // Announces an internal error whose message contains `part`; the next one that matches is
    // accepted. An announced error that never comes fails the test when the fixture is destroyed.
    void expectInternalError(const QString& part);

    // Lets the update check's requests go out (they are still recorded).
    void allowUpdateRequests(bool allow) { m_updateRequestsAllowed = allow; }

    // For tests of MyDialogBox itself: calls show the real dialog, and the watchdog leaves
    // QMessageBox alone. Drive it with key events from a QTimer.
    void allowRealMessageBoxes(bool allow);
    // Lets dialogs of this class (a QDialog subclass, by its class name) open, e.g. "WinPrefs".
    void allowDialogClass(const QByteArray& className);

    // The toolkit's Fusion style with a dark palette (MARVO_DARK=1 asks for it in every test).
    static void UseDarkPalette();

    // Reports a test failure now (also from another thread: then on the UI thread, a little later).
    static void fail(const QString& reason);
    // Where fail() reports (empty = QTest::qFail); lets the support's own tests see its failures.
    using FailureReporter = std::function<void(const QString& reason)>;
    static FailureReporter setFailureReporter(FailureReporter reporter);

  private:
    class Watchdog;

    void onInternalError(const QString& message);
    bool isAllowed(const QWidget* dialog) const;

    QTemporaryDir m_home;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_savedEnvironment;
    QLocale m_savedLocale;
    QList<PlayedSound> m_sounds;
    QList<QUrl> m_urls;
    bool m_urlsOpen = true;
    QList<QUrl> m_updateRequests;
    bool m_updateRequestsAllowed = false;
    int m_beeps = 0;
    int m_quits = 0;
    QStringList m_internalErrors;
    QStringList m_expectedInternalErrors;
    bool m_realMessageBoxes = false;
    // The progress window of the primes file is no question: it opens and closes by itself.
    QList<QByteArray> m_allowedClasses{"WinChargSauvNb1ers"};
    std::unique_ptr<Watchdog> m_watchdog;
    std::unique_ptr<Busy> m_busy;
    Busy* m_outerBusy = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
