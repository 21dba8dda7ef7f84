// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>

#include <functional>
#include <utility>

// The thread under the program's one runner (Busy::Run): it runs the same body at each start (a
// prime job, the primes file's reading or writing). The body touches no widget; the UI thread
// hears of its end through the finished signal, queued to it, and meanwhile keeps its event loop
// running.
class WorkerThread : public QThread {
  public:
    WorkerThread(std::function<void()> body, QObject* parent) : QThread(parent), body_(std::move(body)) {}

  protected:
    void run() override { body_(); }

  private:
    std::function<void()> body_;
};
