// SPDX-License-Identifier: GPL-3.0-or-later
// The owner of "the program is busy" on its own: its holds, its announcements and its runner,
// with the message dialog as the program shows it (scripted).
#include "ui_services/ui/Busy.h"
#include "support/gui/GuiTestFixture.h"
#include "ui_services/ui/MyDialogBox.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Lets the posted events run (the thread's end, a queued delivery) without waiting for anything.
void RunPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QList<bool> Announced(const QSignalSpy& spy)
{
    QList<bool> values;
    for (const QList<QVariant>& call : spy)
        values.append(call.at(0).toBool());
    return values;
}

} // namespace

class BusyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;
    Busy& busy() { return GuiTestFixture::busy(); }

    // Starts a job whose work waits for `release`; `delivered` counts its result's deliveries.
    void runHeldJob(std::atomic<bool>& release, int& delivered, QObject* context)
    {
        QVERIFY(busy().Run(
            context,
            [&release] {
                while (!release)
                    QThread::msleep(1);
            },
            [&delivered] { ++delivered; }));
    }

    // Shows `depth` dialogs one inside the other; the innermost lets the work end and waits for
    // the thread's end to reach the UI thread. Each dialog, once the ones inside it have closed,
    // notes whether the result was delivered meanwhile.
    void nestedDialogs(int depth, std::atomic<bool>& release, const int& delivered, QList<int>& seen)
    {
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [&, depth] {
            if (depth > 1) {
                nestedDialogs(depth - 1, release, delivered, seen);
            } else {
                release = true;
                QTRY_VERIFY(!busy().WorkRunning());
            }
            RunPostedEvents();
            seen.append(delivered);
        });
        Fncts::MyDialogBox(QStringLiteral("Dialogue %1").arg(depth), {}, QStringLiteral("Ok"), {}, {}, 0);
    }

  private slots:
    void init() { m_fixture = std::make_unique<GuiTestFixture>(); }
    void cleanup()
    {
        busy().DropJob();
        m_fixture.reset();
    }

    void resultWaitsForTheLastDialog_data()
    {
        QTest::addColumn<int>("depth");
        // clang-format off
        QTest::newRow("one dialog") << 1;
        QTest::newRow("two nested dialogs") << 2;
        QTest::newRow("three nested dialogs") << 3;
        // clang-format on
    }
    void resultWaitsForTheLastDialog()
    {
        QFETCH(int, depth);
        busy().OpeningDone();
        std::atomic<bool> release{false};
        int delivered = 0;
        QObject context;
        runHeldJob(release, delivered, &context);
        QList<int> seen;
        nestedDialogs(depth, release, delivered, seen);
        // Not one dialog saw the result arrive, the outermost included.
        QCOMPARE(seen, QList<int>(depth, 0));
        // It comes from the event loop, once the code that closed the dialog has gone on.
        QCOMPARE(delivered, 0);
        QVERIFY(busy().JobUnderWay());
        QTRY_COMPARE(delivered, 1);
        QVERIFY(!busy().JobUnderWay());
        QVERIFY(busy().CommandsFree());
        RunPostedEvents();
        QCOMPARE(delivered, 1);
    }

    void resultWithoutDialogComesOnceTheWorkEnds()
    {
        std::atomic<bool> release{false};
        int delivered = 0;
        QObject context;
        runHeldJob(release, delivered, &context);
        // One job at a time.
        QVERIFY(!busy().Run(
            &context, [] {}, [] {}));
        RunPostedEvents();
        QCOMPARE(delivered, 0);
        release = true;
        QTRY_COMPARE(delivered, 1);
    }

    // The commands: held by the job (announced), held quietly by a dialog over it, and given
    // back (announced) only once the job's result is delivered after the dialog.
    void commandsHeldAndAnnouncedAcrossAJobAndADialog()
    {
        QSignalSpy announced(&busy(), &Busy::CommandsEnabled);
        QVERIFY(!busy().CommandsFree());
        busy().OpeningDone();
        QCOMPARE(Announced(announced), QList<bool>({true}));
        QVERIFY(busy().HandlersLive());

        std::atomic<bool> release{false};
        int delivered = 0;
        bool freeInDialog = true;
        bool freeAfterDialog = true;
        QObject context;
        runHeldJob(release, delivered, &context);
        QCOMPARE(Announced(announced), QList<bool>({true, false}));
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [&] {
            freeInDialog = busy().CommandsFree();
            release = true;
            QTRY_VERIFY(!busy().WorkRunning());
            RunPostedEvents();
        });
        Fncts::MyDialogBox(QStringLiteral("Question"), {}, QStringLiteral("Ok"), {}, {}, 0);
        freeAfterDialog = busy().CommandsFree();
        QVERIFY(!freeInDialog);
        QVERIFY(!freeAfterDialog);
        QCOMPARE(Announced(announced), QList<bool>({true, false}));
        QTRY_COMPARE(delivered, 1);
        QCOMPARE(Announced(announced), QList<bool>({true, false, true}));
        QVERIFY(busy().CommandsFree());
    }

    void holdReleasedOnEveryWayOut_data()
    {
        QTest::addColumn<QString>("way");
        // clang-format off
        QTest::newRow("end of scope") << "scope";
        QTest::newRow("moved into another, then its end") << "moved";
        QTest::newRow("assigned over") << "assigned";
        QTest::newRow("released by hand, then its end") << "released";
        QTest::newRow("an exception through the scope") << "exception";
        // clang-format on
    }
    void holdReleasedOnEveryWayOut()
    {
        QFETCH(QString, way);
        busy().OpeningDone();
        QSignalSpy announced(&busy(), &Busy::CommandsEnabled);
        bool heldInside = false;
        try {
            Busy::Hold hold = busy().HoldCommands(Busy::HoldKind::Job);
            heldInside = !busy().CommandsFree();
            if (way == QLatin1String("moved")) {
                Busy::Hold other = std::move(hold);
                QVERIFY(!hold.Holds());
                QVERIFY(!busy().CommandsFree());
            } else if (way == QLatin1String("assigned")) {
                hold = Busy::Hold();
            } else if (way == QLatin1String("released")) {
                hold.Release();
                hold.Release();
            } else if (way == QLatin1String("exception")) {
                throw std::runtime_error("out");
            }
        } catch (const std::runtime_error&) {
        }
        QVERIFY(heldInside);
        QVERIFY(busy().CommandsFree());
        QCOMPARE(Announced(announced), QList<bool>({false, true}));
    }

    // A dialog and a modal window hold the commands without announcing them: the window behind
    // keeps its look while they take every input.
    void dialogAndWindowHoldsAreQuiet()
    {
        busy().OpeningDone();
        QSignalSpy announced(&busy(), &Busy::CommandsEnabled);
        {
            const Busy::Hold window = busy().HoldCommands(Busy::HoldKind::Window);
            const Busy::Hold dialog = busy().HoldCommands(Busy::HoldKind::Dialog);
            QVERIFY(!busy().CommandsFree());
            QVERIFY(busy().DialogOpen());
        }
        QVERIFY(busy().CommandsFree());
        QVERIFY(!busy().DialogOpen());
        QCOMPARE(announced.count(), 0);
    }

    void handlersMutedAndGivenBack()
    {
        QVERIFY(!busy().HandlersLive());
        busy().OpeningDone();
        {
            const Busy::Mute outer = busy().MuteHandlers();
            QVERIFY(!busy().HandlersLive());
            {
                const Busy::Mute inner = busy().MuteHandlers();
                QVERIFY(!busy().HandlersLive());
            }
            QVERIFY(!busy().HandlersLive());
        }
        QVERIFY(busy().HandlersLive());
        busy().QuitBegun();
        QVERIFY(!busy().HandlersLive());
        QVERIFY(!busy().CommandsFree());
    }

    // The job's owner is gone before its result: nothing is delivered, the commands come back.
    void resultOfAJobWhoseOwnerIsGoneIsDropped()
    {
        busy().OpeningDone();
        std::atomic<bool> release{false};
        int delivered = 0;
        auto context = std::make_unique<QObject>();
        runHeldJob(release, delivered, context.get());
        context.reset();
        release = true;
        QTRY_VERIFY(!busy().JobUnderWay());
        QCOMPARE(delivered, 0);
        QVERIFY(busy().CommandsFree());
    }

    // The stop request reaches the work, which ends early; the result is delivered as usual.
    void stopRequestEndsTheWork()
    {
        busy().OpeningDone();
        busy().StopFlag() = false;
        std::atomic<bool> stoppedEarly{false};
        int delivered = 0;
        QObject context;
        Busy& owner = busy();
        QVERIFY(owner.Run(
            &context,
            [&owner, &stoppedEarly] {
                while (!owner.StopRequested())
                    QThread::msleep(1);
                stoppedEarly = true;
            },
            [&delivered] { ++delivered; }));
        owner.StopFlag() = true;
        QTRY_COMPARE(delivered, 1);
        QVERIFY(stoppedEarly);
    }

    // Work handed over for when the commands are free runs from the event loop once the last hold
    // has gone, once, and not for a context that is gone.
    void whenFreeRunsOnceTheHoldsAreGone()
    {
        busy().OpeningDone();
        int ran = 0;
        int ranForGone = 0;
        {
            Busy::Hold job = busy().HoldCommands(Busy::HoldKind::Job);
            Busy::Hold window = busy().HoldCommands(Busy::HoldKind::Window);
            busy().WhenFree(this, [&ran] { ++ran; });
            auto gone = std::make_unique<QObject>();
            busy().WhenFree(gone.get(), [&ranForGone] { ++ranForGone; });
            gone.reset();
            job.Release();
            RunPostedEvents();
            QCOMPARE(ran, 0);
        }
        QCOMPARE(ran, 0);
        RunPostedEvents();
        QCOMPARE(ran, 1);
        QCOMPARE(ranForGone, 0);
        // Free already: from the event loop all the same.
        busy().WhenFree(this, [&ran] { ++ran; });
        QCOMPARE(ran, 1);
        RunPostedEvents();
        QCOMPARE(ran, 2);
    }

    // The one pointer of the program: busy while a Pointer lives, an arrow over it while a dialog
    // is up, also when the busy one ends under the dialog; nothing of the program's afterwards.
    void oneOwnerOfThePointer()
    {
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        std::optional<Busy::Pointer> waiting = busy().ShowBusyPointer();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        Qt::CursorShape inDialog = Qt::BlankCursor;
        Qt::CursorShape afterTheBusyOneEnded = Qt::BlankCursor;
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [&] {
            inDialog = QGuiApplication::overrideCursor()->shape();
            waiting.reset();
            afterTheBusyOneEnded = QGuiApplication::overrideCursor()->shape();
        });
        Fncts::MyDialogBox(QStringLiteral("Message"), {}, QStringLiteral("Ok"), {}, {}, 0);
        QCOMPARE(inDialog, Qt::ArrowCursor);
        QCOMPARE(afterTheBusyOneEnded, Qt::ArrowCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The program ends without its event loop: the result is taken at once, under a dialog too.
    void deliverNowTakesTheResultAtOnce()
    {
        std::atomic<bool> release{true};
        int delivered = 0;
        QObject context;
        runHeldJob(release, delivered, &context);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [&] {
            busy().DeliverNow();
            QCOMPARE(delivered, 1);
        });
        Fncts::MyDialogBox(QStringLiteral("Fin"), {}, QStringLiteral("Ok"), {}, {}, 0);
        RunPostedEvents();
        QCOMPARE(delivered, 1);
        QVERIFY(!busy().JobUnderWay());
    }
};

QTEST_MAIN(BusyTest)
#include "BusyTest.moc"
