// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/VerMaJ.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/Seam.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// How the update check reaches the network: the build's address, the system's certificate
// authorities and the program's time limits, unless a test answers otherwise.
struct UpdateCheckNetwork {
    // Where the version file is fetched; empty: the build's address.
    QUrl versionFileUrl;
    // TLS settings of the request (the certificate authorities trusted); none: the system's.
    std::optional<QSslConfiguration> tls;
    // The transfer timeout in milliseconds (no byte for that long).
    int transferTimeoutMs = 10000;
    // The whole check's time limit in milliseconds, from the request to the last byte.
    int wholeCheckLimitMs = 30000;
};
class QNetworkReply;
class QTimer;

// The update check: fetches the version file over HTTPS and, once the user interface is free,
// tells the user what it announces.
//
// The request (URLCnctVerMaJ, a GET with the system's certificate validation and a 10-second
// transfer timeout) runs asynchronously; its completion, on the UI thread, only stores the outcome
// in TexteVerMaJ and hands its evaluation (VrfVerMaJ) to Busy::WhenFree, which runs it once the
// program's commands are free, so that no result is shown over a running computation or a modal
// window.
//
// The whole check has a time limit (UpdateCheckNetwork::wholeCheckLimitMs, 30 s from the request, however the
// answer trickles in); past it the request fails. A check the user asked for shows that it is under
// way (the busy pointer, and UserCheckRunning for the menu item) until its answer arrives.
//
// The network is untrusted: a body beyond VerMaJMaxBodyBytes is refused without being held whole,
// a redirect is followed only to an https address with a host, and the release notes are shown as
// plain text (MyDialogBox).
class UpdateCheck : public QObject {
    Q_OBJECT

  public:
    explicit UpdateCheck(Busy& busy, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Opening step of the main window: decides AlertVerAjour for this run and sends the request
    // when the automatic check is allowed and this launch is the first of a new UTC day.
    void CheckAtStartUp(bool autoCheckUpdt,
                        const std::optional<QDateTime>& dateDuJour,
                        const std::optional<QDateTime>& dateDerLaunch);

    // Sends the request for the version file. While an earlier request is still under way, that
    // one answers for both.
    void Send();
    // The menu command: sends the request and shows that the user waits for its answer. While a
    // request is already under way (the automatic check), that one answers, as a check the user
    // asked for: every outcome is told (the user still sees the wait).
    void SendAskedByUser();
    // A check the user asked for waits for its answer.
    bool UserCheckRunning() const { return m_userWaiting; }

    // The outcome waiting to be evaluated: the requested URL, LF and the body, or an error text
    // without line breaks; empty when none waits.
    QString TexteVerMaJ;
    // The check running was asked for by the user (every outcome is reported); false only for the
    // automatic check at start-up, until its outcome has been evaluated or the user asks too.
    bool AlertVerAjour = true;

    // Evaluates TexteVerMaJ and shows what it calls for. Returns true when the user interface is
    // busy (nothing done: try again later), false once evaluated (TexteVerMaJ is then empty).
    bool VrfVerMaJ(const VerMaJTexts& texts);

    // The version file's address (a setting of the build, see WebAddresses).
    QUrl VersionFileUrl() const;

  signals:
    // A check asked for by the user begins or ends waiting for its answer.
    void UserCheckRunningChanged(bool running);

  private:
    void SetUserWaiting(bool waiting);
    void OnWholeCheckLimit();
    void URLCnctVerMaJ_ContentReceived(const QUrl& url, const QByteArray& content);
    void URLCnctVerMaJ_Error(int errorNumber, const QString& message);
    // VrfVerMaJ once the commands are free; one evaluation waits at a time, of the latest outcome.
    void EvaluateWhenFree();

    void OnRedirected(const QUrl& target);
    void OnDataArrived();
    void OnFinished();
    // Stops the reply under way and reports `message` as the request's failure.
    void Refuse(int errorNumber, const QString& message);
    void ForgetReply();

    Busy& m_busy;
    QNetworkAccessManager* URLCnctVerMaJ = nullptr;
    QTimer* m_wholeCheckLimit = nullptr;
    bool m_evaluationWaiting = false;
    bool m_userWaiting = false;
    Busy::Pointer m_busyPointer;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
};

namespace Seams {
// Answers how the update check reaches the network (UpdateCheckNetwork) in place of the program's
// own settings.
inline Seam<UpdateCheckNetwork()> UpdateNetwork;
// Told the address of every update request before it goes out; returning false sends nothing.
inline Seam<bool(const QUrl& url)> UpdateRequest;
} // namespace Seams
