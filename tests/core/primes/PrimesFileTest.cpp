// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrimesFileFixtures.h"
#include "ReferencePrimes.h"

#include "messages/core/Localisation.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"

#include "support/RowName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using PrimesFileFixtures::ReadAll;
using PrimesFileFixtures::TableUpTo;

// Writes tables of primes to text files, reads them back, and checks both the exact bytes and how
// sound, foreign or damaged input is judged. Most cases are rows of data run through one
// parameterised test body; the others build real files in a temporary folder, or alter bytes in
// memory first. Reading is checked on two levels: from a path, where the kind of file and the
// memory budget matter, and from bytes, where only the text does. The last suite checks how a
// file's size is worded. No test relies on another's files, so they may run in any order.
struct FileWriteRow {
    const char* name;
    quint64 limit;
    int perLine;
    const char* text;
};

class FileWriteTable : public ::testing::TestWithParam<FileWriteRow> {};

TEST_P(FileWriteTable, ExactText)
{
    const FileWriteRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    // Asserted rather than expected: after a failed write there would be no text worth comparing.
    ASSERT_TRUE(PrimesFileWrite(path, TableUpTo(row.limit), row.perLine));
    EXPECT_EQ(ReadAll(path), QByteArray(row.text));
}

// Tabs stand between primes only, and CR LF ends each line, the last included. Twelve primes at
// five a line give lines of 5, 5 and 2; twenty at ten give two full lines with no blank one after
// them. A count of 0 a line is taken as ten, so the five primes up to 11 share one line.
INSTANTIATE_TEST_SUITE_P(
    Files,
    FileWriteTable,
    ::testing::Values(
        FileWriteRow{"DefaultTable", 7, 10, "Nombre de Nombres Premiers : 4\r\n2\t3\t5\t7\r\n"},
        FileWriteRow{"TwelvePrimesFivePerLine",
                     37,
                     5,
                     "Nombre de Nombres Premiers : 12\r\n2\t3\t5\t7\t11\r\n13\t17\t19\t23\t29\r\n31\t37\r\n"},
        FileWriteRow{"TwentyPrimesTwoFullLines",
                     71,
                     10,
                     "Nombre de Nombres Premiers : 20\r\n2\t3\t5\t7\t11\t13\t17\t19\t23\t29\r\n"
                     "31\t37\t41\t43\t47\t53\t59\t61\t67\t71\r\n"},
        FileWriteRow{"OnePerLine", 11, 1, "Nombre de Nombres Premiers : 5\r\n2\r\n3\r\n5\r\n7\r\n11\r\n"},
        FileWriteRow{
            "PerLineBelowOneTakenAsTen", 11, 0, "Nombre de Nombres Premiers : 5\r\n2\t3\t5\t7\t11\r\n"}),
    RowName());

TEST(PrimesFile, RoundTripIsTheIdentity)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    // Large enough that a progress call for each prime, or even for each line of seven, would go
    // far past the bound on calls below.
    const PrimeTable table = TableUpTo(3'000'000);
    quint64 lastDone = 0;
    int calls = 0;
    // Progress may repeat a value but must not go backwards, and its total must stay the table's
    // size throughout.
    ASSERT_TRUE(PrimesFileWrite(path, table, 7, [&](quint64 done, quint64 total) {
        EXPECT_EQ(total, table.size());
        EXPECT_GE(done, lastDone);
        lastDone = done;
        ++calls;
    }));
    // The last report must reach the total, or a progress display would stop short of the end
    // after a successful write.
    EXPECT_EQ(lastDone, table.size());
    EXPECT_LE(calls, 502);
    const PrimesFileReadResult read = PrimesFileRead(path);
    EXPECT_EQ(read.outcome, PrimesFileOutcome::Table);
    EXPECT_EQ(read.countInFile, table.size());
    // Comparing whole vectors catches a prime lost, doubled or altered at a line's end, which the
    // count alone could miss.
    EXPECT_EQ(read.table.toVector(), table.toVector());
}

TEST(PrimesFile, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    // The parent folder does not exist: the write must report failure, not create it.
    EXPECT_FALSE(PrimesFileWrite(dir.filePath(QStringLiteral("missing/primes.txt")), PrimeTable(), 10));
    EXPECT_FALSE(PrimesFileWrite(QString(), PrimeTable(), 10));
    // A directory in the way: nothing is replaced.
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("primes.txt")));
    EXPECT_FALSE(PrimesFileWrite(path, PrimeTable(), 10));
    // The return value alone would not show that the folder survived the failed write.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A named pipe, a device or a folder is never opened (nothing waits on it): its cause says why.
