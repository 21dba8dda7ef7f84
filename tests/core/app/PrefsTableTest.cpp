// SPDX-License-Identifier: GPL-3.0-or-later
// The table of settings: each row read, written and reset on its own, and the file the loops make
// of the whole table.
#include "app/core/PrefsTable.h"

#include "app/core/PrefsReader.h"
#include "app/core/PrefsWriter.h"
#include "core/app/PrefsTestSupport.h"
#include "core/words/PrintQString.h"

#include <gtest/gtest.h>

#include <QSet>

#include <string>

namespace {

// Every value away from its default.
Prefs EveryValueChanged()
{
    Prefs p = PrefsDefaults(TestLaunch());
    p.dateLaunch = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    p.dejaDonne = true;
    p.autoCheckUpdt = true;
    p.winMain = std::array<qint32, 4>{-5, 70, 800, 600};
    p.winNBP = {10, 20, 30, 40};
    p.listeVisible = true;
    p.fichierNbres1ers = QStringLiteral("/home/élodie/premiers.txt");
    p.nbreNbPparLigne = 999;
    p.formatAuto = false;
    p.langCode = QStringLiteral("ch be");
    p.memoryBudget = 1234567;
    p.bases = {34, 33, 1};
    p.words = {true,
               true,
               QStringLiteral("écu"),
               QStringLiteral("denier"),
               QStringLiteral("écus"),
               QStringLiteral("deniers"),
               true,
               true,
               true};
    return p;
}

QString Written(const PrefsSetting& setting, const Prefs& prefs)
{
    return setting.write(prefs);
}

std::string RowNameOf(const ::testing::TestParamInfo<std::size_t>& info)
{
    std::string name;
    for (const QChar c : PrefsSettings()[info.param].key)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += static_cast<char>(c.unicode());
    return name;
}

class PrefsTableRow : public ::testing::TestWithParam<std::size_t> {};

// A file of the one line sets that setting alone; reset gives its default back.
TEST_P(PrefsTableRow, ReadWrittenAndResetAlone)
{
    const PrefsSetting& setting = PrefsSettings()[GetParam()];
    const Prefs defaults = PrefsDefaults(TestLaunch());
    const Prefs changed = EveryValueChanged();
    ASSERT_NE(Written(setting, changed), Written(setting, defaults)) << "the row's test value is its default";

    const QString line = setting.key.toString() + PrefsKeys::Separator.toString() + Written(setting, changed);
    const PrefsParseResult read = PrefsParse(line.toUtf8(), TestLaunch());
    ASSERT_FALSE(read.error.has_value());
    for (const PrefsSetting& other : PrefsSettings())
        EXPECT_EQ(Written(other, read.prefs), Written(other, &other == &setting ? changed : defaults))
            << other.key.toString().toStdString();

    Prefs reset = changed;
    setting.reset(reset, TestLaunch());
    EXPECT_EQ(Written(setting, reset), Written(setting, defaults));
}

INSTANTIATE_TEST_SUITE_P(Settings,
                         PrefsTableRow,
                         ::testing::Range(std::size_t{0}, PrefsSettings().size()),
                         RowNameOf);

// The file is the table, row after row: every key once, in any letter case; the tooltip key is
// read apart and never written.
TEST(PrefsTable, TheFileIsTheTableInItsOrder)
{
    QSet<QString> keys;
    QString expected;
    const Prefs changed = EveryValueChanged();
    for (const PrefsSetting& setting : PrefsSettings()) {
        EXPECT_FALSE(keys.contains(setting.key.toString().toLower())) << setting.key.toString().toStdString();
        keys.insert(setting.key.toString().toLower());
        EXPECT_EQ(PrefsSettingOf(setting.key.toString().toUpper()), &setting);
        expected += setting.key.toString() + PrefsKeys::Separator.toString() + setting.write(changed) +
                    QStringLiteral("\r\n");
    }
    EXPECT_EQ(PrefsSettingOf(PrefsKeys::AffHelpTag), nullptr);
    EXPECT_EQ(PrefsSettingOf(u"Base"), nullptr);
    EXPECT_EQ(PrefsText(changed), expected);
    EXPECT_EQ(PrefsParse(expected.toUtf8(), TestLaunch()).prefs, changed);
}

} // namespace
