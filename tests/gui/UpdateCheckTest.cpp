// SPDX-License-Identifier: GPL-3.0-or-later
// The update check against a real HTTPS server on 127.0.0.1: the menu command, the automatic check
// at start-up, and the outcome held back while the user interface is busy. No outside network.
#include "LocalHttpsServer.h"
#include "WinMainHarness.h"

#include "app/core/VerMaJ.h"
#include "app/ui/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/UpdateCheck.h"
#include "main_window/ui/WinMain.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "support/gui/GuiTestFixture.h"
#include "ui_services/ui/MyDialogBox.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString VersionPath = QStringLiteral("/prg/Marvolentix_V.txt");
const QString Download = QStringLiteral("https://download.example/Marvolentix.html");

QByteArray VersionFile(const char* version, const char* notes = "-- Corrections")
{
    return "Release Notes Marvolentix\r\n" + Download.toLatin1() + "\r\n" + version + "\r\n" + notes + "\r\n";
}

LocalHttpsServer::Reply Answer(int status, const QByteArray& body)
{
    LocalHttpsServer::Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

LocalHttpsServer::Reply Ok(const QByteArray& body)
{
    return Answer(200, body);
}

LocalHttpsServer::Reply WithoutLength(const QByteArray& body)
{
    LocalHttpsServer::Reply reply = Ok(body);
    reply.announceLength = false;
    return reply;
}

// Kept back until LocalHttpsServer::release(), or forever.
LocalHttpsServer::Reply Held(LocalHttpsServer::Reply reply)
{
    reply.held = true;
    return reply;
}
LocalHttpsServer::Reply Held(const QByteArray& body)
{
    return Held(Ok(body));
}

// The explanation of a failed check: its cause in French and the error's number.
QString Cause(const QString& cause, QNetworkReply::NetworkError error)
{
    return Fncts::FillTemplate(Localisation::Txt_Ver_Cause(), {cause, QString::number(int{error})});
}

LocalHttpsServer::Reply RedirectTo(const QUrl& target)
{
    LocalHttpsServer::Reply reply = Answer(302, {});
    reply.location = target.toEncoded();
    return reply;
}

// What the server answers in one case.
using ServerSetUp = std::function<void(LocalHttpsServer&)>;

} // namespace

Q_DECLARE_METATYPE(ServerSetUp)
Q_DECLARE_METATYPE(LocalHttpsServer::Reply)

class UpdateCheckTest : public QObject {
    Q_OBJECT

    std::optional<TestCertificates> m_certificates;
    std::unique_ptr<GuiTestFixture> m_fixture;
    std::unique_ptr<LocalHttpsServer> m_server;
    std::unique_ptr<App> m_app;

    // Starts the server (signed by the trusted authority, or by the stranger one) and points the
    // program at it, trusting only the test authority.
    void serve(bool stranger, const ServerSetUp& setUp)
    {
        m_server =
            std::make_unique<LocalHttpsServer>(stranger ? m_certificates->stranger : m_certificates->trusted);
        QVERIFY(m_server->listen());
        setUp(*m_server);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({m_certificates->ca});
        UpdateCheckNetwork network;
        network.versionFileUrl = m_server->url(VersionPath);
        network.tls = tls;
        Seams::UpdateNetwork.Set([network] { return network; });
        m_fixture->allowUpdateRequests(true);
    }

    // Changes one thing of how the check reaches the local server.
    static void changeNetwork(const std::function<void(UpdateCheckNetwork&)>& change)
    {
        UpdateCheckNetwork network = Seams::UpdateNetwork();
        change(network);
        Seams::UpdateNetwork.Set([network] { return network; });
    }

    QString historyPage() const { return VerMaJHistoryPage(m_server->url(VersionPath).toString()); }

