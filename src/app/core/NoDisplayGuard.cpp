// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/NoDisplayGuard.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/WorkerThreads.h"

#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler Previous = nullptr;
QList<HeldMessage> Held;

void Forward(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (Previous != nullptr)
        Previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

// Qt's messages about the windowing system during start-up: "qt.qpa.xcb: could not connect to
// display", then the fatal "no Qt platform plugin could be initialized".
bool AboutThePlatform(const QMessageLogContext& context, const QString& text)
{
    return QString::fromUtf8(context.category ? context.category : "").startsWith(u"qt.qpa") ||
           text.contains(u"platform plugin");
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg && AboutThePlatform(context, text)) {
        // Under a tight address-space limit (ulimit -v) the connection to a display that is there
        // fails for want of memory: that is what the user is told then.
        const QString message =
            WorkerThreads::RoomToOpenWindows()
                ? Fncts::FillTemplate(Localisation::App_SansAffichage(), {NoDisplayGuard::DisplayVariables()})
                : Localisation::Txt_MemoireTropPetite();
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type != QtFatalMsg && AboutThePlatform(context, text)) {
        Held.append({type, QString::fromUtf8(context.category ? context.category : ""), text});
        return;
    }
    Forward(type, context, text);
}

QString Variable(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QString::fromUtf8(name) + (value.isEmpty() ? QStringLiteral(" vide") : u'=' + value);
}

} // namespace

NoDisplayGuard::NoDisplayGuard()
{
    Held.clear();
    Previous = qInstallMessageHandler(OnMessage);
}

NoDisplayGuard::~NoDisplayGuard()
{
    qInstallMessageHandler(Previous);
    for (const HeldMessage& message : std::as_const(Held)) {
        const std::string category = message.category.toStdString();
        const QMessageLogContext context(
            nullptr, 0, nullptr, category.empty() ? "default" : category.c_str());
        Forward(message.type, context, message.text);
    }
    Held.clear();
}

QString NoDisplayGuard::DisplayVariables()
{
    return Variable("DISPLAY") + QStringLiteral(", ") + Variable("WAYLAND_DISPLAY");
}