TEST(PrimesFile, NotARegularFileIsNeverOpened)
{
    // The three paths would do different harm if opened: a pipe without a writer blocks the
    // reader, and /dev/zero never ends. A regression here may therefore show as a hang instead of
    // a failed expectation.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("tube"));
    // mkfifo takes a path in the file system's own encoding, hence encodeName. The pipe must exist
    // before the loop, or its case would test a missing file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {pipe, QStringLiteral("/dev/zero"), dir.path()}) {
        const PrimesFileReadResult read = PrimesFileRead(path);
        EXPECT_EQ(read.outcome, PrimesFileOutcome::NotRegularFile) << path.toStdString();
        EXPECT_EQ(read.cause, Localisation::Txt_CausePasFichier()) << path.toStdString();
    }
}

TEST(PrimesFile, MissingFileIsAReadError)
{
    QTemporaryDir dir;
    // The temporary folder is new and empty, so this name cannot exist in it.
    const PrimesFileReadResult read = PrimesFileRead(dir.filePath(QStringLiteral("none.txt")));
    EXPECT_EQ(read.outcome, PrimesFileOutcome::ReadError);
    // Even a failed read hands back a usable table, the default four primes, so a caller need not
    // handle an empty one.
    EXPECT_EQ(read.table.toVector(), (std::vector<quint64>{2, 3, 5, 7}));
    EXPECT_EQ(read.cause, Localisation::Txt_CauseFichierAbsent());
}

// One text and all that reading it must give. A row with an error may still expect a table: the
// sound primes read before the fault.
struct FileReadRow {
    const char* name;
    const char* text;
    PrimesFileOutcome outcome;
    std::vector<quint64> table; // empty: the default table
    // Comes from the values read, not from the header: the row without a header expects 4. It is 0
    // in every row whose outcome is not Table, even when a prefix is kept.
    quint64 countInFile;
};

class FileReadTable : public ::testing::TestWithParam<FileReadRow> {};

TEST_P(FileReadTable, Reads)
{
    const FileReadRow& row = GetParam();
    // A view made from a plain C string ends at its first zero byte, so a row cannot carry zeros
    // to the reader. Text holding them needs an explicit size, as in the zeroed file's test below.
    const PrimesFileReadResult read = PrimesFileReadBytes(QByteArrayView(row.text));
    EXPECT_EQ(read.outcome, row.outcome);
    // An empty list in a row means the default table, so no row can ask for a result without
    // primes.
    const std::vector<quint64> expected = row.table.empty() ? std::vector<quint64>{2, 3, 5, 7} : row.table;
    EXPECT_EQ(read.table.toVector(), expected);
    EXPECT_EQ(read.countInFile, row.countInFile);
}

const std::vector<quint64> UpTo13{2, 3, 5, 7, 11, 13};

