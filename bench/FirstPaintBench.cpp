// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's first paint after the process start, beside a bare Qt Widgets window's in the
// same run: each round starts one process of each in turn (so that a change in the machine's load
// falls on both alike) and takes the time from the start to the end of the first paint, the
// window's pixels handed to the display. The program's process starts as main() does (the same
// steps, as a later run of a user without a primes file, in a fresh home). Medians, pinned to two cores and
// then on all of them. Run under a display:
//     xvfb-run -a build/release/bench/marvo_bench_first_paint [ROUNDS]     (30 by default)
// Prints the figures; asserts nothing.
#include "BenchSetUp.h"
#include "FirstPaintWatch.h"
#include "app/ui/App.h"
#include "app/ui/ProgramIcon.h"
#include "main_window/ui/WinMain.h"
#include "ui_services/core/WorkerThreads.h"
#include "ui_services/ui/AfterFirstPaint.h"
#include "ui_services/ui/InternalErrorBox.h"
#include "ui_services/ui/QtThreadPool.h"
#include "ui_services/ui/QtTranslation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class WatchOnShow : public QObject {
  public:
    WatchOnShow() { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watch_ && event->type() == QEvent::Show)
            if (auto* window = qobject_cast<WinMain*>(watched))
                watch_ = std::make_unique<FirstPaintWatch>(*window);
        return false;
    }

  private:
    std::unique_ptr<FirstPaintWatch> watch_;
};

// Each step's end goes out as "step N ms" before the first paint's line, which the parent reads.
void StepDone(int step)
{
    std::printf("step %d %.3f\n", step, MonotonicMs());
}

// The steps of the program's main(), without its answer to --version and --help.
const char* const StepNames[] = {"the libraries loaded, to QApplication made",
                                 "the thread pool, translations and icon",
                                 "the application object",
                                 "the main window made, its settings read, shown",
                                 "to the first paint's end"};

int ProgramWindow(int argc, char** argv)
{
    WorkerThreads::Prepare();
    WorkerThreads::KeepRoomToPaint();
    QApplication application(argc, argv);
    StepDone(0);
    if (!WorkerThreads::RoomToOpenWindows())
        return 1;
    PrepareQtThreadPool();
    InstallInternalErrorBox();
    InstallQtFrenchTranslation();
    RunAfterFirstPaint([] { QApplication::setWindowIcon(ProgramIcon()); });
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.pelisk.Marvolentix"));
    SetUpWindowBench();
    StepDone(1);
    App app;
    StepDone(2);
    // The window is made inside OpenWinMain, which shows it: it is watched from its Show event.
    WatchOnShow watch;
    app.OpenWinMain();
    StepDone(3);
    return QApplication::exec();
}

// A fresh home as a user's later run leaves it: the settings file, no primes file, no greeting.
bool MakeHome(const QTemporaryDir& home)
{
    const QString folder = home.filePath(QStringLiteral("data/fr.Pelisk.Marvolentix Datas"));
    QDir().mkpath(folder);
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    QFile settings(folder + QStringLiteral("/Marvolentix Prefs.txt"));
    return settings.open(QIODevice::WriteOnly) && settings.write("Deja Envoye Don 03 :@: True\r\n") > 0;
}

// Starts `program` (with `mode`) and returns the milliseconds from its start to the end of each of
// its steps, the first paint's last; nothing when it showed no paint.
std::vector<double>
TimeOne(const char* program, const char* mode, const std::vector<std::string>& environment)
{
    std::vector<char*> env;
    for (const std::string& entry : environment)
        env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);
    char* args[] = {const_cast<char*>(program), const_cast<char*>(mode), nullptr};
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const double started = MonotonicMs();
    pid_t child = 0;
    const int failed = posix_spawn(&child, program, &actions, nullptr, args, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    if (failed != 0)
        return {};
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<double> times;
    bool painted = false;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        const bool step = line.rfind("step ", 0) == 0;
        painted = !step;
        times.push_back(std::atof(line.c_str() + (step ? line.rfind(' ') + 1 : 0)) - started);
    }
    // The first paint's line, without a step number, comes last.
    if (!painted)
        return {};
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Compare(const char* self, int rounds, const std::vector<std::string>& environment, const char* label)
{
    std::vector<double> bare;
    std::vector<double> bareApplication;
    std::vector<std::vector<double>> steps(std::size(StepNames));
    int unpainted = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> theirs = TimeOne(MARVO_BARE_WINDOW, nullptr, environment);
        const std::vector<double> ours = TimeOne(self, "--program", environment);
        if (theirs.size() != 2 || ours.size() != steps.size()) {
            ++unpainted;
            continue;
        }
        bare.push_back(theirs.back());
        bareApplication.push_back(theirs.front());
        for (std::size_t i = 0; i < steps.size(); ++i)
            steps[i].push_back(ours[i]);
    }
    if (unpainted > 0)
        std::printf("  (%d rounds left out: a window showed no paint)\n", unpainted);
    const double ours = Median(steps.back());
    const double theirs = Median(bare);
    std::printf("%-24s program %6.1f ms   bare Qt window %6.1f ms   ratio %.2f (goal at most 1.15)\n",
                label,
                ours,
                theirs,
                ours / theirs);
    double before = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double end = Median(steps[i]);
        std::printf("    %-50s %6.1f ms (ends at %6.1f)\n", StepNames[i], end - before, end);
        before = end;
    }
    std::printf("    (the bare window's QApplication made at %.1f ms)\n", Median(bareApplication));
}

std::vector<std::string> EnvironmentWithHome(const QTemporaryDir& home)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_DATA_HOME=", 0) != 0 &&
            text.rfind("XDG_CONFIG_HOME=", 0) != 0)
            environment.push_back(text);
    }
    environment.push_back("HOME=" + home.path().toStdString());
    environment.push_back("XDG_DATA_HOME=" + home.filePath(QStringLiteral("data")).toStdString());
    environment.push_back("XDG_CONFIG_HOME=" + home.filePath(QStringLiteral("config")).toStdString());
    return environment;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0)
        return ProgramWindow(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    QTemporaryDir home;
    if (!home.isValid() || !MakeHome(home))
        return 1;
    const std::vector<std::string> environment = EnvironmentWithHome(home);
    const char* self = "/proc/self/exe";
    char path[4096];
    const ssize_t length = readlink(self, path, sizeof path - 1);
    if (length <= 0)
        return 1;
    path[length] = '\0';
    std::printf("first paint after the process start, medians of %d rounds in turn\n", rounds);
    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    cpu_set_t two;
    CPU_ZERO(&two);
    CPU_SET(0, &two);
    CPU_SET(1, &two);
    sched_setaffinity(0, sizeof two, &two);
    Compare(path, rounds, environment, "two cores (0 and 1)");
    sched_setaffinity(0, sizeof all, &all);
    Compare(path, rounds, environment, ("all " + std::to_string(CPU_COUNT(&all)) + " cores").c_str());
    return 0;
}
