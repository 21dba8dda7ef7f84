// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>

#include <atomic>
#include <functional>
#include <utility>

// The program's one way of working off the UI thread: a thread that runs the same body at each
// start (the prime jobs' ThreadDecPrems, the primes file's reading and writing). The body touches
// no widget; the UI thread hears of its end through the finished signal, queued to it, and meanwhile
// keeps its event loop running.
class WorkerThread : public QThread {
  public:
    WorkerThread(std::function<void()> body, QObject* parent) : QThread(parent), body_(std::move(body)) {}

    // Waits for the body's end, after which what it touched is the caller's again. The end is also
    // read back from a counter the body's thread releases: Qt's own hand-over in wait() is made in
    // a library the thread checker (ThreadSanitizer) does not see into.
    void join()
    {
        wait();
        static_cast<void>(ends_.load(std::memory_order_acquire));
    }

  protected:
    void run() override
    {
        body_();
        ends_.fetch_add(1, std::memory_order_release);
    }

  private:
    std::function<void()> body_;
    std::atomic<quint64> ends_{0};
};