    // The settings file of a later run: the automatic check allowed or not, last launch at `last`.
    void writeSettings(bool autoCheck, const QDateTime& last)
    {
        QFile file(m_fixture->settingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray text =
            "Date Launch :@: " + last.toString(u"yyyy-MM-dd HH:mm:ss").toLatin1() +
            "\r\nDeja Envoye Don 03 :@: True\r\nAuto Check Update :@: " + (autoCheck ? "True" : "False") +
            "\r\n";
        QVERIFY(file.write(text) == text.size());
    }

    void openProgram()
    {
        m_app = std::make_unique<App>();
        OpenAndWait(*m_app);
        QVERIFY(m_app->MainWindow()->isVisible());
    }

    UpdateCheck& check() { return m_app->UpdateChecker(); }

    void chooseMenuCommand()
    {
        QVERIFY(TheMenuBar() != nullptr);
        MenuItem("AppleVMaJ")->trigger();
    }

    // An automatic check has been evaluated once AlertVerAjour is back to true.
    void waitForAutomaticEvaluation()
    {
        QTRY_VERIFY_WITH_TIMEOUT(check().AlertVerAjour, 15000);
        QVERIFY(check().TexteVerMaJ.isEmpty());
    }

  private slots:
    void initTestCase()
    {
        QString error;
        m_certificates = TestCertificates::Make(&error);
        QVERIFY2(m_certificates.has_value(), qPrintable(error));
    }
    void init() { m_fixture = std::make_unique<GuiTestFixture>(); }
    void cleanup()
    {
        m_app.reset();
        m_server.reset();
        m_fixture.reset();
    }

    void userCheckReportsEveryOutcome_data();
    void userCheckReportsEveryOutcome();
    void automaticCheckSpeaksOnlyOfAnotherVersion_data();
    void automaticCheckSpeaksOnlyOfAnotherVersion();
    void startUpSendsOnlyOnANewDayWhenAllowed_data();
    void startUpSendsOnlyOnANewDayWhenAllowed();
    void automaticCheckNotTwiceOnTheSameDay();
    void answerWaitsForTheRunningDecomposition();
    void userCheckDuringTheAutomaticOneGetsItsAnswer_data();
    void userCheckDuringTheAutomaticOneGetsItsAnswer();
    void wholeCheckHasATimeLimit();
    void userCheckShowsItIsUnderWay();
};

void UpdateCheckTest::userCheckReportsEveryOutcome_data()
{
    QTest::addColumn<bool>("stranger");
    QTest::addColumn<ServerSetUp>("setUp");
    QTest::addColumn<qint16>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation"); // a trailing "…" compares only the start
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<qint16>("icon");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("opened"); // "history", "download" or empty
    QTest::addColumn<int>("requests");

    const QString upToDate = Localisation::Txt_Ver_a_jour();
    const QString newUpdate = Localisation::Txt_Ver_Nouv();
    const QString impossible = Localisation::Txt_Ver_MaJ_impo();
    const QStringList okHistory{Localisation::Btn_Ok(), Localisation::Btn_Historic()};
    const QStringList webCloseHistory{
        Localisation::Btn_SiteWeb(), Localisation::Btn_Fermer(), Localisation::Btn_Historic()};
    const QStringList ok{Localisation::Btn_Ok()};
    const auto answering = [](LocalHttpsServer::Reply reply) {
        return ServerSetUp([reply](LocalHttpsServer& s) { s.answer(VersionPath, reply); });
    };
    const QByteArray oversized(2 * VerMaJMaxBodyBytes, 'x');

    // clang-format off
    QTest::newRow("current version, history by the cancel button")
        << false << answering(Ok(VersionFile("v.1.5.2"))) << Fncts::BtnCancel << upToDate << "v.1.5.2" << okHistory
        << qint16(0) << 0 << "history" << 1;
    QTest::newRow("current version in capitals, Ok")
        << false << answering(Ok(VersionFile("V.1.5.2"))) << Fncts::BtnAction << upToDate << "V.1.5.2" << okHistory
        << qint16(0) << 0 << "" << 1;
    QTest::newRow("1.5.10 announced, web site opens the download page")
        << false << answering(Ok(VersionFile("v.1.5.10"))) << Fncts::BtnAction << newUpdate
        << "v.1.5.10\n• Corrections" << webCloseHistory << qint16(0) << 0 << "download" << 1;
    QTest::newRow("1.5.10 announced, history page")
        << false << answering(Ok(VersionFile("v.1.5.10"))) << Fncts::BtnAlternate << newUpdate
        << "v.1.5.10\n• Corrections" << webCloseHistory << qint16(0) << 0 << "history" << 1;
    // clang-format on
    // The versions are compared as numbers: an older one is no update.
    // clang-format off
    QTest::newRow("1.5.1 announced: up to date")
        << false << answering(Ok(VersionFile("v.1.5.1"))) << Fncts::BtnAction << upToDate << "v.1.5.1" << okHistory
        << qint16(0) << 0 << "" << 1;
    QTest::newRow("1.0.0 announced: up to date")
        << false << answering(Ok(VersionFile("v.1.0.0"))) << Fncts::BtnAction << upToDate << "v.1.0.0" << okHistory
        << qint16(0) << 0 << "" << 1;
    QTest::newRow("1.5.2.0 announced: the same version")
        << false << answering(Ok(VersionFile("v.1.5.2.0"))) << Fncts::BtnAction << upToDate << "v.1.5.2.0"
        << okHistory << qint16(0) << 0 << "" << 1;
    QTest::newRow("not a version after v.")
        << false << answering(Ok(VersionFile("v.suivante"))) << Fncts::BtnAction << impossible << "" << ok
        << qint16(1) << 1 << "" << 1;
    // clang-format on
    // Reads as localhost, opens evil.example: refused like the other unsafe addresses.
    // clang-format off
    QTest::newRow("download address with user information")
        << false << answering(Ok("Release Notes\nhttps://localhost:8443@evil.example/dl\nv.1.6.0\n-- Un\n"))
        << Fncts::BtnAction << impossible << "" << ok << qint16(1) << 1 << "" << 1;
    QTest::newRow("bullets, older versions left out, closed")
        << false << answering(Ok(VersionFile("v.1.6.0", "-- Un -- Deux\r\nOlder versions\r\n-- ancien")))
        << Fncts::BtnCancel << newUpdate << "v.1.6.0\n• Un\n• Deux" << webCloseHistory << qint16(0) << 0 << ""
        << 1;
    QTest::newRow("markup in the notes stays text")
        << false << answering(Ok(VersionFile("v.1.6.0", "<b>gras</b> <a href='https://x.example/'>lien</a>")))
        << Fncts::BtnCancel << newUpdate << "v.1.6.0\n<b>gras</b> <a href='https://x.example/'>lien</a>"
        << webCloseHistory << qint16(0) << 0 << "" << 1;
    QTest::newRow("HTML error page with status 404")
        << false << answering(Answer(404, "<!DOCTYPE html>\n<html><body><h1>Not Found</h1></body></html>\n"))
        << Fncts::BtnAction << impossible << "" << ok << qint16(1) << 1 << "" << 1;
    QTest::newRow("plain-HTTP download address")
        << false << answering(Ok("Release Notes\nhttp://download.example/Marvolentix.html\nv.1.6.0\n-- Un\n"))
        << Fncts::BtnAction << impossible << "" << ok << qint16(1) << 1 << "" << 1;
    QTest::newRow("certificate from an authority not trusted")
        << true << answering(Ok(VersionFile("v.1.5.1"))) << Fncts::BtnAction << impossible
        << Cause(Localisation::Txt_Ver_CauseSecurite(), QNetworkReply::SslHandshakeFailedError) << ok << qint16(1) << 1
        << "" << 0;
    QTest::newRow("server that never answers")
        << false << answering(Held(VersionFile("v.1.5.1"))) << Fncts::BtnAction << impossible
        << Cause(Localisation::Txt_Ver_CauseDelai(), QNetworkReply::OperationCanceledError) << ok << qint16(1) << 1
        << "" << 1;
    QTest::newRow("body beyond the cap, length announced")
        << false << answering(Ok(oversized)) << Fncts::BtnAction << impossible
        << Cause(Localisation::Txt_Ver_CauseTropGrand(), QNetworkReply::UnknownContentError)
        << ok << qint16(1) << 1 << "" << 1;
    QTest::newRow("body beyond the cap, length not announced")
        << false << answering(WithoutLength(oversized)) << Fncts::BtnAction << impossible
        << Cause(Localisation::Txt_Ver_CauseTropGrand(), QNetworkReply::UnknownContentError)
        << ok << qint16(1) << 1 << "" << 1;
    QTest::newRow("redirect to plain HTTP refused")
        << false << ServerSetUp([](LocalHttpsServer& s) {
               QUrl target = s.url(QStringLiteral("/prg/moved.txt"));
               // clang-format on
               target.setScheme(QStringLiteral("http"));
               s.answer(VersionPath, RedirectTo(target));
               s.answer(QStringLiteral("/prg/moved.txt"), Ok(VersionFile("v.1.5.1")));
           })
        << Fncts::BtnAction << impossible
        << Cause(Localisation::Txt_Ver_CauseRedirection(), QNetworkReply::InsecureRedirectError) << ok
        << qint16(1) << 1 << "" << 1;
    // clang-format off
    QTest::newRow("redirect to HTTPS followed")
        << false << ServerSetUp([](LocalHttpsServer& s) {
               s.answer(VersionPath, RedirectTo(s.url(QStringLiteral("/prg/moved.txt"))));
        // clang-format on
        s.answer(QStringLiteral("/prg/moved.txt"), Ok(VersionFile("v.1.5.2")));
    }) << Fncts::BtnAction << upToDate << "v.1.5.2"
                                                << okHistory << qint16(0) << 0 << "" << 2;
}

void UpdateCheckTest::userCheckReportsEveryOutcome()
{
    QFETCH(bool, stranger);
    QFETCH(ServerSetUp, setUp);
    QFETCH(qint16, answer);
    QFETCH(QString, message);
    QFETCH(QString, explanation);
    QFETCH(QStringList, buttons);
    QFETCH(qint16, icon);
    QFETCH(int, beeps);
    QFETCH(QString, opened);
    QFETCH(int, requests);

    serve(stranger, setUp);
    changeNetwork([](UpdateCheckNetwork& network) { network.transferTimeoutMs = 500; });
    openProgram();
    QVERIFY(m_fixture->updateRequests().isEmpty());

    MyDialogBoxSeam::enqueueAnswer(answer);
    chooseMenuCommand();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->dialogs().size(), 1, 15000);
    const ShownDialog& shown = m_fixture->dialogs()[0];
    QCOMPARE(shown.message, message);
    if (explanation.endsWith(u'…'))
        QVERIFY2(shown.explanation.startsWith(explanation.chopped(1)), qPrintable(shown.explanation));
    else
        QCOMPARE(shown.explanation, explanation);
    QCOMPARE(shown.buttons(), buttons);
    QCOMPARE(shown.icon, icon);
    QVERIFY(!shown.hadParent);
    QCOMPARE(m_fixture->beeps(), beeps);
    QList<QUrl> pages;
    if (opened == u"history")
        pages.append(QUrl(historyPage()));
    else if (opened == u"download")
        pages.append(QUrl(Download));
    QCOMPARE(m_fixture->openedUrls(), pages);
    QCOMPARE(m_fixture->updateRequests(), QList<QUrl>{m_server->url(VersionPath)});
    QCOMPARE(m_server->requests().size(), requests);
    // Evaluated: the outcome is gone and the commands are back.
    QVERIFY(check().TexteVerMaJ.isEmpty());
    QVERIFY(GuiTestFixture::busy().CommandsFree());
    QVERIFY(MenuItem("AppleVMaJ")->isEnabled());
}

