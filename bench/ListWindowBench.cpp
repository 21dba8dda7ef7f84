// SPDX-License-Identifier: GPL-3.0-or-later
// The prime list window: computing the primes up to a limit (10^9 by default) from the window,
// against the command-line tool computing the same in the same run, the longest UI-thread stall
// meanwhile, then FaireListe on the resulting table (about 50 million primes). Run under a
// display, with the release preset:
//     xvfb-run -a build/release/bench/marvo_bench_list_window [limit] [path of marvolentix-cli]
// Prints the figures; asserts nothing.
#include "BenchSetUp.h"
#include "StallProbe.h"

#include "app/ui/App.h"
#include "main_window/ui/WinMain.h"
#include "primes/ui/PrimeJobs.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Wall time of `marvolentix-cli premiers limit`, or a negative time when it did not run.
double RunCli(const QString& cli, quint64 limit)
{
    QProcess process;
    // Errors of the tool go straight to this terminal, while its standard output stays captured
    // for the print below.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(cli, {QStringLiteral("premiers"), QString::number(limit)});
    // The -1 waits without a time limit, however long the computation takes. A tool that cannot be
    // started also ends up here, and the negative result tells main to leave out the ratio.
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s did not run: %s\n", qPrintable(cli), qPrintable(process.errorString()));
        return -1;
    }
    std::printf("  cli: %s", process.readAllStandardOutput().constData());
    return Seconds(clock);
}

struct Timing {
    double medianMs;
    double maxMs;
};

// Times FaireListe called directly on this thread, 30 times over the same two bounds;
// Rebuild::Always is passed so that each run asks for the list anew.
Timing
TimeFaireListe(WinNbresPremiers& list, const QString& first, const QString& last, WinNbresPremiers::Keep keep)
{
    // Both fields are looked up by object name, so these strings must match the names set in the
    // window.
    auto* affDu = list.findChild<QLineEdit*>(QStringLiteral("EditFieldAffDu"));
    auto* affAu = list.findChild<QLineEdit*>(QStringLiteral("EditFieldAffAu"));
    std::vector<double> times;
    for (int i = 0; i < 30; ++i) {
        affDu->setText(first);
        affAu->setText(last);
        // Started after the fields are filled, so that the work set off by setText stays out of
        // the figure.
        QElapsedTimer clock;
        clock.start();
        list.FaireListe(WinNbresPremiers::Rebuild::Always, keep);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // Events left by the run, such as repaints, are handled after its time is taken, so they
        // neither count in it nor pile up for the next one.
        QApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    // With 30 sorted times the median is times[15], the 16th smallest, and the last one is the
    // maximum.
    return {times[times.size() / 2], times.back()};
}

} // namespace

int main(int argc, char** argv)
{
    // Made before argv is read: Qt takes its own options out of argc and argv, which leaves the
    // limit and the path at 1 and 2.
    QApplication application(argc, argv);
    SetUpWindowBench();
    const quint64 limit = argc > 1 ? QByteArray(argv[1]).toULongLong() : 1'000'000'000ULL;
    const QString cli =
        argc > 2 ? QString::fromLocal8Bit(argv[2])
                 : QApplication::applicationDirPath() + QStringLiteral("/../src/cli/marvolentix-cli");

    std::printf("primes up to %llu\n", static_cast<unsigned long long>(limit));
    const double cliBefore = RunCli(cli, limit);

    App app;
    WinMain& w = app.OpenWinMain(App::Opening::Bare);
    w.show();
    WinNbresPremiers& list = w.ShowListWindow();
    if (!QTest::qWaitForWindowExposed(&list))
        std::fprintf(stderr, "list window not shown\n");
    auto* fin = list.findChild<QLineEdit*>(QStringLiteral("EditFieldFin"));
    fin->setFocus();
    fin->setText(QString::number(limit));
    // Lets the work of showing and focusing settle before the probe starts, or it could pass for a
    // stall of the computation.
    RunEventsFor(200);

    StallProbe probe;
    probe.start();
    QElapsedTimer clock;
    clock.start();
    // The computation must be under way when keyClick returns, otherwise the loop below ends at
    // once and the time means nothing.
    QTest::keyClick(fin, Qt::Key_Return);
    while (w.Jobs().CalculEnCours())
        RunEventsFor(5);
    const double windowSeconds = Seconds(clock);
    const double stallMs = probe.longestMs();
    const double stallCpuMs = probe.longestCpuMs();
    probe.stop();

    const double cliAfter = RunCli(cli, limit);
    const PrimeTable& table = *w.Jobs().Table();
    std::printf("  window: %llu primes, the last %llu\n",
                static_cast<unsigned long long>(table.size()),
                static_cast<unsigned long long>(table.last()));
    std::printf("computing from the list window: %.2f s (until the list is shown)\n", windowSeconds);
    std::printf("marvolentix-cli premiers:       %.2f s before, %.2f s after\n", cliBefore, cliAfter);
    // A failed run is -1 and would spoil the mean. For example, 3 s in the window against 1.4 s
    // and 1.6 s gives 3 / 1.5 = 2.00.
    if (cliBefore > 0 && cliAfter > 0)
        std::printf("ratio window / cli (mean):      %.2f\n", windowSeconds / ((cliBefore + cliAfter) / 2));
    std::printf("longest UI-thread stall during the computation: %.2f ms (UI thread's processor time in it: "
                "%.2f ms)\n",
                stallMs,
                stallCpuMs);

    std::printf("FaireListe with %llu primes in the table (30 runs each, median / max):\n",
                static_cast<unsigned long long>(table.size()));
    // A rank, not a prime: for the default limit, about 25.4 million.
    const QString middle = QString::number(table.size() / 2);
    const Timing lastOnes =
        TimeFaireListe(list, QStringLiteral("0"), QStringLiteral("0"), WinNbresPremiers::Keep::End);
    std::printf("  the last 2000:   %.2f / %.2f ms\n", lastOnes.medianMs, lastOnes.maxMs);
    const Timing middleOnes =
        TimeFaireListe(list, middle, QStringLiteral("0"), WinNbresPremiers::Keep::Start);
    std::printf(
        "  2000 from %s: %.2f / %.2f ms\n", qPrintable(middle), middleOnes.medianMs, middleOnes.maxMs);
    const Timing firstOnes =
        TimeFaireListe(list, QStringLiteral("1"), QStringLiteral("2000"), WinNbresPremiers::Keep::Start);
    std::printf("  the first 2000:  %.2f / %.2f ms\n", firstOnes.medianMs, firstOnes.maxMs);
    return 0;
}
