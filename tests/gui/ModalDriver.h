// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/gui/GuiTestFixture.h"
#include "ui_services/ui/MovableModal.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>

// Runs `act` on the next movable modal window of class Window once it is up and modal (from its
// own event loop, since opening it blocks). A window that `act` leaves open fails the test and is
// closed, so that the test goes on; a window that never comes fails the test after five seconds.
template <typename Window> void WhenModalShows(std::function<void(Window*)> act)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, tries] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) {
            if (++*tries > 1000) {
                poll->stop();
                poll->deleteLater();
                GuiTestFixture::fail(QStringLiteral("the expected window never opened"));
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        act(window);
        if (window->isVisible()) {
            GuiTestFixture::fail(QStringLiteral("the window was left open"));
            window->FermeFentr();
        }
    });
    poll->start();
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
