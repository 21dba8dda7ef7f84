// SPDX-License-Identifier: GPL-3.0-or-later
// The job owner's interface, through the real main window that owns it.
#include "WinMainHarness.h"

#include "primes/core/PrimeTableWriter.h"

#include <QSignalSpy>

// Checks who may touch the table of primes, and when. A running job refuses the table, its modal
// use and a second job until it ends; code that takes the table modally holds the commands
// meanwhile, and what it changes is seen by the owner afterwards.
class PrimeJobsTest : public WinMainTestCase {
    Q_OBJECT

  private slots:
    void cleanup() { close(); }

    void tableIsReadOnlyDuringAJob()
    {
        open();
        h->startHeldDecomposition();
        // The ellipsis shows that the job is under way, so the refusals below are met during it
        // and not before.
        QTRY_COMPARE(decomposition(), QStringLiteral("…"));
        h->fixture->expectInternalError(QStringLiteral("PrimeJobs::Table"));
        QCOMPARE(w->Jobs().Table(), nullptr);
        bool used = false;
        QVERIFY(!w->Jobs().WithTableModal([&](PrimeJobs::TableAndFile) { used = true; }));
        QVERIFY(!used);
        QVERIFY(!w->Jobs().StartDecomposition(100, true));
        h->release = true;
        QTRY_VERIFY(!w->Jobs().CalculEnCours());
        QVERIFY(w->Jobs().Table() != nullptr);
    }

    void fileCodeGetsTheTableWithTheCommandsHeld()
    {
        open();
        bool heldMeanwhile = false;
        QVERIFY(w->Jobs().WithTableModal([&](PrimeJobs::TableAndFile held) {
            auto& [table, loaded, known] = held;
            heldMeanwhile = !GuiTestFixture::busy().CommandsFree() && !ui->CheckBoxFormatAuto->isEnabled() &&
                            w->Jobs().CalculEnCours();
            // The table starts as 2, 3, 5, 7: with 11 and 13 it holds six primes, the count given
            // to loaded.
            const quint64 next[] = {11, 13};
            PrimeTableWriter(table).Append(next);
            loaded = 6;
        }));
        QVERIFY(heldMeanwhile);
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        QVERIFY(ui->CheckBoxFormatAuto->isEnabled());
        QCOMPARE(w->Jobs().PrimesFromFile(), quint64{6});
        QCOMPARE(w->Jobs().Table()->last(), quint64{13});
        // 143 is 11 x 13, the two primes just appended.
        h->type(ui->EditFieldNbre, QStringLiteral("143"));
        QTRY_COMPARE(decomposition(), QStringLiteral("11 x 13"));
    }
};

QTEST_MAIN(PrimeJobsTest)
#include "PrimeJobsTest.moc"