// What the reader tolerates. A field counts by its leading digits, so "11abc" gives 11; one that
// reads as zero ends its line, so in "11, x, 99" the 99 is dropped and the next line resumes with
// 13. A leading tab makes an empty first field, which drops the whole line. The byte order mark is
// a separate literal because a hexadecimal escape takes in every hexadecimal digit after it: the 2
// would join it.
INSTANTIATE_TEST_SUITE_P(
    Sound,
    FileReadTable,
    ::testing::Values(
        FileReadRow{"HeaderAndLines",
                    "Nombre de Nombres Premiers : 6\r\n2\t3\t5\t7\r\n11\t13\r\n",
                    PrimesFileOutcome::Table,
                    UpTo13,
                    6},
        FileReadRow{"NoHeader", "2\t3\t5\t7\r\n", PrimesFileOutcome::Table, {}, 4},
        FileReadRow{"NoHeaderNoLineEnd", "2\t3\t5\t7\t11\t13", PrimesFileOutcome::Table, UpTo13, 6},
        FileReadRow{
            "OtherHeaderWording", "Primes : 6\n2\t3\t5\t7\t11\t13\n", PrimesFileOutcome::Table, UpTo13, 6},
        FileReadRow{"LineFeedsOnly", "2\t3\n5\t7\n\n11\t13\n", PrimesFileOutcome::Table, UpTo13, 6},
        FileReadRow{"CarriageReturnsOnly", "2\t3\r5\t7\r11\t13\r", PrimesFileOutcome::Table, UpTo13, 6},
        FileReadRow{"ByteOrderMark",
                    "\xEF\xBB\xBF"
                    "2\t3\t5\t7\t11\t13\r\n",
                    PrimesFileOutcome::Table,
                    UpTo13,
                    6},
        FileReadRow{"ByteOrderMarkNoLineEnd",
                    "\xEF\xBB\xBF"
                    "2\t3\t5\t7\t11\t13",
                    PrimesFileOutcome::Table,
                    UpTo13,
                    6},
        FileReadRow{"ByteOrderMarkBeforeHeader",
                    "\xEF\xBB\xBF"
                    "Nombre de Nombres Premiers : 6\r\n2\t3\t5\t7\t11\t13\r\n",
                    PrimesFileOutcome::Table,
                    UpTo13,
                    6},
        FileReadRow{"FieldReadingZeroEndsLine",
                    "2\t3\t5\t7\r\n11\tx\t99\r\n13\r\n",
                    PrimesFileOutcome::Table,
                    UpTo13,
                    6},
        FileReadRow{
            "LeadingDigitsOfField", "2\t3\t5\t7\t11abc\t13.0\r\n", PrimesFileOutcome::Table, UpTo13, 6},
        FileReadRow{"LineStartingWithTabAddsNothing",
                    "2\t3\t5\t7\r\n\t4\t6\r\n11\t13\r\n",
                    PrimesFileOutcome::Table,
                    UpTo13,
                    6}),
    RowName());

