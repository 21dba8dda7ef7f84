// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/gui/GuiTestFixture.h"

#include "app/ui/UpdateCheck.h"
#include "messages/core/InternalError.h"
#include "support/gui/AccessibilityAudit.h"
#include "ui_services/ui/DialogGuard.h"
#include "ui_services/ui/MovableModal.h"
#include "ui_services/ui/OpenUrl.h"
#include "ui_services/ui/QuitApplication.h"
#include "ui_services/ui/UiHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QStyleFactory>
#include <QTest>
#include <QThread>

#include <utility>

namespace {

// True only on the thread that owns the application object. fail() and onInternalError() ask it
// whether they may act at once or must post themselves to that thread.
bool onUiThread()
{
    return QCoreApplication::instance() != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Paired by index with values[] in the constructor: a name added or moved here needs the same
// change there.
const char* const EnvironmentNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

// One reporter for the whole process, because fail() is static and has no fixture to read it from.
// It is built on first use, and what is set here outlives the fixture.
GuiTestFixture::FailureReporter& failureReporter()
{
    static GuiTestFixture::FailureReporter reporter;
    return reporter;
}

} // namespace

// Closes every dialog that shows up without a seam and fails the test.
class GuiTestFixture::Watchdog : public QObject {
  public:
    // Installed on the application object, the filter sees events before the widget they are meant
    // for, so no window needs to know about the watchdog.
    explicit Watchdog(const GuiTestFixture& fixture) : m_fixture(fixture)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Watchdog() override { QCoreApplication::instance()->removeEventFilter(this); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  protected:
    // Returns false on every path: the Show event still reaches its widget, and the watchdog only
    // adds its reactions to it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        // Comes before the dialog checks below, so that dialogs a test has allowed are audited
        // too, and main windows as well.
        AuditWhenShown(watched);
        auto* dialog = qobject_cast<QDialog*>(watched);
        // A QDialog embedded in another widget is not a window and cannot block the test, so it
        // passes.
        if (dialog == nullptr || !dialog->isWindow() || m_fixture.isAllowed(dialog))
            return false;
        // A message box is better recognised in the failure report by its text than by its title.
        QString text = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            text = box->text();
        fail(QStringLiteral("a %1 opened outside the test seams: \"%2\"")
                 .arg(QString::fromLatin1(dialog->metaObject()->className()), text));
        // Closed from the dialog's own event loop, once exec() is running.
        QPointer<QDialog> guarded(dialog);
        // Rejected ends exec() with the cancel result, so the code that opened the dialog carries
        // on and the test can finish with its failure recorded.
        QMetaObject::invokeMethod(
            dialog,
            [guarded] {
                if (guarded)
                    guarded->done(QDialog::Rejected);
            },
            Qt::QueuedConnection);
        return false;
    }

  private:
    // Every window of the program (a main window or a dialog; pop-ups and the tests' own bare
    // widgets apart) is audited once it is on screen: each interactive control has an
    // accessible name of its own and can be reached with Tab.
    static void AuditWhenShown(QObject* watched)
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() ||
            (qobject_cast<QMainWindow*>(window) == nullptr && qobject_cast<QDialog*>(window) == nullptr))
            return;
        QPointer<QWidget> guarded(window);
        // Posted, not run inside the Show event, so that the audit reads the window once control
        // is back in the event loop. A window closed or hidden by then is skipped.
        QMetaObject::invokeMethod(
            window,
            [guarded] {
                if (!guarded || !guarded->isVisible())
                    return;
                const QString name = guarded->objectName().isEmpty()
                                         ? QString::fromLatin1(guarded->metaObject()->className())
                                         : guarded->objectName();
                if (const QStringList nameless = AccessibilityAudit::NamelessControls(guarded);
                    !nameless.isEmpty()) {
                    fail(QStringLiteral("%1: controls without an accessible name: %2")
                             .arg(name, nameless.join(QStringLiteral("; "))));
                }
                if (const QStringList same = AccessibilityAudit::SameNames(guarded); !same.isEmpty()) {
                    fail(QStringLiteral("%1: controls with the same accessible name: %2")
                             .arg(name, same.join(QStringLiteral("; "))));
                }
                if (const QStringList unreachable = AccessibilityAudit::OutOfTabChain(guarded);
                    !unreachable.isEmpty()) {
                    fail(QStringLiteral("%1: controls that Tab cannot reach: %2")
                             .arg(name, unreachable.join(QStringLiteral("; "))));
                }
            },
            Qt::QueuedConnection);
    }

    // A reference to the fixture that owns this watchdog, which is why the fixture's destructor
    // drops the watchdog before anything else it tears down.
    const GuiTestFixture& m_fixture;
};

