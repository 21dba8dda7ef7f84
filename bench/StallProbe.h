// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// Measures the longest gap between two turns of the UI thread's event loop, with a 1 ms repeating
// timer: a stall of the UI thread shows as a long gap.
class StallProbe {
  public:
    StallProbe()
    {
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0 && now - last_ > longest_)
                longest_ = now - last_;
            last_ = now;
        });
    }
    void start()
    {
        clock_.start();
        last_ = -1;
        longest_ = 0;
        tick_.start();
    }
    void stop() { tick_.stop(); }
    double longestMs() const { return static_cast<double>(longest_) / 1e6; }

  private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = 0;
};

// Lets the event loop run for `milliseconds`.
inline void RunEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
