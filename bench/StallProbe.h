// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>

#include <sys/resource.h>

// Measures the longest gap between two turns of the UI thread's event loop, with a 1 ms repeating
// timer: a stall of the UI thread shows as a long gap. The processor time the UI thread used during
// that gap tells a stall of the program (close to the gap) from the thread waiting for a processor
// on a loaded machine (far below it).
class StallProbe {
  public:
    StallProbe()
    {
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            const qint64 cpu = ThreadCpuNs();
            rusage usage{};
            getrusage(RUSAGE_THREAD, &usage);
            if (last_ >= 0 && now - last_ > longest_) {
                longest_ = now - last_;
                longestEnd_ = now;
                longestCpu_ = cpu - lastCpu_;
                longestWaits_ = usage.ru_nvcsw - lastUsage_.ru_nvcsw;
                longestPreemptions_ = usage.ru_nivcsw - lastUsage_.ru_nivcsw;
            }
            last_ = now;
            lastCpu_ = cpu;
            lastUsage_ = usage;
        });
    }
    void start()
    {
        clock_.start();
        last_ = -1;
        longest_ = 0;
        longestEnd_ = 0;
        tick_.start();
    }
    void stop() { tick_.stop(); }
    double longestMs() const { return static_cast<double>(longest_) / 1e6; }
    // The UI thread's processor time during the longest gap.
    double longestCpuMs() const { return static_cast<double>(longestCpu_) / 1e6; }
    // How often the UI thread gave the processor up during the longest gap: waiting (for the
    // display server, a lock, the next event) or taken off it by the system.
    long longestWaits() const { return longestWaits_; }
    long longestPreemptions() const { return longestPreemptions_; }
    // The longest gap's bounds and the time now, in nanoseconds since start().
    qint64 longestStartNs() const { return longestEnd_ - longest_; }
    qint64 longestEndNs() const { return longestEnd_; }
    qint64 nowNs() const { return clock_.nsecsElapsed(); }

    static qint64 ThreadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

  private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 lastCpu_ = 0;
    qint64 longest_ = 0;
    qint64 longestEnd_ = 0;
    qint64 longestCpu_ = 0;
    long longestWaits_ = 0;
    long longestPreemptions_ = 0;
    rusage lastUsage_{};
};

// Lets the event loop run for `milliseconds`.
inline void RunEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
