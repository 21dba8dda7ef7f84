// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/UpdateCheck.h"

#include "app/core/AppVersion.h"
#include "app/ui/WebAddresses.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/OpenUrl.h"
#include "ui_services/ui/UiHelpers.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace {

// Qt reads ahead at most this much; the rest waits in the socket until the body is taken in.
constexpr qint64 ReadAheadBytes = 64 * 1024;
// Handed to setMaximumRedirectsAllowed in Send. A sixth redirect ends the reply with
// TooManyRedirectsError, which NetworkErrorCause words as a redirect failure.
constexpr int MaxRedirects = 5;

// The server answered, with an HTTP error status: its body is the outcome, whatever the status
// (an error page is then not a version file).
bool ServerAnswered(QNetworkReply* reply)
{
    // Without a status no HTTP answer arrived at all, as when the host is not found or the
    // connection is refused.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const QNetworkReply::NetworkError error = reply->error();
    // The two ranges are Qt's errors for 4xx and 5xx statuses. The status alone would not do: a
    // 404 counts as an answer, but a 200 whose connection is cut during the body carries
    // RemoteHostClosedError and must be reported as a failure.
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// Why a request failed, in French, from the network error Qt gives.
QString NetworkErrorCause(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return Localisation::Txt_Ver_CauseServeurIntrouvable();
    case QNetworkReply::ConnectionRefusedError:
        return Localisation::Txt_Ver_CauseConnexionRefusee();
    case QNetworkReply::RemoteHostClosedError:
        return Localisation::Txt_Ver_CauseConnexionCoupee();
    // The transfer timeout aborts the reply: Qt then calls it cancelled.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return Localisation::Txt_Ver_CauseDelai();
    case QNetworkReply::SslHandshakeFailedError:
        return Localisation::Txt_Ver_CauseSecurite();
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return Localisation::Txt_Ver_CauseReseau();
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return Localisation::Txt_Ver_CauseRedirection();
    default:
        break;
    }
    // Qt numbers the proxy errors in one block, so a range test after the switch covers them
    // without a case for each.
    if (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return Localisation::Txt_Ver_CauseProxy();
    return Localisation::Txt_Ver_CauseAutre();
}

// Applied to the first address in Send and to each redirect target. QUrl lower-cases the scheme
// when it parses, so the comparison with "https" holds for any spelling.
bool IsHttpsWithHost(const QUrl& url)
{
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

// The texts go in by position: their order must stay that of VerMaJTexts.
VerMaJTexts CatalogueTexts()
{
    return {QString::fromLatin1(AppVersionText),
            Localisation::Txt_Ver_a_jour(),
            Localisation::Txt_Ver_Nouv(),
            Localisation::Txt_Ver_MaJ_impo(),
            Localisation::Btn_Ok(),
            Localisation::Btn_Historic(),
            Localisation::Btn_SiteWeb(),
            Localisation::Btn_Fermer()};
}

// Asked afresh at each use, so a seam set after UpdateCheck was built still counts.
UpdateCheckNetwork Network()
{
    return Seams::UpdateNetwork.IsSet() ? Seams::UpdateNetwork() : UpdateCheckNetwork{};
}
} // namespace

UpdateCheck::UpdateCheck(Busy& busy, QObject* parent)
    : QObject(parent), m_busy(busy), URLCnctVerMaJ(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("UpdateCheck"));
    URLCnctVerMaJ->setObjectName(QStringLiteral("URLCnctVerMaJ"));
    m_wholeCheckLimit = new QTimer(this);
    m_wholeCheckLimit->setObjectName(QStringLiteral("TimerVerMaJLimit"));
    m_wholeCheckLimit->setSingleShot(true);
    connect(m_wholeCheckLimit, &QTimer::timeout, this, &UpdateCheck::OnWholeCheckLimit);
}

UpdateCheck::~UpdateCheck()
{
    SetUserWaiting(false);
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        // ForgetReply has to come before abort, which emits finished at once: still connected, it
        // would run OnFinished and queue an evaluation for an object being destroyed.
        ForgetReply();
        reply->abort();
    }
}

QUrl UpdateCheck::VersionFileUrl() const
{
    const QUrl chosen = Network().versionFileUrl;
    return chosen.isEmpty() ? WebAddresses::VersionFile() : chosen;
}

