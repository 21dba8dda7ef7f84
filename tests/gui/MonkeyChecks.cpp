// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonkeyChecks.h"

#include "app/core/PrefsFile.h"
#include "bases/core/BasePanelCalc.h"
#include "bases/core/ConvNbreBase.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"
#include "number/core/NumberReading.h"
#include "number/core/NumberText.h"
#include "number/core/SharedValues.h"
#include "primes/core/CalcStop.h"
#include "primes/core/Decomposition.h"
#include "primes/core/PrimesFile.h"
#include "support/gui/FileBytes.h"
#include "ui_services/ui/ShownText.h"
#include "words/core/WordsText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include <atomic>
#include <cmath>

namespace {

// Compares what the main window shows with what the core functions give for the same number field,
// and checks the files written between steps. PanelsDisagree runs the words, base and
// decomposition comparisons in turn and stops at the first that returns a message; an empty string
// means agreement. WrittenFiles keeps the last bytes read from each watched path, so check parses
// a file only when its bytes have changed. The lookup helpers dereference what findChild returns,
// so every name asked for must exist under the window with the requested type.
template <class T> T* Named(const QObject* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

QString Text(const QObject* window, const char* name)
{
    return Named<QLineEdit>(window, name)->text();
}

bool Ticked(const QObject* window, const char* name)
{
    return Named<QCheckBox>(window, name)->isChecked();
}

QString Differs(const char* what, const QString& shown, const QString& expected)
{
    return QStringLiteral("%1 shows \"%2\" where the core gives \"%3\"")
        .arg(QString::fromLatin1(what), shown, expected);
}

// The words panel's text for a number: its words, or the catalogue's text of the error.
QString WordsShown(const QString& number, const WordsOptions& options)
{
    const WordsResult result = WordsText(NumberReading::Read(number, QLocale()), options);
    if (!result.error)
        return result.words;
    // NotANumber leaves the switch for the plain error text at the end, while the other two errors
    // return texts of their own; Negative joins two catalogue texts with a line end.
    switch (*result.error) {
    case WordsError::NotANumber:
        break;
    case WordsError::Negative:
        return Localisation::Txt_ErrNbre() + u'\n' + Localisation::Txt_EntrerUnNbrePositif();
    case WordsError::TooLarge:
        return Localisation::Txt_EntrerNbreAuDessousDe();
    }
    return Localisation::Txt_ErrNbre();
}

// A base field's text for what ConvNbreBase gives: an error text as it is, digits in the pattern.
QString DigitsShown(const QString& converted, qint16 base, bool grouped)
{
    // ConvNbreBase returns digits and error texts in the same string, so the errors must be
    // recognised before FormatType, which would otherwise lay out a message as if it were digits.
    if (converted == Localisation::Txt_ErrNbre() || converted == Localisation::Txt_ErrBase())
        return converted;
    return FormatType(converted, base, grouped);
}

// The words panel: the words core's text for a number or an empty field.
QString WordsDisagree(const QObject* w, const QString& number)
{
    // Text that is neither empty nor a number is not compared here and counts as agreement. An
    // empty field goes on, since WordsText has a result for it that the panel must match.
    if (!number.isEmpty() && !NumberText::IsNumber(number, QLocale()))
        return {};
    const std::optional<WordsLanguage> language =
        WordsLanguageFromRow(Named<QComboBox>(w, "PopupMenuLg")->currentText());
    if (!language)
        return QStringLiteral("the language menu shows no language");
    WordsOptions options;
    options.language = *language;
    // These are filled by position, so the four texts and the two flags must keep the order that
    // names expects.
    options.names = {Text(w, "EditFieldMonnaie"),
                     Text(w, "EditFieldMonnaies"),
                     Text(w, "EditFieldCentime"),
                     Text(w, "EditFieldCentimes"),
                     Ticked(w, "CheckBoxMonnaieFem"),
                     Ticked(w, "CheckBoxCentimeFem")};
    options.hyphens = Ticked(w, "CheckBoxTrUnion");
    options.capital = Ticked(w, "CheckBoxMajusc");
    options.spelling1990 = Ticked(w, "CheckBoxOrtho1990");
    const QString shown = Named<QPlainTextEdit>(w, "TxtAreaLettres")->toPlainText();
    // As a text area gives back what it was given: line ends and control characters of pasted
    // currency names are its own business.
    QTextDocument shownByAnArea;
    shownByAnArea.setPlainText(WordsShown(number, options));
    const QString expected = shownByAnArea.toPlainText();
    return shown == expected ? QString() : Differs("the words panel", shown, expected);
}

// The base panel: the destination field is the number converted into the destination base
// (grouped as Format Auto says), or the error text when the field holds no whole number the panel
// takes; the origin field holds the same value in the origin base.
QString BaseDisagrees(const QObject* w, const QString& number)
{
    const QString errNbre = Localisation::Txt_ErrNbre();
    // The base comes from the row's position, not from its text: row 0 stands for BaseRowOffset
    // and each later row for one more, so the menus must list the bases in order without a gap.
    const auto base = [w](const char* menu) {
        return static_cast<qint16>(Named<QComboBox>(w, menu)->currentIndex() + Shared::BaseRowOffset);
    };
    const qint16 origin = base("PopupMenuBaseOrg");
    const qint16 destination = base("PopupMenuBaseDest");
    const QStringView alphabet =
        Named<QRadioButton>(w, "RadioButton09AZ0")->isChecked() ? AlphabetDigitsFirst : AlphabetLettersFirst;
    const bool grouped = Ticked(w, "CheckBoxFormatAuto");
    const QString destShown = Text(w, "EditFieldBaseDest");
    // Only the origin field loses its spaces, because it is read back as a value below. The
    // destination is compared character for character, grouping included.
    const QString originShown = NumberText::RemoveSpaces(Text(w, "EditFieldBaseOrg"));

    if (number.isEmpty()) {
        if (!destShown.isEmpty() || !originShown.isEmpty())
            return QStringLiteral("the base panel shows \"%1\" and \"%2\" for an empty number field")
                .arg(originShown, destShown);
        return {};
    }
    // An empty optional stands for text that is not a number, and Read is called only once
    // IsNumber has accepted the text.
    const std::optional<double> x =
        NumberText::IsNumber(number, QLocale()) ? NumberText::Read(number, QLocale()) : std::nullopt;
    // The test for a missing value must come first, as the other two dereference x. A number such
    // as 12.5 is refused because its floor is 12. For refused input only the destination field is
    // judged; the origin field is not looked at.
    if (!x || *x > static_cast<double>(Shared::NbreMax) || *x != std::floor(*x))
        return destShown == errNbre ? QString() : Differs("the base destination field", destShown, errNbre);

    const QString expected =
        DigitsShown(ConvNbreBase(number, 10, destination, alphabet, QLocale()), destination, grouped);
    if (destShown != expected)
        return Differs("the base destination field", destShown, expected);
    // The origin field is compared by value, so the layout of its digits does not matter. Two
    // failed reads are equal as empty optionals, which is why an empty origin field is ruled out
    // separately.
    const std::optional<quint64> value = ReadInBase(number, 10, alphabet, QLocale());
    const std::optional<quint64> originValue = ReadInBase(originShown, origin, alphabet, QLocale());
    if (originShown.isEmpty() || value != originValue)
        return Differs(
            "the base origin field", originShown, ConvNbreBase(number, 10, origin, alphabet, QLocale()));
    return {};
}

// The decomposition panel: the factors the core finds, or the text of a stopped decomposition
// while "Décomposer" offers to go on.
QString DecompositionDisagrees(const QObject* w, const QString& number, PrimeTable& table)
{
    const QString shown = Named<QPlainTextEdit>(w, "TxtAreaDecomp1er")->toPlainText();
    const DecompNumber read = DecompNumberOf(NumberReading::Read(number, QLocale()));
    // No number means no text: the panel must then be empty, whereas an invalid number must show
    // the error text.
    if (read.kind == DecompNumber::Empty)
        return shown.isEmpty() ? QString() : Differs("the decomposition", shown, {});
    if (read.kind == DecompNumber::Invalid) {
        const QString errNbre = Localisation::Txt_ErrNbre();
        return shown == errNbre ? QString() : Differs("the decomposition", shown, errNbre);
    }
    const bool grouped = Ticked(w, "CheckBoxFormatAuto");
    // This flag stays false for the whole call, so the checker's own decomposition is not stopped
    // through it and gives the full list of factors to compare with.
    std::atomic<bool> never{false};
    const std::vector<quint64> factors = DecompPremCalc(table, read.value, CalcStop{never});
    const QString expected = Fncts::ShownText(DecompPremText(factors, read.value, grouped, false).text);
    if (shown == expected)
        return {};
    // A panel whose calculation was stopped shows another text, built here from a lone 0 and the
    // stopped flag. It is accepted only while the button is enabled; with the button disabled, the
    // same text is reported as a difference from the full result.
    const QString stopped = Fncts::ShownText(DecompPremText({0}, read.value, grouped, true).text);
    if (shown == stopped && Named<QPushButton>(w, "PushButtDecomposer")->isEnabled())
        return {};
    return Differs("the decomposition", shown, expected);
}

} // namespace

QString PanelsDisagree(const QObject* window, PrimeTable& table)
{
    // Spaces are removed once here, so that all three comparisons and the final message use the
    // same text: a field showing "12 345" is checked as 12345.
    const QString number = NumberText::RemoveSpaces(Text(window, "EditFieldNbre"));
    QString found = WordsDisagree(window, number);
    if (found.isEmpty())
        found = BaseDisagrees(window, number);
    if (found.isEmpty())
        found = DecompositionDisagrees(window, number, table);
    return found.isEmpty() ? found : QStringLiteral("for the number field \"%1\": %2").arg(number, found);
}

// The bytes present now become the baseline, so a file that was already there is not parsed until
// its contents change.
void WrittenFiles::watchPrimes(const QString& path)
{
    m_primes.append(path);
    m_seen.insert(path, ReadAll(path));
}

// Only one settings path is held: check looks at the path given last.
void WrittenFiles::watchSettings(const QString& path)
{
    m_settings = path;
    m_seen.insert(path, ReadAll(path));
}

void WrittenFiles::acceptCurrent()
{
    // Only the values are replaced, never the keys, so the iterator stays valid during the loop.
    for (auto seen = m_seen.begin(); seen != m_seen.end(); ++seen)
        seen.value() = ReadAll(seen.key());
}

QString WrittenFiles::check()
{
    for (const QString& path : m_primes) {
        const QByteArray bytes = ReadAll(path);
        if (bytes == m_seen.value(path))
            continue;
        // The new bytes are stored before they are judged, so a bad file is reported once and not
        // again until it changes. Primes files after it in the list keep their old bytes when the
        // function returns early, so the next call still sees their changes.
        m_seen.insert(path, bytes);
        if (PrimesFileReadBytes(bytes).outcome != PrimesFileOutcome::Table)
            return QStringLiteral("the primes file %1 was written and does not read back as a sound table "
                                  "(%2 bytes)")
                .arg(path)
                .arg(bytes.size());
    }
    const QByteArray settings = ReadAll(m_settings);
    if (settings != m_seen.value(m_settings)) {
        m_seen.insert(m_settings, settings);
        // The loader is given the folder and not the path, so what is judged is the settings file
        // it finds there by itself. A missing file, an unusable one and a parse error all count as
        // a failure.
        const PrefsLoadResult loaded =
            PrefsLoadFile(QFileInfo(m_settings).absolutePath(), QDateTime::currentDateTime());
        if (!loaded.fileFound || !loaded.unusable.isEmpty() || loaded.parsed.error)
            return QStringLiteral("the settings file was written and does not read back cleanly");
    }
    QStringList folders;
    for (const QString& path : std::as_const(m_primes) + QStringList{m_settings})
        folders.append(QFileInfo(path).absolutePath());
    // Watched files often share a folder; without this the same folder would be listed once for
    // each of them.
    folders.removeDuplicates();
    for (const QString& folder : std::as_const(folders)) {
        // The program's own; a killed tool's stay until the program next takes that file's lock.
        const QStringList left =
            QDir(folder).entryList({QStringLiteral("*.tmp-%1-*").arg(QCoreApplication::applicationPid())},
                                   QDir::Files | QDir::Hidden | QDir::System);
        if (!left.isEmpty())
            return QStringLiteral("a temporary file was left beside the program's files: %1/%2")
                .arg(folder, left.constFirst());
    }
    return {};
}
