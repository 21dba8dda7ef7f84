// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class App;
class QSocketNotifier;

// The quits that come from outside the program's windows, all led into the main window's closing:
//   - SIGTERM and SIGHUP: the handler only writes a byte into a pipe; the UI thread reads it and
//     asks App for a quit, which runs the closing from the event loop;
//   - the desktop session's commitDataRequest: the same quit;
//   - aboutToQuit (the event loop is ending by another way): the closing runs at once, so that
//     new primes are still offered and the settings written;
//   - the quit key (Ctrl+Q) in a modal window, which the menu's shortcut does not reach: the same
//     quit, which closes the modal windows as their cancel answer first.
// One per program, made in main() after App.
class QuitRequests : public QObject {
    Q_OBJECT

  public:
    explicit QuitRequests(App& app);
    ~QuitRequests() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SignalReceived();

    App& m_app;
    QSocketNotifier* m_notifier = nullptr;
};
