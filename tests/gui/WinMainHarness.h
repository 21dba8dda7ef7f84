// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ui/App.h"
#include "main_window/ui/ProgramFlags.h"
#include "main_window/ui/WinMain.h"
#include "support/gui/GuiTestFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <atomic>
#include <memory>

// The real main window in its own test world: the fixture first (locale, seams, flags), then
// App and WinMain, shown and active so that focus changes are real.
class WinMainHarness {
  public:
    explicit WinMainHarness(const QLocale& locale)
        : fixture(std::make_unique<GuiTestFixture>(locale)), app(std::make_unique<App>()),
          win(std::make_unique<WinMain>())
    {
        win->show();
        win->activateWindow();
    }
    ~WinMainHarness()
    {
        release = true;
        WinMain::BeforeDecompJob = nullptr;
        WinMain::AlterBaseResult = nullptr;
        WinMain::AlterDecompFactors = nullptr;
        win.reset();
        app.reset();
        fixture.reset();
    }

    bool active() { return QTest::qWaitForWindowActive(win.get()); }

    // Puts the focus in `field` with a real key or focus event and types `text` there.
    void type(QLineEdit* field, const QString& text)
    {
        if (!field->hasFocus())
            field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(field, text);
    }
    // Moves the focus out of the fields being edited, as a click elsewhere would.
    void leave() { win->EditFieldMonnaie->setFocus(Qt::MouseFocusReason); }
    void clearField(QLineEdit* field)
    {
        if (!field->hasFocus())
            field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
    }

    // Holds every background decomposition at its start until `release` is set (or a stop is
    // requested), so that a test sees the job running.
    void holdJobs()
    {
        release = false;
        WinMain::BeforeDecompJob = [this] {
            while (!release && !Flags::ArretUrg)
                QThread::msleep(1);
        };
    }

    std::unique_ptr<GuiTestFixture> fixture;
    std::unique_ptr<App> app;
    std::unique_ptr<WinMain> win;
    std::atomic<bool> release{true};
};

inline const QLocale French(QLocale::French, QLocale::France);
inline const QLocale CLocale = QLocale::c();

// Base of the main-window test classes: opens a fresh window per test function.
class WinMainTestCase : public QObject {
  protected:
    std::unique_ptr<WinMainHarness> h;
    WinMain* w = nullptr;

    void open(const QLocale& locale = French)
    {
        h = std::make_unique<WinMainHarness>(locale);
        w = h->win.get();
        QVERIFY(h->active());
    }
    // Opens with the locale of the current data row's "locale" column.
    void openWithLocaleColumn()
    {
        QFETCH(QLocale, locale);
        open(locale);
    }
    void close() { h.reset(); }
    QString words() const { return w->TxtAreaLettres->toPlainText(); }
    QString decomposition() const { return w->TxtAreaDecomp1er->toPlainText(); }
};