void UpdateCheckTest::automaticCheckSpeaksOnlyOfAnotherVersion_data()
{
    QTest::addColumn<bool>("stranger");
    QTest::addColumn<LocalHttpsServer::Reply>("reply");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QString>("userCheckMessage"); // what a user check says next

    // clang-format off
    QTest::newRow("current version: silent")
        << false << Ok(VersionFile("v.1.5.2")) << false << Localisation::Txt_Ver_a_jour();
    QTest::newRow("1.5.10 announced: beep and dialog")
        << false << Ok(VersionFile("v.1.5.10")) << true << Localisation::Txt_Ver_Nouv();
    QTest::newRow("older 1.0.0 announced: silent")
        << false << Ok(VersionFile("v.1.0.0")) << false << Localisation::Txt_Ver_a_jour();
    QTest::newRow("HTML error page: silent")
        << false << Answer(404, "<html><body>Not Found</body></html>") << false
        << Localisation::Txt_Ver_MaJ_impo();
    QTest::newRow("authority not trusted: silent")
        << true << Ok(VersionFile("v.1.5.1")) << false << Localisation::Txt_Ver_MaJ_impo();
    // clang-format on
}

void UpdateCheckTest::automaticCheckSpeaksOnlyOfAnotherVersion()
{
    QFETCH(bool, stranger);
    QFETCH(LocalHttpsServer::Reply, reply);
    QFETCH(bool, announced);
    QFETCH(QString, userCheckMessage);

    serve(stranger, [reply](LocalHttpsServer& s) { s.answer(VersionPath, reply); });
    writeSettings(true, QDateTime::currentDateTime().addSecs(-86400));
    if (announced)
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel);
    openProgram();
    QCOMPARE(m_fixture->updateRequests().size(), 1);
    QVERIFY(!check().AlertVerAjour);
    waitForAutomaticEvaluation();
    if (announced) {
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message, Localisation::Txt_Ver_Nouv());
        QCOMPARE(m_fixture->dialogs()[0].explanation, QStringLiteral("v.1.5.10\n• Corrections"));
        QCOMPARE(m_fixture->beeps(), 1);
    } else {
        QVERIFY(m_fixture->dialogs().isEmpty());
        QCOMPARE(m_fixture->beeps(), 0);
    }
    QVERIFY(m_fixture->openedUrls().isEmpty());

    // Every later check of the run is the user's: now every outcome is reported.
    const qsizetype before = m_fixture->dialogs().size();
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
    chooseMenuCommand();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->dialogs().size(), before + 1, 15000);
    QCOMPARE(m_fixture->dialogs().last().message, userCheckMessage);
}

