// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/QuitRequests.h"

#include "app/ui/App.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] written by the signal handler, [1] read on the UI thread.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignalByte(int)
{
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a pending quit.
    if (::write(signalPipe[0], &byte, 1) < 0) {
    }
}

} // namespace

QuitRequests::QuitRequests(App& app) : QObject(&app), m_app(app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) == 0) {
        m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &QuitRequests::SignalReceived);
        struct sigaction action {};
        action.sa_handler = WriteSignalByte;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        // Ctrl+C in the terminal is a quit from the system: no question waits, settings written.
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(signal, &action, nullptr);
    }
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        m_app.RequestQuitFromSystem();
    });
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, [this] { m_app.CloseWinMain(); });
    qApp->installEventFilter(this);
}

bool QuitRequests::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() != nullptr &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Quit)) {
        m_app.RequestQuit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QuitRequests::~QuitRequests()
{
    qApp->removeEventFilter(this);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::signal(signal, SIG_DFL);
    delete m_notifier;
    for (int& fd : signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void QuitRequests::SignalReceived()
{
    char bytes[16];
    while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
    }
    m_app.RequestQuitFromSystem();
}
