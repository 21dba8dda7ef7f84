// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsTable.h"

#include "app/core/PrefsValue.h"
#include "messages/core/Localisation.h"
#include "number/core/SharedValues.h"
#include "primes/core/PrimeTable.h"

#include <QStringList>

#include <array>
#include <optional>

namespace {

constexpr QStringView DateFormat = u"yyyy-MM-dd HH:mm:ss";

// Field `index` of a comma-separated value; missing fields are empty.
QStringView Field(QStringView value, qsizetype index)
{
    qsizetype start = 0;
    for (qsizetype n = 0; n < index; ++n) {
        const qsizetype comma = value.indexOf(u',', start);
        if (comma < 0)
            return {};
        start = comma + 1;
    }
    const qsizetype comma = value.indexOf(u',', start);
    return comma < 0 ? value.mid(start) : value.mid(start, comma - start);
}

template <class Int, std::size_t N> std::array<Int, N> Fields(QStringView value)
{
    std::array<Int, N> numbers{};
    for (std::size_t i = 0; i < N; ++i)
        numbers[i] = PrefsNumber<Int>(Field(value, static_cast<qsizetype>(i)));
    return numbers;
}

template <class Int, std::size_t N> QString Joined(const std::array<Int, N>& numbers)
{
    QStringList fields;
    for (const Int n : numbers)
        fields.append(QString::number(n));
    return fields.join(u',');
}

QString Bool(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The types of the values: how a value text is read into a setting and written from it.

// A moment to the second; a text that is none leaves the setting as it is.
struct Date {
    static constexpr QStringView Name = u"date";
    static bool Read(QDateTime& date, QStringView value)
    {
        const QDateTime read = QDateTime::fromString(value.toString(), DateFormat);
        if (read.isValid())
            date = read;
        return true;
    }
    static QString Write(const QDateTime& date) { return date.toString(DateFormat); }
};

// True or False.
struct Flag {
    static constexpr QStringView Name = u"flag";
    static bool Read(bool& flag, QStringView value)
    {
        flag = PrefsBool(value);
        return true;
    }
    static QString Write(bool flag) { return Bool(flag); }
};

// A check box that is none until the file says (written False when none).
struct OptionalFlag {
    static constexpr QStringView Name = u"flag";
    static bool Read(std::optional<bool>& flag, QStringView value)
    {
        flag = PrefsBool(value);
        return true;
    }
    static QString Write(const std::optional<bool>& flag) { return Bool(flag.value_or(false)); }
};

// A text, untrimmed. Each CR or LF becomes a blank, so that no text can add or hide a line.
struct Text {
    static constexpr QStringView Name = u"text";
    static bool Read(QString& text, QStringView value)
    {
        text = value.toString();
        return true;
    }
    static QString Write(QString text)
    {
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
        return text;
    }
};

// The prime list window's left, top, width and height.
struct Bounds {
    static constexpr QStringView Name = u"four numbers";
    static bool Read(std::array<qint16, 4>& bounds, QStringView value)
    {
        bounds = Fields<qint16, 4>(value);
        return true;
    }
    static QString Write(const std::array<qint16, 4>& bounds) { return Joined(bounds); }
};

// The main window's left, top, width and height; none when the file does not say.
struct Place {
    static constexpr QStringView Name = u"four numbers";
    static bool Read(std::optional<std::array<qint32, 4>>& place, QStringView value)
    {
        place = Fields<qint32, 4>(value);
        return true;
    }
    static QString Write(const std::optional<std::array<qint32, 4>>& place)
    {
        return Joined(place.value_or(std::array<qint32, 4>{20, 60, 0, 0}));
    }
};

// The primes per line: the list window's field holds 1 to 999; anything else would reach the
// primes file writer, and reads as the default.
struct PerLine {
    static constexpr QStringView Name = u"count";
    static bool Read(qint16& count, QStringView value)
    {
        const auto read = PrefsNumber<qint16>(value);
        count = read >= 1 && read <= 999 ? read : Shared::NbreNbPparLigneDefault;
        return true;
    }
    static QString Write(qint16 count) { return QString::number(count); }
};

// A row of a menu or a button of a group of `Count`: one that does not exist is a bad value.
template <qint32 Count> struct Row {
    static constexpr QStringView Name = u"row";
    static bool Read(qint32& row, QStringView value)
    {
        const auto read = PrefsNumber<qint32>(value);
        if (read < 0 || read >= Count)
            return false;
        row = read;
        return true;
    }
    static QString Write(qint32 row) { return QString::number(row); }
};

// Bytes. Unusable, absent, or beyond this machine's memory (a file from a larger machine, or a
// default written by an earlier version there): 0, the machine's default.
struct Budget {
    static constexpr QStringView Name = u"bytes";
    static bool Read(quint64& budget, QStringView value)
    {
        const auto read = PrefsStrictPositive(value);
        budget = read && *read <= 2 * PrimeTable::DefaultMemoryBudget() ? *read : 0;
        return true;
    }
    static QString Write(quint64 budget) { return QString::number(budget); }
};

// A row of the table: `field` names the value in a Prefs (a lambda taking `auto& prefs`),
// `byDefault` gives its default from the launch moment.
template <class Type, class FieldOf, class DefaultOf>
constexpr PrefsSetting Setting(QStringView key, PrefsOwner owner, FieldOf, DefaultOf)
{
    return {key,
            Type::Name,
            owner,
            [](Prefs& prefs, QStringView value) { return Type::Read(FieldOf{}(prefs), value); },
            [](const Prefs& prefs) { return Type::Write(FieldOf{}(prefs)); },
            [](Prefs& prefs, const QDateTime& launch) { FieldOf{}(prefs) = DefaultOf{}(launch); }};
}

constexpr auto None = [](const QDateTime&) { return std::nullopt; };
constexpr auto False = [](const QDateTime&) { return false; };

} // namespace

std::span<const PrefsSetting> PrefsSettings()
{
    namespace K = PrefsKeys;
    using O = PrefsOwner;
    using Bases = Row<PrefsBaseRows>;
    using Alphabet = Row<PrefsRadio09AZButtons>;
    // clang-format off
    static const std::array table{
        Setting<Date>(K::DateLaunch, O::App, [](auto& p) -> auto& { return p.dateLaunch; },
                      [](const QDateTime& launch) { return launch; }),
        Setting<Flag>(K::DejaDonne, O::App, [](auto& p) -> auto& { return p.dejaDonne; }, False),
        Setting<Flag>(K::AutoCheckUpdt, O::App, [](auto& p) -> auto& { return p.autoCheckUpdt; }, False),
        Setting<Place>(K::WinMain, O::MainWindow, [](auto& p) -> auto& { return p.winMain; }, None),
        Setting<OptionalFlag>(K::Majuscule, O::WordsPanel, [](auto& p) -> auto& { return p.words.majuscule; },
                              None),
        Setting<Bounds>(K::WinNBP, O::App, [](auto& p) -> auto& { return p.winNBP; },
                        [](const QDateTime&) { return std::array<qint16, 4>{-1, -1, 500, 540}; }),
        Setting<OptionalFlag>(K::ListeVisible, O::MainWindow, [](auto& p) -> auto& { return p.listeVisible; },
                              None),
        Setting<Text>(K::FichierNbres1ers, O::App, [](auto& p) -> auto& { return p.fichierNbres1ers; },
                      [](const QDateTime&) { return QString(); }),
        Setting<PerLine>(K::NbreNbPparLigne, O::App, [](auto& p) -> auto& { return p.nbreNbPparLigne; },
                         [](const QDateTime&) { return Shared::NbreNbPparLigneDefault; }),
        Setting<Bases>(K::BaseOrg, O::BasePanel, [](auto& p) -> auto& { return p.bases.baseOrgRow; },
                       [](const QDateTime&) { return qint32{14}; }),
        Setting<Bases>(K::BaseDest, O::BasePanel, [](auto& p) -> auto& { return p.bases.baseDestRow; },
                       [](const QDateTime&) { return qint32{0}; }),
        Setting<Alphabet>(K::Radio09AZ, O::BasePanel, [](auto& p) -> auto& { return p.bases.alphabet; },
                          [](const QDateTime&) { return qint32{0}; }),
        Setting<Flag>(K::FormatAuto, O::MainWindow, [](auto& p) -> auto& { return p.formatAuto; },
                      [](const QDateTime&) { return true; }),
        Setting<OptionalFlag>(K::TraitUnion, O::WordsPanel,
                              [](auto& p) -> auto& { return p.words.traitUnion; },
                              None),
        Setting<Text>(K::Langue, O::WordsPanel, [](auto& p) -> auto& { return p.langCode; },
                      [](const QDateTime&) { return Localisation::A_LangLoc(); }),
        Setting<Text>(K::Monnaie, O::WordsPanel, [](auto& p) -> auto& { return p.words.monnaie; },
                      [](const QDateTime&) { return Localisation::Txt_Monnaie(); }),
        Setting<Text>(K::Centime, O::WordsPanel, [](auto& p) -> auto& { return p.words.centime; },
                      [](const QDateTime&) { return Localisation::Txt_Centime(); }),
        Setting<Text>(K::Monnaies, O::WordsPanel, [](auto& p) -> auto& { return p.words.monnaies; },
                      [](const QDateTime&) { return Localisation::Txt_Monnaies(); }),
        Setting<Text>(K::Centimes, O::WordsPanel, [](auto& p) -> auto& { return p.words.centimes; },
                      [](const QDateTime&) { return Localisation::Txt_Centimes(); }),
        Setting<Budget>(K::MemoryBudget, O::App, [](auto& p) -> auto& { return p.memoryBudget; },
                        [](const QDateTime&) { return quint64{0}; }),
        Setting<Flag>(K::MonnaieFeminin, O::WordsPanel,
                      [](auto& p) -> auto& { return p.words.monnaieFeminin; },
                      False),
        Setting<Flag>(K::CentimeFeminin, O::WordsPanel,
                      [](auto& p) -> auto& { return p.words.centimeFeminin; },
                      False),
        Setting<Flag>(K::Orthographe1990, O::WordsPanel,
                      [](auto& p) -> auto& { return p.words.orthographe1990; },
                      False),
    };
    // clang-format on
    return table;
}

const PrefsSetting* PrefsSettingOf(QStringView key)
{
    for (const PrefsSetting& setting : PrefsSettings())
        if (key.compare(setting.key, Qt::CaseInsensitive) == 0)
            return &setting;
    return nullptr;
}

Prefs PrefsDefaults(const QDateTime& dateDuJour)
{
    Prefs prefs;
    for (const PrefsSetting& setting : PrefsSettings())
        setting.reset(prefs, dateDuJour);
    return prefs;
}
