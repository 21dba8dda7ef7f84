// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's longest stall of the UI thread while numbers of every size are typed, with a
// prime table of 50 million primes (about 400 MB). Run under a display, e.g.
//     xvfb-run -a build/rel/bench/marvo_bench_winmain_stall [primeCount]
// Prints the figures; asserts nothing.
#include "StallProbe.h"

#include "app/ui/App.h"
#include "main_window/ui/WinMain.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/ProgramFlags.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <random>

namespace {

// The 50 millionth prime; the sieve stops at the first prime at or above the limit.
constexpr quint64 PrimeNumber50M = 982'451'653ULL;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times every event the UI thread delivers at the top level (nested deliveries count in their
// parent), so that a stall can be named: the receiver, its class and the event type. Only the
// events that take 1 ms or more are kept.
class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    struct Step {
        QString what;
        double ms;    // wall clock
        double cpuMs; // this thread's processor time: far below `ms` means waiting or preempted
    };

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_ > 0 || !recording_)
            return QApplication::notify(receiver, event);
        ++depth_;
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = ThreadCpuMs();
        const QEvent::Type type = event->type();
        const QString what =
            QStringLiteral("%1 %2 (%3)")
                .arg(QString::fromLatin1(receiver->metaObject()->className()), receiver->objectName())
                .arg(static_cast<int>(type));
        const bool handled = QApplication::notify(receiver, event);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        --depth_;
        if (ms >= 1.0)
            steps_.append({what, ms, ThreadCpuMs() - cpuBefore});
        return handled;
    }

    void record(bool on)
    {
        recording_ = on;
        steps_.clear();
    }
    const QList<Step>& steps() const { return steps_; }

  private:
    int depth_ = 0;
    bool recording_ = false;
    QList<Step> steps_;
};

// Waits until the dispatch and any job it started have ended.
void WaitIdle(WinMain& w)
{
    const auto* tempo = w.findChild<QTimer*>(QStringLiteral("TimerTempo"));
    while (tempo->isActive() || w.Jobs().CalculEnCours())
        RunEventsFor(5);
}

QStringList NumbersOfEverySize()
{
    QStringList numbers = {QStringLiteral("999999999989"),
                           QStringLiteral("999999999999"),
                           QStringLiteral("982451653"),
                           QStringLiteral("982451707"),
                           QStringLiteral("999999000001"),
                           QStringLiteral("1000003")};
    std::mt19937_64 random(20240611);
    for (int digits = 1; digits <= 12; ++digits) {
        for (int k = 0; k < 4; ++k) {
            QString number;
            for (int i = 0; i < digits; ++i) {
                number += QChar(static_cast<char16_t>(u'0' + random() % 10));
            }
            if (number.startsWith(u'0'))
                number[0] = u'7';
            numbers.append(number);
        }
    }
    return numbers;
}

} // namespace

int main(int argc, char** argv)
{
    TimedApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    MyDialogBoxSeam::setScripted(true); // a dialog would be a fault here: it answers 0 at once
    SoundSeam::setRecorder([](const PlayedSound&) {});
    BeepSeam::setRecorder([] {});
    const quint64 limit = argc > 1 ? QByteArray(argv[1]).toULongLong() : PrimeNumber50M;

    App app;
    WinMain& w = app.OpenWinMain(App::Opening::Bare);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        std::fprintf(stderr, "window not active\n");

    QElapsedTimer fill;
    fill.start();
    w.Jobs().StartPrimeList(limit);
    WaitIdle(w);
    const PrimeTable& table = *w.Jobs().Table();
    std::printf("prime table: %llu primes up to %llu, filled in %.2f s\n",
                static_cast<unsigned long long>(table.size()),
                static_cast<unsigned long long>(table.last()),
                static_cast<double>(fill.nsecsElapsed()) / 1e9);

    auto* field = w.findChild<QLineEdit*>(QStringLiteral("EditFieldNbre"));
    StallProbe probe;
    double worst = 0;
    QString worstNumber;
    double worstKeyMs = 0;
    QList<TimedApplication::Step> worstSteps;
    // On a shared machine a wall-clock stall is often the thread waiting for a processor; the
    // event that used the most processor time shows what the program itself costs.
    TimedApplication::Step heaviest{QString(), 0, 0};
    QString heaviestNumber;
    const QStringList numbers = NumbersOfEverySize();
    for (const QString& number : numbers) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        WaitIdle(w);
        probe.start();
        application.record(true);
        for (const QChar c : number) {
            QElapsedTimer key;
            key.start();
            QTest::keyClick(field, c.toLatin1());
            worstKeyMs = qMax(worstKeyMs, static_cast<double>(key.nsecsElapsed()) / 1e6);
            RunEventsFor(30); // a fast typist
        }
        WaitIdle(w);
        RunEventsFor(10);
        if (qEnvironmentVariableIsSet("MARVO_STALL_VERBOSE")) {
            std::printf("  %-12s %.2f ms\n", qPrintable(number), probe.longestMs());
            for (const TimedApplication::Step& step : application.steps())
                std::printf("      %6.2f ms (cpu %6.2f)  %s\n", step.ms, step.cpuMs, qPrintable(step.what));
        }
        for (const TimedApplication::Step& step : application.steps()) {
            if (step.cpuMs > heaviest.cpuMs) {
                heaviest = step;
                heaviestNumber = number;
            }
        }
        if (probe.longestMs() > worst)
            worstSteps = application.steps();
        application.record(false);
        if (probe.longestMs() > worst) {
            worst = probe.longestMs();
            worstNumber = number;
        }
    }
    std::printf("%lld numbers typed (1 to 12 figures), key by key every 30 ms\n",
                static_cast<long long>(numbers.size()));
    std::printf("longest key event: %.2f ms\n", worstKeyMs);
    std::printf("longest UI-thread stall: %.2f ms (while typing %s)\n", worst, qPrintable(worstNumber));
    std::printf("events of 1 ms or more while typing it:\n");
    for (const TimedApplication::Step& step : worstSteps)
        std::printf("  %6.2f ms (cpu %6.2f)  %s\n", step.ms, step.cpuMs, qPrintable(step.what));
    std::printf("most processor time in one event: %.2f ms cpu (%.2f ms wall) %s (while typing %s)\n",
                heaviest.cpuMs,
                heaviest.ms,
                qPrintable(heaviest.what),
                qPrintable(heaviestNumber));
    return 0;
}
