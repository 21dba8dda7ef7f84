// SPDX-License-Identifier: GPL-3.0-or-later
// The primes file through the program's progress window against the core reader and writer
// alone, and the longest UI-thread stall meanwhile. Run under a display, e.g.
//     marvolentix-cli premiers 1000000000 --fichier /tmp/p.txt
//     xvfb-run -a build/rel/bench/marvo_bench_primes_file_window /tmp/p.txt
// It also writes /tmp/p.txt.bench-core and .bench-window next to it (removed at the end).
// Without an argument: the start-up without a primes file, from the process start to the main
// window shown. Prints the figures; asserts nothing.
#include "BenchSetUp.h"
#include "StallProbe.h"
#include "app/ui/App.h"
#include "main_window/ui/WinMain.h"
#include "primes/core/PrimesFile.h"
#include "primes/ui/PrimeJobs.h"
#include "primes/ui/WinChargSauvNb1ers.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include <unistd.h>

namespace {

// The longest UI-thread stall, and how often the progress window's bar moved meanwhile.
class FileStallProbe {
  public:
    FileStallProbe()
    {
        watch_.setInterval(1);
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            auto* window = qobject_cast<WinChargSauvNb1ers*>(QApplication::activeModalWidget());
            if (window != nullptr && window != watched_) {
                watched_ = window;
                QObject::connect(window->ProgBarNb1ers, &QProgressBar::valueChanged, [this] { ++moves_; });
            }
        });
    }
    void start()
    {
        moves_ = 0;
        watched_ = nullptr;
        stall_.start();
        watch_.start();
    }
    void stop()
    {
        stall_.stop();
        watch_.stop();
    }
    double longestMs() const { return stall_.longestMs(); }
    // Far below the gap, the thread was waiting for a processor (a shared machine), not working.
    double longestCpuMs() const { return stall_.longestCpuMs(); }
    long longestWaits() const { return stall_.longestWaits(); }
    int moves() const { return moves_; }

  private:
    StallProbe stall_;
    QTimer watch_;
    int moves_ = 0;
    QObject* watched_ = nullptr;
};