void UpdateCheckTest::startUpSendsOnlyOnANewDayWhenAllowed_data()
{
    QTest::addColumn<bool>("autoCheck");
    QTest::addColumn<qint64>("secondsSinceLastLaunch");
    QTest::addColumn<bool>("sent");

    // clang-format off
    QTest::newRow("allowed, last launch the day before") << true << qint64{86400} << true;
    QTest::newRow("allowed, last launch a week before") << true << qint64{7 * 86400} << true;
    QTest::newRow("allowed, last launch this very moment") << true << qint64{0} << false;
    QTest::newRow("not allowed, last launch the day before") << false << qint64{86400} << false;
    // clang-format on
}

void UpdateCheckTest::startUpSendsOnlyOnANewDayWhenAllowed()
{
    QFETCH(bool, autoCheck);
    QFETCH(qint64, secondsSinceLastLaunch);
    QFETCH(bool, sent);

    // Requests are recorded and held back: this is about whether one is sent at all.
    writeSettings(autoCheck, QDateTime::currentDateTime().addSecs(-secondsSinceLastLaunch));
    openProgram();
    QCOMPARE(m_fixture->updateRequests().size(), sent ? 1 : 0);
    QCOMPARE(check().AlertVerAjour, !sent);
}

void UpdateCheckTest::automaticCheckNotTwiceOnTheSameDay()
{
    serve(false, [](LocalHttpsServer& s) { s.answer(VersionPath, Ok(VersionFile("v.1.5.2"))); });
    writeSettings(true, QDateTime::currentDateTime().addSecs(-86400));
    openProgram();
    waitForAutomaticEvaluation();
    QCOMPARE(m_server->requests().size(), 1);
    m_app.reset(); // the quit records this launch

    openProgram();
    QCOMPARE(m_fixture->updateRequests().size(), 1);
    QVERIFY(check().AlertVerAjour);
    QCOMPARE(m_server->requests().size(), 1);
}

