// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/UiHelpers.h"

#include "messages/core/Ticks.h"

#include <QApplication>
#include <QClipboard>
#include <QThread>

#include <algorithm>

namespace {

// Gives the module its ticks, beeps, blocking pauses and clipboard writes. BeepNbT sends each beep
// through beepOnce, where a hook can take it, and spaces the beeps with Pause, which rereads Ticks
// until its end tick.
void beepOnce()
{
    if (Seams::Beep.IsSet())
        Seams::Beep();
    else
        QApplication::beep();
}

} // namespace

namespace Fncts {

qint64 Ticks()
{
    return ::Ticks::Now();
}

void BeepNbT(qint16 count)
{
    for (qint16 i = 1; i <= count; ++i) {
        if (i > 1)
            Pause(10);
        beepOnce();
    }
}

void Pause(quint16 ticks)
{
    const qint64 end = Ticks() + ticks;
    for (qint64 now = Ticks(); now < end; now = Ticks()) {
        // Sleep in short slices rather than spin: background threads get the processor.
        const qint64 remainingMs = (end - now) * 1000 / 60 + 1;
        // With 10 ticks left, remainingMs is 167, cut here to 5.
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(remainingMs, 1, 5)));
    }
}

void PressPapTxt(const QString& text)
{
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace Fncts