void UpdateCheck::CheckAtStartUp(bool autoCheckUpdt,
                                 const std::optional<QDateTime>& dateDuJour,
                                 const std::optional<QDateTime>& dateDerLaunch)
{
    // If either date is missing the check is not due, and nothing is sent.
    const bool due =
        dateDuJour && dateDerLaunch && VerMaJAutoCheckDue(autoCheckUpdt, *dateDuJour, *dateDerLaunch);
    // Only a check sent from here is quiet; when none is due, the flag stays true for the one the
    // user may ask for later.
    AlertVerAjour = !due;
    if (due)
        Send();
}

void UpdateCheck::Send()
{
    // m_reply, m_body and the time limit serve a single request, so a second one must not start
    // over them.
    if (m_reply)
        return;
    const QUrl url = VersionFileUrl();
    const UpdateCheckNetwork network = Network();
    // A request stopped here leaves no outcome: TexteVerMaJ is untouched and nothing is evaluated.
    if (Seams::UpdateRequest.IsSet() && !Seams::UpdateRequest(url))
        return;
    // A bad address is reported like a network failure, but before m_reply is set, so
    // SendAskedByUser does not start the wait.
    if (!IsHttpsWithHost(url)) {
        URLCnctVerMaJ_Error(QNetworkReply::ProtocolUnknownError, Localisation::Txt_Ver_CauseAdresse());
        return;
    }

    QNetworkRequest request(url);
    // Each redirect is vetted in OnRedirected: https only, never a downgrade.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(network.transferTimeoutMs);
    if (network.tls)
        request.setSslConfiguration(*network.tls);

    m_body.clear();
    // The transfer timeout starts again whenever bytes move: with the default values, a server
    // sending one byte every 9 seconds would never reach its 10 seconds, but this timer still ends
    // the check at 30.
    m_wholeCheckLimit->start(network.wholeCheckLimitMs);
    m_reply = URLCnctVerMaJ->get(request);
    m_reply->setReadBufferSize(ReadAheadBytes);
    connect(m_reply, &QNetworkReply::redirected, this, &UpdateCheck::OnRedirected);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheck::OnDataArrived);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::OnFinished);
}

void UpdateCheck::SendAskedByUser()
{
    // The user waits for an answer: the outcome of an automatic check still under way is theirs
    // too, and is told whatever it is.
    AlertVerAjour = true;
    // AlertVerAjour is set before this call because Send may report a refused address straight
    // away.
    Send();
    // A request refused before it went out has already given its outcome.
    if (m_reply)
        SetUserWaiting(true);
}

void UpdateCheck::SetUserWaiting(bool waiting)
{
    // Both outcome handlers pass false, even after an automatic check; returning here keeps the
    // signal to real changes, one end for each beginning.
    if (waiting == m_userWaiting)
        return;
    m_userWaiting = waiting;
    if (waiting)
        m_busyPointer = m_busy.ShowBusyPointer();
    else
        m_busyPointer.Release();
    emit UserCheckRunningChanged(waiting);
}

void UpdateCheck::OnWholeCheckLimit()
{
    if (m_reply)
        Refuse(QNetworkReply::TimeoutError, Localisation::Txt_Ver_CauseDelai());
}

void UpdateCheck::OnRedirected(const QUrl& target)
{
    if (!m_reply)
        return;
    // Under UserVerifiedRedirectPolicy Qt holds the redirect until redirectAllowed is emitted.
    if (IsHttpsWithHost(target))
        emit m_reply->redirectAllowed();
    else
        Refuse(QNetworkReply::InsecureRedirectError, Localisation::Txt_Ver_CauseRedirection());
}

void UpdateCheck::OnDataArrived()
{
    // A reply stopped by its timeout is already closed.
    if (!m_reply || !m_reply->isOpen())
        return;
    // One byte more than the cap tells a body that is too large without keeping it.
    m_body += m_reply->read(VerMaJMaxBodyBytes + 1 - m_body.size());
    // Each read asks for what is left up to the cap plus one. With a cap of 100 and 90 bytes held
    // it asks for 11: a total of 100 is accepted, 101 is refused.
    if (m_body.size() > VerMaJMaxBodyBytes) {
        Refuse(QNetworkReply::UnknownContentError, Localisation::Txt_Ver_CauseTropGrand());
    }
}