void UpdateCheckTest::answerWaitsForTheRunningDecomposition()
{
    serve(false, [](LocalHttpsServer& s) { s.answer(VersionPath, Held(VersionFile("v.1.5.10"))); });
    openProgram();
    auto* win = static_cast<WinMain*>(m_app->MainWindow());
    const WinMainControls ui(win);
    chooseMenuCommand();
    QTRY_COMPARE(m_server->requests().size(), 1);

    // A decomposition starts and is held running; then the answer comes in.
    std::atomic<bool> release{false};
    HoldDecompJobs(release);
    ui.EditFieldNbre->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(ui.EditFieldNbre, QStringLiteral("5"));
    QTRY_VERIFY(!ui.TimerTempo->isActive() && !win->Jobs().CalculEnCours());
    win->PushButtDecomposer_Pressed();
    QTRY_COMPARE(ui.TxtAreaDecomp1er->toPlainText(), QStringLiteral("…"));
    QVERIFY(!GuiTestFixture::busy().CommandsFree());
    m_server->release();
    QTRY_VERIFY(!check().TexteVerMaJ.isEmpty());
    // Not shown over the computation: it waits for the commands to be free, nothing polling.
    QCoreApplication::processEvents();
    QVERIFY(m_fixture->dialogs().isEmpty());
    QVERIFY(!check().TexteVerMaJ.isEmpty());

    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel, [&] {
        // The computation was over before the dialog came.
        QVERIFY(!win->Jobs().CalculEnCours());
        QVERIFY(ui.TxtAreaDecomp1er->toPlainText() != QStringLiteral("…"));
    });
    release = true;
    QTRY_COMPARE(m_fixture->dialogs().size(), 1);
    Seams::BeforeDecompositionJob.Set({});
    QCOMPARE(m_fixture->dialogs()[0].message, Localisation::Txt_Ver_Nouv());
    QVERIFY(check().TexteVerMaJ.isEmpty());
    QVERIFY(GuiTestFixture::busy().CommandsFree());
}