// Seconds since the process started (its start time in clock ticks since boot).
double SinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    timespec now{};
    if (!stat.open(QIODevice::ReadOnly) || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    // Field 22 of the file, the 20th after the command name's closing parenthesis.
    const double started = fields.value(19).toDouble() / static_cast<double>(::sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started;
}

// Where the start-up's time goes: the process start to each step, in milliseconds.
struct StartUpSteps {
    double applicationMade = 0;
};

int StartUp(QApplication& application, const StartUpSteps& steps)
{
    // A user of a later run without a primes file: no greeting.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    const QString folder = home.filePath(QStringLiteral("data/fr.Pelisk.Marvolentix Datas"));
    QDir().mkpath(folder);
    QFile settings(folder + QStringLiteral("/Marvolentix Prefs.txt"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("Deja Envoye Don 03 :@: True\r\n") < 0)
        return 1;
    settings.close();
    App app;
    const double appMade = SinceProcessStart();
    WinMain& w = app.OpenWinMain();
    const double opened = SinceProcessStart();
    if (!QTest::qWaitForWindowExposed(&w))
        std::fprintf(stderr, "window not exposed\n");
    const double exposed = SinceProcessStart();
    std::printf("start-up without a primes file: main window opened %.0f ms and exposed %.0f ms after the "
                "process start\n",
                opened * 1e3,
                exposed * 1e3);
    std::printf(
        "  where the time goes: process start to QApplication made %.0f ms, to the application object "
        "%.0f ms, the opening (window, settings, show) %.0f ms, the first paint reaching the screen %.0f "
        "ms\n",
        steps.applicationMade * 1e3,
        (appMade - steps.applicationMade) * 1e3,
        (opened - appMade) * 1e3,
        (exposed - opened) * 1e3);
    app.CloseWinMain();
    QCoreApplication::processEvents();
    (void)application;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const StartUpSteps steps{SinceProcessStart()};
    SetUpWindowBench();
    if (argc < 2)
        return StartUp(application, steps);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString corePath = path + QStringLiteral(".bench-core");
    const QString windowPath = path + QStringLiteral(".bench-window");

    // The core alone, on this thread, once the file is in the system's cache like for the window.
    PrimesFileRead(path);
    QElapsedTimer clock;
    clock.start();
    PrimesFileReadResult read = PrimesFileRead(path);
    const double coreRead = Seconds(clock);
    if (read.outcome != PrimesFileOutcome::Table) {
        std::fprintf(stderr, "%s is not a sound primes file\n", argv[1]);
        return 1;
    }
    const quint64 count = read.table.size();
    clock.restart();
    const bool coreWritten = PrimesFileWrite(corePath, read.table, 10);
    const double coreWrite = Seconds(clock);
    read = PrimesFileReadResult{};

    // The program's window: load through the progress window, then save.
    App app;
    WinMain& w = app.OpenWinMain(App::Opening::Bare);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::fprintf(stderr, "window not exposed\n");
    FileStallProbe probe;
    app.State().FichNbPrems = path;
    probe.start();
    clock.restart();
    bool loadEnded = false;
    w.LoadNb1ers([&loadEnded] { loadEnded = true; });
    if (!QTest::qWaitFor([&loadEnded] { return loadEnded; }, 3'600'000))
        std::fprintf(stderr, "the load did not end within the hour\n");
    const double windowRead = Seconds(clock);
    probe.stop();
    const double readStall = probe.longestMs();
    const double readStallCpu = probe.longestCpuMs();
    const long readStallWaits = probe.longestWaits();
    const int readMoves = probe.moves();
    const quint64 loaded = w.Jobs().Table() != nullptr ? w.Jobs().Table()->size() : 0;

    app.State().FichNbPrems = windowPath;
    probe.start();
    clock.restart();
    std::optional<bool> saved;
    w.SaveNb1ers([&saved](bool written) { saved = written; });
    if (!QTest::qWaitFor([&saved] { return saved.has_value(); }, 3'600'000))
        std::fprintf(stderr, "the save did not end within the hour\n");
    const bool windowWritten = saved.value_or(false);
    const double windowWrite = Seconds(clock);
    probe.stop();
    const double writeStall = probe.longestMs();
    const double writeStallCpu = probe.longestCpuMs();
    const long writeStallWaits = probe.longestWaits();
    const int writeMoves = probe.moves();
    const bool same = coreWritten && windowWritten && QFile(corePath).size() == QFile(windowPath).size();
    QFile::remove(corePath);
    QFile::remove(windowPath);

    std::printf("primes file: %llu primes, %.0f MB\n",
                static_cast<unsigned long long>(count),
                static_cast<double>(QFile(path).size()) / 1e6);
    std::printf("load: core reader %.2f s, progress window %.2f s (%.2fx), %llu primes loaded\n",
                coreRead,
                windowRead,
                windowRead / coreRead,
                static_cast<unsigned long long>(loaded));
    std::printf(
        "      longest UI-thread stall %.1f ms (%.1f ms of it working, %ld waits), the bar moved %d times "
        "(%.0f a second)\n",
        readStall,
        readStallCpu,
        readStallWaits,
        readMoves,
        readMoves / windowRead);
    std::printf("save: core writer %.2f s, progress window %.2f s (%.2fx), files %s\n",
                coreWrite,
                windowWrite,
                windowWrite / coreWrite,
                same ? "of the same size" : "DIFFERENT OR MISSING");
    std::printf(
        "      longest UI-thread stall %.1f ms (%.1f ms of it working, %ld waits), the bar moved %d times "
        "(%.0f a second)\n",
        writeStall,
        writeStallCpu,
        writeStallWaits,
        writeMoves,
        writeMoves / windowWrite);
    app.CloseWinMain();
    return 0;
}
