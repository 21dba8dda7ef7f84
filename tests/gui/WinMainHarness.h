// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ui/App.h"
#include "app/ui/MenuBar1.h"
#include "bases/ui/BasePanel.h"
#include "main_window/ui/WinMain.h"
#include "primes/ui/DecompPanel.h"
#include "primes/ui/PrimeJobs.h"
#include "support/gui/GuiTestFixture.h"
#include "ui_services/ui/CopyButton.h"
#include "ui_services/ui/ProgressWheel.h"
#include "ui_services/ui/QuitSequence.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Holds every background decomposition at its start until `release` is set (or a stop is
// requested), so that a test sees the job running. The caller joins the job before `release` goes.
inline void HoldDecompJobs(std::atomic<bool>& release)
{
    release = false;
    Seams::BeforeDecompositionJob.Set([&release] {
        while (!release && !GuiTestFixture::busy().StopRequested())
            QThread::msleep(1);
    });
}

// Opens the main window and waits for the opening's end: a primes file is read as a background
// job, and the opening goes on from its end.
inline WinMain& OpenAndWait(App& app, App::Opening opening = App::Opening::Program)
{
    WinMain& w = app.OpenWinMain(opening);
    if (!QTest::qWaitFor([&app] { return !app.OpeningUnderWay(); }, 60000))
        GuiTestFixture::fail(QStringLiteral("the opening did not come to its end"));
    return w;
}

// The primes file's save or load through the main window, waited for to its end; a save tells
// whether the file was written.
inline bool SaveAndWait(WinMain& w)
{
    const auto written = std::make_shared<std::optional<bool>>();
    w.SaveNb1ers([written](bool ok) { *written = ok; });
    if (!QTest::qWaitFor([written] { return written->has_value(); }, 60000))
        GuiTestFixture::fail(QStringLiteral("the save did not come to its end"));
    return written->value_or(false);
}
// Waits for the end of the primes file's work that a command started, and of what follows it.
inline void WaitForFileWork(WinMain& w)
{
    if (!QTest::qWaitFor([&w] { return !w.Jobs().CalculEnCours(); }, 60000))
        GuiTestFixture::fail(QStringLiteral("the file work did not come to its end"));
}
// The same, for the one main window on screen.
inline void WaitForFileWork()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<WinMain*>(top))
            return WaitForFileWork(*w);
    }
    GuiTestFixture::fail(QStringLiteral("no main window"));
}
inline void LoadAndWait(WinMain& w)
{
    const auto ended = std::make_shared<bool>(false);
    w.LoadNb1ers([ended] { *ended = true; });
    if (!QTest::qWaitFor([ended] { return *ended; }, 60000))
        GuiTestFixture::fail(QStringLiteral("the load did not come to its end"));
}

// A control, item or timer under `parent` by its object name; the test fails without it.
template <class T> T* Child(const QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr)
        GuiTestFixture::fail(QStringLiteral("no child %1").arg(QString::fromLatin1(name)));
    return child;
}

// The main window's menu bar, and one of its items by its object name.
inline MenuBar1* TheMenuBar()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("WinMain"))
            return Child<MenuBar1>(top, "MenuBar1");
    }
    GuiTestFixture::fail(QStringLiteral("no main window"));
    return nullptr;
}
inline QAction* MenuItem(const char* name)
{
    return Child<QAction>(TheMenuBar(), name);
}

