// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's longest stall of the UI thread while numbers of every size are typed, with a
// prime table of 50 million primes (about 57 MB). Run under a display, e.g.
//     xvfb-run -a build/rel/bench/marvo_bench_winmain_stall [primeCount]
// Prints the figures; asserts nothing.
#include "BenchSetUp.h"
#include "StallProbe.h"

#include "app/ui/App.h"
#include "main_window/ui/WinMain.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>

#include <random>
#include <sys/resource.h>

namespace {

// The 50 millionth prime; the sieve stops at the first prime at or above the limit.
constexpr quint64 PrimeNumber50M = 982'451'653ULL;

double ThreadCpuMs()
{
    return static_cast<double>(StallProbe::ThreadCpuNs()) / 1e6;
}

// Page faults of this thread so far: on a virtual machine a first touch of fresh memory can cost
// ten microseconds a page, so megabytes touched for the first time show as a stall.
long ThreadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// What ran on the UI thread, on the stall probe's clock: the events delivered at the top level
// (nested deliveries count in their parent), named by their receiver (the dispatch is TimerTempo's
// timer event), the paint events inside them and the keys typed.
struct TraceEntry {
    QString what;
    qint64 startNs;
    qint64 endNs;
    double cpuMs; // this thread's processor time, negative when not measured
    long faults;  // this thread's page faults meanwhile
    int depth;    // 0: a top-level event or a key; 1: a paint inside it
    double ms() const { return static_cast<double>(endNs - startNs) / 1e6; }
};

class Trace {
  public:
    static Trace& Instance()
    {
        static Trace trace;
        return trace;
    }
    void start(const StallProbe& probe)
    {
        probe_ = &probe;
        entries_.clear();
    }
    void stop() { probe_ = nullptr; }
    bool recording() const { return probe_ != nullptr; }
    qint64 now() const { return probe_->nowNs(); }
    void add(const TraceEntry& entry) { entries_.append(entry); }
    const QList<TraceEntry>& entries() const { return entries_; }

  private:
    const StallProbe* probe_ = nullptr;
    QList<TraceEntry> entries_;
};

QString Describe(QObject* receiver, QEvent::Type type)
{
    return QStringLiteral("%1 %2 (event %3)")
        .arg(QString::fromLatin1(receiver->metaObject()->className()), receiver->objectName())
        .arg(static_cast<int>(type));
}

// Times every event the UI thread delivers at the top level, and the paint events within them,
// so that a stall can be named: the receiver, its class and the event type.
class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        Trace& trace = Trace::Instance();
        const QEvent::Type type = event->type();
        const bool timed = trace.recording() && (depth_ == 0 || type == QEvent::Paint);
        if (!timed) {
            ++depth_;
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        const QString what = Describe(receiver, type);
        const int depth = depth_;
        const qint64 start = trace.now();
        const double cpuBefore = ThreadCpuMs();
        const long faultsBefore = ThreadPageFaults();
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        const qint64 end = trace.now();
        trace.add({what,
                   start,
                   end,
                   ThreadCpuMs() - cpuBefore,
                   ThreadPageFaults() - faultsBefore,
                   depth == 0 ? 0 : 1});
        return handled;
    }

  private:
    int depth_ = 0;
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

struct StepStats {
    int count = 0;
    double sumMs = 0;
    double maxMs = 0;
};

// The top-level events by receiver and the repaints; the keys typed are left out.
void AddSteps(const QList<TraceEntry>& entries, QMap<QString, StepStats>& steps)
{
    for (const TraceEntry& entry : entries) {
        QString name;
        if (entry.depth == 0 && entry.what.contains(QStringLiteral("(event 77)")))
            name = QStringLiteral("repaint of the window (all paints)");
        else if (entry.depth == 0 && entry.startNs != entry.endNs)
            name = entry.what;
        else
            continue;
        StepStats& stats = steps[name];
        ++stats.count;
        stats.sumMs += entry.ms();
        stats.maxMs = qMax(stats.maxMs, entry.ms());
    }
}

// Time order; an event before the steps and paints it contains.
bool StartsFirst(const TraceEntry& a, const TraceEntry& b)
{
    return a.startNs != b.startNs ? a.startNs < b.startNs : a.depth < b.depth;
}

QList<TraceEntry> Within(const QList<TraceEntry>& entries, qint64 from, qint64 to)
{
    QList<TraceEntry> within;
    for (const TraceEntry& entry : entries) {
        if (entry.startNs <= to && entry.endNs >= from)
            within.append(entry);
    }
    std::sort(within.begin(), within.end(), StartsFirst);
    return within;
}

// In time order; the paints of one repaint are summed on one line, with the heaviest named.
void PrintEntries(const QList<TraceEntry>& entries)
{
    double paintMs = 0;
    int paints = 0;
    const TraceEntry* heaviestPaint = nullptr;
    auto flushPaints = [&] {
        if (paints > 0) {
            std::printf("      %7.2f ms in %d paints, the longest %.2f ms (%ld page faults): %s\n",
                        paintMs,
                        paints,
                        heaviestPaint->ms(),
                        heaviestPaint->faults,
                        qPrintable(heaviestPaint->what));
        }
        paintMs = 0;
        paints = 0;
        heaviestPaint = nullptr;
    };
    double shortMs = 0;
    int shortEvents = 0;
    for (const TraceEntry& entry : entries) {
        if (entry.depth == 0 && entry.startNs != entry.endNs && entry.ms() < 0.2) {
            shortMs += entry.ms();
            ++shortEvents;
            continue;
        }
        if (entry.depth == 1 && entry.what.contains(QStringLiteral("(event 12)"))) {
            paintMs += entry.ms();
            ++paints;
            if (heaviestPaint == nullptr || entry.ms() > heaviestPaint->ms())
                heaviestPaint = &entry;
            continue;
        }
        flushPaints();
        if (entry.startNs == entry.endNs)
            std::printf("  %s\n", qPrintable(entry.what));
        else if (entry.cpuMs >= 0)
            std::printf("  %*s%7.2f ms (cpu %6.2f, %4ld page faults)  %s\n",
                        entry.depth * 4,
                        "",
                        entry.ms(),
                        entry.cpuMs,
                        entry.faults,
                        qPrintable(entry.what));
        else
            std::printf("  %*s%7.2f ms  %s\n", entry.depth * 4, "", entry.ms(), qPrintable(entry.what));
    }
    flushPaints();
    if (shortEvents > 0)
        std::printf("  and %d events under 0.2 ms, %.2f ms in all\n", shortEvents, shortMs);
}

// The part of [from, to] that no top-level event covers: the event loop's own work (waiting for
// and reading the display server's events, timers) or the thread waiting.
double OutsideEventsMs(const QList<TraceEntry>& entries, qint64 from, qint64 to)
{
    qint64 covered = 0;
    for (const TraceEntry& entry : entries) {
        if (entry.depth == 0)
            covered += qMax<qint64>(0, qMin(entry.endNs, to) - qMax(entry.startNs, from));
    }
    return static_cast<double>(to - from - covered) / 1e6;
}

void PrintNumber(const QString& number, const StallProbe& probe, QList<TraceEntry> entries)
{
    std::printf("%s: longest gap %.2f ms\n", qPrintable(number), probe.longestMs());
    std::sort(entries.begin(), entries.end(), StartsFirst);
    PrintEntries(entries);
}

} // namespace