// The default locale is read here, before the body replaces it, so that the destructor can put it
// back.
GuiTestFixture::GuiTestFixture(const QLocale& locale) : m_savedLocale(QLocale())
{
    if (!m_home.isValid())
        fail(QStringLiteral("no temporary folder: %1").arg(m_home.errorString()));
    QDir home(m_home.path());
    home.mkpath(QStringLiteral("data"));
    home.mkpath(QStringLiteral("config"));
    const QByteArray values[] = {QFile::encodeName(m_home.path()),
                                 QFile::encodeName(home.filePath(QStringLiteral("data"))),
                                 QFile::encodeName(home.filePath(QStringLiteral("config")))};
    // The old value is saved before it is overwritten. A variable that was not set is kept as
    // nullopt, distinct from one set to an empty string, so that the destructor can unset it
    // again.
    for (std::size_t i = 0; i < std::size(EnvironmentNames); ++i) {
        const char* name = EnvironmentNames[i];
        m_savedEnvironment.append(
            {name,
             qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
        qputenv(name, values[i]);
    }
    // Opening a QFile for writing does not create missing folders, so the folder has to exist
    // before the settings file is opened.
    home.mkpath(QStringLiteral("data/fr.Pelisk.Marvolentix Datas"));
    QFile settings(settingsFilePath());
    if (!settings.open(QIODevice::WriteOnly) || settings.write("Deja Envoye Don 03 :@: True\r\n") < 0)
        fail(QStringLiteral("no settings file: %1").arg(settings.errorString()));
    settings.close();
    QLocale::setDefault(locale);
    m_busy = std::make_unique<Busy>();
    // The previous owner is kept so that the destructor can hand the role back to it.
    m_outerBusy = DialogGuard::SetOwner(m_busy.get());
    // MARVO_DARK=1: the toolkit's Fusion style with a dark palette, for a look at the windows
    // (MARVO_SCREENSHOTS) in a dark theme.
    if (qEnvironmentVariableIntValue("MARVO_DARK") == 1)
        UseDarkPalette();

    MyDialogBoxSeam::clear();
    MyDialogBoxSeam::setScripted(true);
    MyDialogBoxSeam::setFailureHandler([](const QString& reason) { fail(reason); });
    FileDialogSeam::clear();
    FileDialogSeam::setScripted(true);
    FileDialogSeam::setFailureHandler([](const QString& reason) { fail(reason); });
    Seams::Url.Set([this](const QUrl& url) {
        m_urls.append(url);
        return m_urlsOpen;
    });
    Seams::Quit.Set([this] { ++m_quits; });
    Seams::UpdateNetwork.Set({});
    // The address is recorded before the answer is given, so a refused request shows up in
    // updateRequests() too.
    Seams::UpdateRequest.Set([this](const QUrl& url) {
        m_updateRequests.append(url);
        return m_updateRequestsAllowed;
    });
    Seams::ForgetRecentSounds();
    Seams::Sound.Set([this](const PlayedSound& sound) { m_sounds.append(sound); });
    Seams::Beep.Set([this] { ++m_beeps; });
    SetInternalErrorHandler([this](const QString& message) { onInternalError(message); });
    // Comes last, when the state and seams the watchdog's checks rely on are in place.
    m_watchdog = std::make_unique<Watchdog>(*this);
}

// Asks DialogGuard on each call instead of returning m_busy, since an application made by the test
// may have become the owner meanwhile. There must be an owner at the time of the call.
Busy& GuiTestFixture::busy()
{
    return *DialogGuard::Owner();
}

void GuiTestFixture::UseDarkPalette()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 56));
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 56));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(110, 170, 255));
    dark.setColor(QPalette::Highlight, QColor(42, 110, 200));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    // The calls above name no colour group and so set all of them; these must come after to
    // differ. Text is first 230 grey everywhere, then 120 grey for disabled widgets only.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    QApplication::setPalette(dark);
}

QString GuiTestFixture::settingsFilePath() const
{
    return QDir(m_home.path())
        .filePath(QStringLiteral("data/fr.Pelisk.Marvolentix Datas/Marvolentix Prefs.txt"));
}