// The main window's controls and timers, and the runner's worker thread, found by their names as
// the program knows them: the window and its panels keep them to themselves.
struct WinMainControls {
    explicit WinMainControls(const QObject* w)
    {
        const auto find = [w](auto*& control, const char* name) {
            control = w->findChild<std::remove_reference_t<decltype(*control)>*>(QString::fromLatin1(name));
            if (control == nullptr)
                GuiTestFixture::fail(QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
        };
        find(EditFieldNbre, "EditFieldNbre");
        find(StaticTextEnBase10, "StaticTextEnBase10");
        find(CheckBoxFormatAuto, "CheckBoxFormatAuto");
        find(ProgressWheel1, "ProgressWheel1");
        find(PushButtonPressPapLettr, "PushButtonPressPapLettr");
        find(EditFieldMonnaies, "EditFieldMonnaies");
        find(EditFieldMonnaie, "EditFieldMonnaie");
        find(EditFieldCentimes, "EditFieldCentimes");
        find(EditFieldCentime, "EditFieldCentime");
        find(TxtAreaLettres, "TxtAreaLettres");
        find(CheckBoxMajusc, "CheckBoxMajusc");
        find(PopupMenuLg, "PopupMenuLg");
        find(CheckBoxTrUnion, "CheckBoxTrUnion");
        find(CheckBoxMonnaieFem, "CheckBoxMonnaieFem");
        find(CheckBoxCentimeFem, "CheckBoxCentimeFem");
        find(CheckBoxOrtho1990, "CheckBoxOrtho1990");
        find(PopupMenuBaseOrg, "PopupMenuBaseOrg");
        find(PopupMenuBaseDest, "PopupMenuBaseDest");
        find(RadioButton09AZ[0], "RadioButton09AZ0");
        find(RadioButton09AZ[1], "RadioButton09AZ1");
        find(PushButtonPressPapBOrg, "PushButtonPressPapBOrg");
        find(PushButtonPressPapBDest, "PushButtonPressPapBDest");
        find(EditFieldBaseDest, "EditFieldBaseDest");
        find(EditFieldBaseOrg, "EditFieldBaseOrg");
        find(PushButtDecomposer, "PushButtDecomposer");
        find(PushButtonPressPapPrem, "PushButtonPressPapPrem");
        find(TxtAreaDecomp1er, "TxtAreaDecomp1er");
        find(SegButtListNb1ers, "SegButtListNb1ers");
        find(TimerTempo, "TimerTempo");
        find(Quit, "QuitSequence");
        // The worker thread belongs to the program's runner, which the application owns.
        JobThread = GuiTestFixture::busy().findChild<QThread*>(QStringLiteral("JobThread"));
        if (JobThread == nullptr)
            GuiTestFixture::fail(QStringLiteral("no job thread"));
    }

    QLineEdit* EditFieldNbre = nullptr;
    QLabel* StaticTextEnBase10 = nullptr;
    QCheckBox* CheckBoxFormatAuto = nullptr;
    ProgressWheel* ProgressWheel1 = nullptr;
    CopyButton* PushButtonPressPapLettr = nullptr;
    QLineEdit* EditFieldMonnaies = nullptr;
    QLineEdit* EditFieldMonnaie = nullptr;
    QLineEdit* EditFieldCentimes = nullptr;
    QLineEdit* EditFieldCentime = nullptr;
    QPlainTextEdit* TxtAreaLettres = nullptr;
    QCheckBox* CheckBoxMajusc = nullptr;
    QComboBox* PopupMenuLg = nullptr;
    QCheckBox* CheckBoxTrUnion = nullptr;
    QCheckBox* CheckBoxMonnaieFem = nullptr;
    QCheckBox* CheckBoxCentimeFem = nullptr;
    QCheckBox* CheckBoxOrtho1990 = nullptr;
    QComboBox* PopupMenuBaseOrg = nullptr;
    QComboBox* PopupMenuBaseDest = nullptr;
    std::array<QRadioButton*, 2> RadioButton09AZ{};
    CopyButton* PushButtonPressPapBOrg = nullptr;
    CopyButton* PushButtonPressPapBDest = nullptr;
    QLineEdit* EditFieldBaseDest = nullptr;
    QLineEdit* EditFieldBaseOrg = nullptr;
    QPushButton* PushButtDecomposer = nullptr;
    CopyButton* PushButtonPressPapPrem = nullptr;
    QPlainTextEdit* TxtAreaDecomp1er = nullptr;
    QPushButton* SegButtListNb1ers = nullptr;
    QTimer* TimerTempo = nullptr;
    QuitSequence* Quit = nullptr;
    QThread* JobThread = nullptr;
};

// The real main window in its own test world: the fixture first (locale, seams, flags), then
// App, which opens WinMain, shown and active so that focus changes are real.
class WinMainHarness {
  public:
    // `beforeOpening` may prepare the test world (the settings file) before the window opens.
    explicit WinMainHarness(const QLocale& locale,
                            const std::function<void(GuiTestFixture&)>& beforeOpening = {})
        : fixture(Prepared(locale, beforeOpening)), app(std::make_unique<App>()), win(&OpenAndWait(*app)),
          ui(win)
    {
        win->show();
        win->activateWindow();
    }
    ~WinMainHarness()
    {
        release = true;
        // The window first: it stops and joins a running job, which may still call the seams.
        app->CloseWinMain();
        win = nullptr;
        Seams::BeforeDecompositionJob.Set({});
        Seams::AlterBaseResult.Set({});
        Seams::AlterDecompFactors.Set({});
        app.reset();
        fixture.reset();
    }

