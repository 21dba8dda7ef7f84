// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

inline double MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Prints the clock once the window's first paint has been handed to the display, and ends the
// process there: the expose (or the update request) that painted is delivered here first, so the
// moment taken is the end of its painting and flushing.
class FirstPaintWatch : public QObject {
  public:
    explicit FirstPaintWatch(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &window_)
                painted_ = true;
            return false;
        }
        const bool paintsTheWindow = (event->type() == QEvent::Expose && watched == window_.windowHandle()) ||
                                     (event->type() == QEvent::UpdateRequest && watched == &window_);
        if (!paintsTheWindow || inside_)
            return false;
        inside_ = true;
        watched->event(event);
        inside_ = false;
        if (painted_) {
            std::printf("%.3f\n", MonotonicMs());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return true;
    }

  private:
    QWidget& window_;
    bool painted_ = false;
    bool inside_ = false;
};