// The header and first four values tell a foreign file from a damaged one; after them, the table
// keeps what precedes the first wrong value. With 15 after 13, where 17 is due, it ends at 13. A
// header announcing 8 over seven values is a truncation, though the seven are sound. 2^64 must not
// wrap: it would become 0, merely end its line, and let the file pass as whole. The last row is a
// success: control bytes before 17 make that field read as zero, leaving six primes.
INSTANTIATE_TEST_SUITE_P(
    Errors,
    FileReadTable,
    ::testing::Values(
        FileReadRow{"Empty", "", PrimesFileOutcome::Empty, {}, 0},
        FileReadRow{
            "HeaderAloneNoLineEnd", "Nombre de Nombres Premiers : 4", PrimesFileOutcome::Empty, {}, 0},
        FileReadRow{"ByteOrderMarkAlone", "\xEF\xBB\xBF", PrimesFileOutcome::Empty, {}, 0},
        FileReadRow{"HeaderAndBlankLines",
                    "Nombre de Nombres Premiers : 4\r\n\r\n\r\n",
                    PrimesFileOutcome::Empty,
                    {},
                    0},
        FileReadRow{"BlanksOnly", " \r\n\t\r\n\n", PrimesFileOutcome::Empty, {}, 0},
        // Text without a single figure is someone's notes, not an empty primes file.
        FileReadRow{"TextWithoutFigures",
                    "Liste de courses\r\nLait\r\nPain\r\n",
                    PrimesFileOutcome::NotPrimesFile,
                    {},
                    0},
        FileReadRow{"OneWordNoLineEnd", "Lait", PrimesFileOutcome::NotPrimesFile, {}, 0},
        FileReadRow{"TextAfterATab", "\tLait\r\n", PrimesFileOutcome::NotPrimesFile, {}, 0},
        FileReadRow{"ZerosOnly", "0\t0\r\n", PrimesFileOutcome::NotPrimesFile, {}, 0},
        FileReadRow{"OtherHeaderAlone", "Courses : samedi\r\n", PrimesFileOutcome::NotPrimesFile, {}, 0},
        FileReadRow{"OtherHeaderAloneNoLineEnd", "Courses : samedi", PrimesFileOutcome::NotPrimesFile, {}, 0},
        FileReadRow{
            "OtherHeaderOverText", "Courses : samedi\r\nLait\r\n", PrimesFileOutcome::NotPrimesFile, {}, 0},
        // Under this program's own header, text without figures is damage.
        FileReadRow{"OwnHeaderOverText",
                    "Nombre de Nombres Premiers : 4\r\nLait\r\n",
                    PrimesFileOutcome::ReadError,
                    {},
                    0},
        FileReadRow{
            "OwnHeaderAloneNoLineEnd", "Nombre de Nombres Premiers : 4", PrimesFileOutcome::Empty, {}, 0},
        FileReadRow{"FirstFourNotPrimes", "2\t3\t4\t5\r\n", PrimesFileOutcome::NotPrimesFile, {}, 0},
        FileReadRow{"FirstValueWrong", "Nombre : 3\r\n1\t2\t3\r\n", PrimesFileOutcome::NotPrimesFile, {}, 0},
        // Under this program's own header, wrong first values are damage, not a foreign file.
        FileReadRow{"OwnHeaderFirstValueWrong",
                    "Nombre de Nombres Premiers : 6\r\n8\t3\t5\t7\t11\t13\r\n",
                    PrimesFileOutcome::ReadError,
                    {},
                    0},
        FileReadRow{"OnlyTwoAndThree", "2\r\n3\r\n", PrimesFileOutcome::ReadError, {}, 0},
        FileReadRow{"Composite", "2\t3\t5\t7\t11\t13\t15\t17\r\n", PrimesFileOutcome::ReadError, UpTo13, 0},
        // No prime between the last one read and the last value: the check ends there all the same.
        FileReadRow{"CompositeLast", "2\t3\t5\t7\t11\t13\t15\r\n", PrimesFileOutcome::ReadError, UpTo13, 0},
        FileReadRow{
            "MissingPrime", "2\t3\t5\t7\t11\t13\t19\t23\r\n", PrimesFileOutcome::ReadError, UpTo13, 0},
        FileReadRow{"Unordered", "2\t3\t5\t7\t11\t13\t19\t17\r\n", PrimesFileOutcome::ReadError, UpTo13, 0},
        FileReadRow{"Repeated", "2\t3\t5\t7\t11\t13\t13\t17\r\n", PrimesFileOutcome::ReadError, UpTo13, 0},
        FileReadRow{"TruncatedNumber",
                    "Nombre : 8\r\n2\t3\t5\t7\t11\t13\t17\t1",
                    PrimesFileOutcome::ReadError,
                    {2, 3, 5, 7, 11, 13, 17},
                    0},
        FileReadRow{"TruncatedAtField",
                    "Nombre : 8\r\n2\t3\t5\t7\t11\t13\t17",
                    PrimesFileOutcome::ReadError,
                    {2, 3, 5, 7, 11, 13, 17},
                    0},
        FileReadRow{"TwoToThe64",
                    "2\t3\t5\t7\t11\t13\t18446744073709551616\r\n",
                    PrimesFileOutcome::ReadError,
                    UpTo13,
                    0},
        FileReadRow{"LargestPrimeOf64Bits",
                    "2\t3\t5\t7\t11\t13\t18446744073709551557\r\n",
                    PrimesFileOutcome::ReadError,
                    UpTo13,
                    0},
        FileReadRow{"FarBeyond",
                    "2\t3\t5\t7\t11\t13\t99999999999999999999999999999\t17\r\n",
                    PrimesFileOutcome::ReadError,
                    UpTo13,
                    0},
        FileReadRow{
            "HugeGap", "2\t3\t5\t7\t11\t13\t1000000000039\r\n", PrimesFileOutcome::ReadError, UpTo13, 0},
        FileReadRow{"BinaryGarbage",
                    "\x7f"
                    "ELF\x02\x01\x01\0\0\0\x03\0>\0",
                    PrimesFileOutcome::NotPrimesFile,
                    {},
                    0},
        FileReadRow{"BinaryFieldEndsItsLine",
                    "2\t3\t5\t7\t11\t13\t\x01\x02"
                    "17\t19\r\n",
                    PrimesFileOutcome::Table,
                    UpTo13,
                    6}),
    RowName());

// Zeros where the text should be (what a crash or a disk fault leaves) are damage, never an empty
// file that a save would replace unasked.
TEST(PrimesFile, ZeroedFileIsDamaged)
{
    // The explicit size keeps all 4096 zeros, where a C string would arrive as an empty text.
    const PrimesFileReadResult read = PrimesFileReadBytes(QByteArray(4096, '\0'));
    EXPECT_EQ(read.outcome, PrimesFileOutcome::ReadError);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.table.toVector(), (std::vector<quint64>{2, 3, 5, 7}));
}

