// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>

#include <functional>
#include <utility>

// A background thread that runs the same body at each start (ThreadDecPrems). The body touches
// no widget; it hands its result back to the UI thread itself.
class WorkerThread : public QThread {
  public:
    WorkerThread(std::function<void()> body, QObject* parent) : QThread(parent), body_(std::move(body)) {}

  protected:
    void run() override { body_(); }

  private:
    std::function<void()> body_;
};