// Leftovers are checked while the handlers are still in place. Then the handlers that capture this
// fixture are removed, before its members go away.
GuiTestFixture::~GuiTestFixture()
{
    // Errors reported from other threads arrive as queued calls: take them in first.
    QCoreApplication::sendPostedEvents();
    // onInternalError() removes each entry it matches, so what remains here was announced but
    // never reported.
    for (const QString& part : std::as_const(m_expectedInternalErrors))
        fail(QStringLiteral("expected internal error never came: \"%1\"").arg(part));
    if (MyDialogBoxSeam::pendingAnswers() > 0) {
        fail(QStringLiteral("%1 scripted dialog answer(s) left unused")
                 .arg(MyDialogBoxSeam::pendingAnswers()));
    }

    if (FileDialogSeam::pendingAnswers() > 0) {
        fail(QStringLiteral("%1 scripted file dialog answer(s) left unused")
                 .arg(FileDialogSeam::pendingAnswers()));
    }

    m_watchdog.reset();
    SetInternalErrorHandler({});
    Seams::Beep.Set({});
    Seams::Sound.Set({});
    // The constructor does not set this seam, nor MovableModalOpened below. They are reset here so
    // that what one test put there does not reach the next.
    Seams::SoundClock.Set({});
    Seams::ForgetRecentSounds();
    MyDialogBoxSeam::setFailureHandler({});
    MyDialogBoxSeam::clear();
    Seams::Url.Set({});
    Seams::Quit.Set({});
    Seams::MovableModalOpened.Set({});
    Seams::UpdateNetwork.Set({});
    Seams::UpdateRequest.Set({});
    FileDialogSeam::setFailureHandler({});
    FileDialogSeam::clear();
    // Must come before m_busy is destroyed, or DialogGuard would keep a pointer to a deleted Busy.
    DialogGuard::SetOwner(m_outerBusy);
    m_busy.reset();
    QLocale::setDefault(m_savedLocale);
    for (const auto& [name, value] : std::as_const(m_savedEnvironment)) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QString GuiTestFixture::homePath() const
{
    return m_home.path();
}

// Each call covers one error: a test that provokes the same error twice must announce it twice.
void GuiTestFixture::expectInternalError(const QString& part)
{
    m_expectedInternalErrors.append(part);
}

// Both switches move together: scripting off makes the real box open, and the flag makes
// isAllowed() let it stay. Passing false reverts both.
void GuiTestFixture::allowRealMessageBoxes(bool allow)
{
    m_realMessageBoxes = allow;
    MyDialogBoxSeam::setScripted(!allow);
}

void GuiTestFixture::allowDialogClass(const QByteArray& className)
{
    m_allowedClasses.append(className);
}

// From another thread the call returns at once and the failure is recorded later, when the UI
// thread handles its events; the reason is copied into the posted call.
void GuiTestFixture::fail(const QString& reason)
{
    if (!onUiThread()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reason] { fail(reason); }, Qt::QueuedConnection);
        return;
    }
    // A reporter replaces QTest::qFail altogether, so a failure it receives does not fail the
    // running test.
    if (failureReporter()) {
        failureReporter()(reason);
        return;
    }
    const QByteArray text = reason.toUtf8();
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

// Returns the reporter that was in place, so that the caller can restore it afterwards.
GuiTestFixture::FailureReporter GuiTestFixture::setFailureReporter(FailureReporter reporter)
{
    return std::exchange(failureReporter(), std::move(reporter));
}

void GuiTestFixture::onInternalError(const QString& message)
{
    if (!onUiThread()) {
        // The posted call may run after this fixture is gone. m_alive dies with the fixture, so a
        // failed lock() means that `this` must not be touched, and the error goes to the static
        // fail() instead.
        std::weak_ptr<int> alive = m_alive;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive, message] {
                if (alive.lock())
                    onInternalError(message);
                else
                    fail(QStringLiteral("internal error after the test: \"%1\"").arg(message));
            },
            Qt::QueuedConnection);
        return;
    }
    // Recorded before the matching, so internalErrors() lists the expected errors as well.
    m_internalErrors.append(message);
    // The first announced part found in the message is used up, in order of announcement. With
    // "disk" and "disk full" announced, the message "disk full" consumes "disk" and leaves "disk
    // full" still awaited.
    for (qsizetype i = 0; i < m_expectedInternalErrors.size(); ++i) {
        if (message.contains(m_expectedInternalErrors[i])) {
            m_expectedInternalErrors.removeAt(i);
            return;
        }
    }
    fail(QStringLiteral("unexpected internal error: \"%1\"").arg(message));
}

// Asked during the Show event, so a test must give its permission before the dialog opens.
bool GuiTestFixture::isAllowed(const QWidget* dialog) const
{
    if (m_realMessageBoxes && qobject_cast<const QMessageBox*>(dialog) != nullptr)
        return true;
    // inherits() also accepts subclasses of the named class, so allowing "QDialog" would let every
    // dialog through.
    for (const QByteArray& className : m_allowedClasses) {
        if (dialog->inherits(className.constData()))
            return true;
    }
    return false;
}
