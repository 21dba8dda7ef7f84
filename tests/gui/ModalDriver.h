// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/gui/GuiTestFixture.h"
#include "ui_services/ui/MovableModal.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <functional>

// Runs `act` on the next movable modal window of class Window once it is up and modal: the
// windows' seam hands it over from the window's own event loop, since opening it blocks. Another
// movable window opening first is let be. A window that `act` leaves open fails the test and is
// closed, so that the test goes on; a window that never comes fails the test after five seconds.
template <typename Window> void WhenModalShows(std::function<void(Window*)> act)
{
    auto* missing = new QTimer(QCoreApplication::instance());
    missing->setSingleShot(true);
    QObject::connect(missing, &QTimer::timeout, missing, [missing] {
        Seams::MovableModalOpened.Set({});
        missing->deleteLater();
        GuiTestFixture::fail(QStringLiteral("the expected window never opened"));
    });
    missing->start(5000);
    QPointer<QTimer> watch(missing);
    Seams::MovableModalOpened.Set([act, watch](MovableModal& opened) {
        auto* window = qobject_cast<Window*>(&opened);
        if (window == nullptr)
            return;
        // Before `act`, which may wait for the next window.
        Seams::MovableModalOpened.Set({});
        if (watch)
            watch->deleteLater();
        act(window);
        if (window->isVisible()) {
            GuiTestFixture::fail(QStringLiteral("the window was left open"));
            window->FermeFentr();
        }
    });
}

// Runs `act` on the next pop-up menu once it is open (QMenu::exec blocks the caller).
inline void WhenMenuShows(std::function<void(QMenu*)> act)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(menu);
    });
    poll->start();
}