// The user asks while the automatic check still waits for its answer: that answer is the user's
// too, told whatever it is (up to date, or the check impossible), never silently dropped.
void UpdateCheckTest::userCheckDuringTheAutomaticOneGetsItsAnswer_data()
{
    QTest::addColumn<ServerSetUp>("setUp");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation");
    // clang-format off
    QTest::newRow("up to date")
        << ServerSetUp([](LocalHttpsServer& s) { s.answer(VersionPath, Held(VersionFile("v.1.5.2"))); })
        << Localisation::Txt_Ver_a_jour() << "v.1.5.2";
    QTest::newRow("error page")
        << ServerSetUp([](LocalHttpsServer& s) { s.answer(VersionPath, Held(Answer(404, "<html></html>\n")));
           })
        << Localisation::Txt_Ver_MaJ_impo() << "";
    // clang-format on
}

void UpdateCheckTest::userCheckDuringTheAutomaticOneGetsItsAnswer()
{
    QFETCH(ServerSetUp, setUp);
    QFETCH(QString, message);
    QFETCH(QString, explanation);
    serve(false, setUp);
    writeSettings(true, QDateTime::currentDateTime().addSecs(-86400));
    openProgram();
    QTRY_COMPARE(m_server->requests().size(), 1);
    QVERIFY(!check().AlertVerAjour);
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
    chooseMenuCommand();
    QVERIFY(check().UserCheckRunning());
    m_server->release();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->dialogs().size(), 1, 15000);
    // One request answered for both.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_fixture->dialogs()[0].message, message);
    QCOMPARE(m_fixture->dialogs()[0].explanation, explanation);
    QVERIFY(check().AlertVerAjour);
    QVERIFY(check().TexteVerMaJ.isEmpty());
}

// A server that sends its answer a byte at a time never trips the transfer timeout: the whole
// check's own limit ends it.
void UpdateCheckTest::wholeCheckHasATimeLimit()
{
    serve(false, [](LocalHttpsServer& s) {
        LocalHttpsServer::Reply reply = Ok(VersionFile("v.1.6.0", "-- Une longue liste de corrections"));
        reply.trickleMs = 100;
        s.answer(VersionPath, reply);
    });
    changeNetwork([](UpdateCheckNetwork& network) { network.wholeCheckLimitMs = 1500; });
    openProgram();
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
    chooseMenuCommand();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->dialogs().size(), 1, 15000);
    QCOMPARE(m_fixture->dialogs()[0].message, Localisation::Txt_Ver_MaJ_impo());
    QCOMPARE(m_fixture->dialogs()[0].explanation,
             Cause(Localisation::Txt_Ver_CauseDelai(), QNetworkReply::TimeoutError));
    QVERIFY(MenuItem("AppleVMaJ")->isEnabled());
}

// While the check the user asked for waits for its answer, the pointer is busy and the menu item
// rests: a second request cannot go unnoticed.
void UpdateCheckTest::userCheckShowsItIsUnderWay()
{
    serve(false, [](LocalHttpsServer& s) { s.answer(VersionPath, Held(VersionFile("v.1.5.2"))); });
    openProgram();
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    chooseMenuCommand();
    QTRY_COMPARE(m_server->requests().size(), 1);
    QVERIFY(check().UserCheckRunning());
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QAction* item = MenuItem("AppleVMaJ");
    QVERIFY(!item->isEnabled());
    // Opening the menu leaves it so.
    TheMenuBar()->Event_MenuBarSelected();
    QVERIFY(!item->isEnabled());
    item->trigger();

    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [] {
        // The answer is in: no busy pointer while the result shows (the dialog's own arrow).
        const QCursor* pointer = QGuiApplication::overrideCursor();
        QVERIFY(pointer == nullptr || pointer->shape() != Qt::BusyCursor);
    });
    m_server->release();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->dialogs().size(), 1, 15000);
    QCOMPARE(m_fixture->dialogs()[0].message, Localisation::Txt_Ver_a_jour());
    QCOMPARE(m_server->requests().size(), 1);
    QVERIFY(!check().UserCheckRunning());
    QVERIFY(item->isEnabled());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(UpdateCheckTest)
#include "UpdateCheckTest.moc"
