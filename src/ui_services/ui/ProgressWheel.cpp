// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/ProgressWheel.h"

#include <QPainter>

namespace {
// Draws a ring of spokes whose fading suggests rotation. A timer advances `m_step` and asks for a
// repaint, and paintEvent derives each spoke's opacity from its distance behind that step. The
// show and hide handlers start and stop the timer.
constexpr int Spokes = 12;
}

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent)
{
    // Twelve steps of 80 ms make one turn in just under a second.
    m_turn.setInterval(80);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % Spokes;
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ProgressWheel::sizeHint() const
{
    return {18, 18};
}

void ProgressWheel::showEvent(QShowEvent* event)
{
    m_turn.start();
    QWidget::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent* event)
{
    m_turn.stop();
    QWidget::hideEvent(event);
}

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QColor colour = palette().color(QPalette::WindowText);
    QPen pen(colour, side / 9.0, Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < Spokes; ++i) {
        // The spoke at the current step is darkest; the others fade behind it.
        const int age = (m_step - i + Spokes) % Spokes;
        // At step 2, spoke 5 has age (2 - 5 + 12) % 12 = 9 and alpha 0.4; adding Spokes keeps the
        // age from going negative.
        colour.setAlphaF(1.0f - 0.8f * static_cast<float>(age) / Spokes);
        pen.setColor(colour);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / Spokes);
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.42));
        painter.restore();
    }
}