    static std::unique_ptr<GuiTestFixture> Prepared(const QLocale& locale,
                                                    const std::function<void(GuiTestFixture&)>& beforeOpening)
    {
        auto prepared = std::make_unique<GuiTestFixture>(locale);
        if (beforeOpening)
            beforeOpening(*prepared);
        return prepared;
    }

    bool active() { return QTest::qWaitForWindowActive(win); }

    // Puts the focus in `field` with a real key or focus event and types `text` there.
    void type(QLineEdit* field, const QString& text)
    {
        if (!field->hasFocus())
            field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(field, text);
    }
    // Moves the focus out of the fields being edited, as a click elsewhere would.
    void leave() { ui.EditFieldMonnaie->setFocus(Qt::MouseFocusReason); }
    void clearField(QLineEdit* field)
    {
        if (!field->hasFocus())
            field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
    }

    // Types `number` and has "Décomposer" decompose it on the worker thread, held at its start
    // until `release` is set: a typed number is decomposed at once, so the background job is the
    // one the button starts (through its handler: the button is disabled after a decomposition
    // that succeeded). Returns once the panel shows the job running ("…").
    void startHeldDecomposition(const QString& number = QStringLiteral("5"))
    {
        HoldDecompJobs(release);
        type(ui.EditFieldNbre, number);
        QTRY_VERIFY(!ui.TimerTempo->isActive() && !win->Jobs().CalculEnCours());
        win->PushButtDecomposer_Pressed();
        QTRY_COMPARE(ui.TxtAreaDecomp1er->toPlainText(), QStringLiteral("…"));
        QVERIFY(win->Jobs().CalculEnCours());
    }

    std::unique_ptr<GuiTestFixture> fixture;
    std::unique_ptr<App> app;
    WinMain* win = nullptr; // owned by app
    WinMainControls ui;
    std::atomic<bool> release{true};
};

inline const QLocale French(QLocale::French, QLocale::France);
inline const QLocale CLocale = QLocale::c();

// Base of the main-window test classes: opens a fresh window per test function.
class WinMainTestCase : public QObject {
  protected:
    std::unique_ptr<WinMainHarness> h;
    WinMain* w = nullptr;
    const WinMainControls* ui = nullptr;

    void open(const QLocale& locale = French)
    {
        h = std::make_unique<WinMainHarness>(locale);
        w = h->win;
        ui = &h->ui;
        QVERIFY(h->active());
    }
    // Opens with the locale of the current data row's "locale" column.
    void openWithLocaleColumn()
    {
        QFETCH(QLocale, locale);
        open(locale);
    }
    void close() { h.reset(); }
    QString words() const { return ui->TxtAreaLettres->toPlainText(); }
    QString decomposition() const { return ui->TxtAreaDecomp1er->toPlainText(); }
};