TEST(PrimesFile, DamageDeepInALargeFileKeepsThePrefix)
{
    // The fault lies close to the end of hundreds of thousands of primes, so the check must hold
    // far beyond the first values.
    const PrimeTable table = TableUpTo(5'000'000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, table, 10));
    QByteArray text = ReadAll(path);
    // Replace the prime 4 999 963 by the composite 4 999 965.
    const qsizetype at = text.indexOf("\t4999963\t");
    // indexOf gives -1 when nothing matches. The tabs on both sides require the prime to stand
    // inside its line, which depends on the ten primes a line used above.
    ASSERT_GT(at, 0);
    // The match starts on the tab, so the seven digits are at offsets 1 to 7 and offset 7 is the
    // final 3. The length does not change, leaving every other field in place.
    text[at + 7] = '5';
    const PrimesFileReadResult read = PrimesFileReadBytes(text);
    EXPECT_EQ(read.outcome, PrimesFileOutcome::ReadError);
    EXPECT_EQ(read.table.last(), 4'999'961u);
    // The kept prefix is compared with an independent sieve, not with the table that was written,
    // so a fault common to writer and reader would show.
    EXPECT_EQ(read.table.toVector(), ReferencePrimes::UpTo(4'999'961));
}

TEST(PrimesFile, ReadingStopsAtTheMemoryBudget)
{
    // Holds about 2.4 million primes, more than the single chunk allowed below, so the budget is
    // sure to run out before the file does.
    const PrimeTable table = TableUpTo(40'000'000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, table, 10));
    const PrimesFileReadResult read = PrimesFileRead(path, PrimeTable::ChunkBytes); // one chunk
    EXPECT_EQ(read.outcome, PrimesFileOutcome::ReadError);
    // The outcome is the same as for damage; this flag is what tells a full memory from a faulty
    // file.
    EXPECT_TRUE(read.memoryFull);
    // The chunk is filled to its last place before reading stops, and what was read is kept.
    EXPECT_EQ(read.table.size(), PrimeTable::ChunkSize);
    EXPECT_EQ(read.table.last(), 30'170'029u); // the 1 867 776th prime
}

// A file's size as the user reads it (the quit question): decimal units, the French way, rounded
// to the nearest; a no-break space before the unit.
struct SizeTextRow {
    std::string name;
    quint64 bytes;
    const char* text; // "_" for the no-break space
};

class SizeText : public ::testing::TestWithParam<SizeTextRow> {};

TEST_P(SizeText, IsTheFrenchWayRoundedToTheNearest)
{
    // The underscore makes the no-break space visible in the rows; a plain space in the result
    // would fail the comparison.
    EXPECT_EQ(PrimesFileSizeText(GetParam().bytes),
              QString::fromUtf8(GetParam().text).replace(u'_', QChar(0x00a0)));
}

// The unit is settled after rounding: 999.96 Mo would round to 1000, so it becomes 1,0 Go. The
// decimal goes by the rounded value too: 99.96 Mo gives 100, not 100,0. Just under a half rounds
// down, 10.849999 to 10,8, while 1.05 goes up to 1,1. To is the largest unit, so bigger sizes just
// gain digits, without a thousands separator.
INSTANTIATE_TEST_SUITE_P(PrimesFile,
                         SizeText,
                         ::testing::Values(SizeTextRow{"BytesAlone", 999, "999_octets"},
                                           SizeTextRow{"OneKilobyte", 1'000, "1,0_Ko"},
                                           SizeTextRow{"AGigabyteAndABitIsNotTwo", 1'032'904'341, "1,0_Go"},
                                           SizeTextRow{"RoundedUpAtTheHalf", 1'050'000'000, "1,1_Go"},
                                           SizeTextRow{"OneDecimalBelowAHundred", 10'849'999, "10,8_Mo"},
                                           SizeTextRow{"WholeUnitsFromAHundred", 489'499'999'999, "489_Go"},
                                           SizeTextRow{"RoundingReachesTheNextUnit", 999'960'000, "1,0_Go"},
                                           SizeTextRow{"NearlyAHundredIsAHundred", 99'960'000, "100_Mo"},
                                           SizeTextRow{
                                               "TerabytesStayTerabytes", 4'200'000'000'000'000, "4200_To"}),
                         RowName());

} // namespace
