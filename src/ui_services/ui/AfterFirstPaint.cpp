// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/AfterFirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// How long a window that is never painted holds the step back.
constexpr int LatestMs = 2000;

// Watches every paint of the application until the first one; the step is then queued, so that it
// runs once that paint and its flush to the display are over. It deletes itself after the step.
class FirstPaintWatch : public QObject {
  public:
    explicit FirstPaintWatch(std::function<void()> step) : QObject(qApp), m_step(std::move(step))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(LatestMs, this, &FirstPaintWatch::Run);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &FirstPaintWatch::Run, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Run()
    {
        if (!m_step)
            return;
        qApp->removeEventFilter(this);
        const std::function<void()> step = std::exchange(m_step, nullptr);
        step();
        deleteLater();
    }

    std::function<void()> m_step;
};

} // namespace

void RunAfterFirstPaint(std::function<void()> step)
{
    new FirstPaintWatch(std::move(step));
}