void UpdateCheck::OnFinished()
{
    // Takes in what is still buffered. This may refuse the body as too large, which clears m_reply
    // and has already reported the outcome, hence the null test below.
    OnDataArrived();
    QNetworkReply* reply = m_reply;
    if (reply == nullptr)
        return;
    ForgetReply();
    if (ServerAnswered(reply))
        URLCnctVerMaJ_ContentReceived(reply->request().url(), m_body);
    else
        URLCnctVerMaJ_Error(reply->error(), NetworkErrorCause(reply->error()));
    m_body.clear();
}

// Needs a reply under way: each caller tests m_reply first. The reply is forgotten before the
// abort so that its finished signal does not report a second outcome through OnFinished.
void UpdateCheck::Refuse(int errorNumber, const QString& message)
{
    QNetworkReply* reply = m_reply;
    ForgetReply();
    reply->abort();
    m_body.clear();
    URLCnctVerMaJ_Error(errorNumber, message);
}

void UpdateCheck::ForgetReply()
{
    m_wholeCheckLimit->stop();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    // Deleted later, not now, because this can run inside one of the reply's own signals, and
    // OnFinished still reads the reply afterwards. m_body is left alone for the same caller.
    reply->deleteLater();
}

void UpdateCheck::URLCnctVerMaJ_ContentReceived(const QUrl& url, const QByteArray& content)
{
    SetUserWaiting(false);
    // Replaces any outcome not yet evaluated. Bytes that are not valid UTF-8 become replacement
    // characters.
    TexteVerMaJ = url.toString() + Fncts::LineEnd + QString::fromUtf8(content);
    EvaluateWhenFree();
}

void UpdateCheck::URLCnctVerMaJ_Error(int errorNumber, const QString& message)
{
    SetUserWaiting(false);
    TexteVerMaJ = VerMaJErrorOutcome(errorNumber, message);
    EvaluateWhenFree();
}

void UpdateCheck::EvaluateWhenFree()
{
    // When an evaluation is already queued it will read the newest TexteVerMaJ, so a second is not
    // needed.
    if (std::exchange(m_evaluationWaiting, true))
        return;
    m_busy.WhenFree(this, [this] {
        // Cleared before the evaluation, so that an outcome arriving while its dialog is open can
        // queue another.
        m_evaluationWaiting = false;
        VrfVerMaJ(CatalogueTexts());
    });
}

bool UpdateCheck::VrfVerMaJ(const VerMaJTexts& texts)
{
    if (!m_busy.CommandsFree())
        return true;
    if (TexteVerMaJ.isEmpty())
        return false;
    // Taken now: an outcome that comes in while the dialog is up waits for its own turn.
    const QString outcome = std::exchange(TexteVerMaJ, QString());
    const VerMaJDecision decision =
        VrfVerMaJEvaluate(outcome, AlertVerAjour, texts, VerMaJHistoryPage(VersionFileUrl().toString()));
    // The evaluation above has used the flag; later checks are told in full unless CheckAtStartUp
    // makes one quiet again.
    AlertVerAjour = true;
    if (decision.beep)
        Fncts::BeepNbT(1);
    if (const std::optional<VerMaJDialog>& dialog = decision.dialog) {
        const qint16 answer = Fncts::MyDialogBox(dialog->message,
                                                 dialog->explanation,
                                                 dialog->actionCaption,
                                                 dialog->cancelCaption,
                                                 dialog->alternateCaption,
                                                 dialog->icon);
        // Each button has its own address, and any other answer gives none.
        const QString page = answer == Fncts::BtnAction      ? dialog->actionUrl
                             : answer == Fncts::BtnCancel    ? dialog->cancelUrl
                             : answer == Fncts::BtnAlternate ? dialog->alternateUrl
                                                             : QString();
        // An empty address means that the button only closes the dialog. StrictMode rejects a
        // malformed address instead of repairing it.
        if (!page.isEmpty())
            Fncts::OpenUrl(QUrl(page, QUrl::StrictMode));
    }
    return false;
}