int main(int argc, char** argv)
{
    TimedApplication application(argc, argv);
    SetUpWindowBench();
    const quint64 limit = argc > 1 ? QByteArray(argv[1]).toULongLong() : PrimeNumber50M;

    App app;
    WinMain& w = app.OpenWinMain(App::Opening::Bare);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        std::fprintf(stderr, "window not active\n");

    QElapsedTimer fill;
    fill.start();
    w.Jobs().WithTableModal([limit](PrimeJobs::TableAndFile held) {
        std::atomic<bool> stop{false};
        NbresPremCalc(held.table, limit, CalcStop{stop});
    });
    const PrimeTable& table = *w.Jobs().Table();
    std::printf("prime table: %llu primes up to %llu, filled in %.2f s\n",
                static_cast<unsigned long long>(table.size()),
                static_cast<unsigned long long>(table.last()),
                static_cast<double>(fill.nsecsElapsed()) / 1e9);

    auto* field = w.findChild<QLineEdit*>(QStringLiteral("EditFieldNbre"));
    const bool verbose = qEnvironmentVariableIsSet("MARVO_STALL_VERBOSE");
    Trace& trace = Trace::Instance();
    StallProbe probe;
    double worst = 0;
    double worstCpu = 0;
    long worstWaits = 0;
    long worstPreemptions = 0;
    QString worstNumber;
    QList<TraceEntry> worstGap;
    double worstOutside = 0;
    QMap<QString, StepStats> steps;
    // The machine's own noise: the longest gap while the program has nothing to do.
    probe.start();
    RunEventsFor(15'000);
    probe.stop();
    const double idleMs = probe.longestMs();
    const double idleCpuMs = probe.longestCpuMs();

    const QStringList numbers = NumbersOfEverySize();
    for (const QString& number : numbers) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        WaitIdle(w);
        probe.start();
        trace.start(probe);
        for (const QChar c : number) {
            const qint64 typed = trace.now();
            trace.add({QStringLiteral("key %1").arg(c), typed, typed, -1, 0, 0});
            QTest::keyClick(field, c.toLatin1());
            RunEventsFor(30); // a fast typist
        }
        WaitIdle(w);
        RunEventsFor(10);
        trace.stop();
        probe.stop();
        const QList<TraceEntry>& entries = trace.entries();
        AddSteps(entries, steps);
        if (verbose)
            PrintNumber(number, probe, entries);
        if (probe.longestMs() > worst) {
            worst = probe.longestMs();
            worstCpu = probe.longestCpuMs();
            worstWaits = probe.longestWaits();
            worstPreemptions = probe.longestPreemptions();
            worstNumber = number;
            worstGap = Within(entries, probe.longestStartNs(), probe.longestEndNs());
            worstOutside = OutsideEventsMs(entries, probe.longestStartNs(), probe.longestEndNs());
        }
    }
    std::printf("%lld numbers typed (1 to 12 figures), key by key every 30 ms\n",
                static_cast<long long>(numbers.size()));
    std::printf("longest UI-thread stall: %.2f ms (UI thread's processor time in it: %.2f ms, %ld waits, %ld "
                "preemptions), while typing %s\n",
                worst,
                worstCpu,
                worstWaits,
                worstPreemptions,
                qPrintable(worstNumber));
    std::printf("longest gap with nothing to do (15 s idle, before typing): %.2f ms (processor time in it: "
                "%.2f ms)\n",
                idleMs,
                idleCpuMs);
    std::printf("what ran in the longest stall:\n");
    PrintEntries(worstGap);
    std::printf("  outside any event: %.2f ms\n", worstOutside);
    std::printf("events over the whole run, by receiver (count, mean, longest):\n");
    for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
        std::printf("  %-40s %5d %7.3f ms %7.2f ms\n",
                    qPrintable(it.key()),
                    it->count,
                    it->sumMs / it->count,
                    it->maxMs);
    }
    return 0;
}
