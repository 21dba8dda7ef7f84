// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommon.h"

#include "cli/TerminalText.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/DurableFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Cli {
namespace {

// The first error met on standard output, for CheckOutput to name.
int OutputError = 0;

// A result spans one output line: its line breaks are written as the two characters "\n".
void appendEscaped(std::string& out, const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    line.replace(u'\r', QStringLiteral("\\n"));
    line.replace(u'\n', QStringLiteral("\\n"));
    out += ToTerminal(line);
    out += '\n';
}

class LineWriter {
  public:
    ~LineWriter() { flush(); }
    void write(const QString& text)
    {
        appendEscaped(m_buffer, text);
        flushWhenFull();
    }
    // Where a shortcut appends its result; endLine then closes the line.
    std::string& buffer() { return m_buffer; }
    void endLine()
    {
        m_buffer += '\n';
        flushWhenFull();
    }
    void flush()
    {
        WriteOut(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

  private:
    void flushWhenFull()
    {
        if (m_buffer.size() >= (1u << 16))
            flush();
    }
    std::string m_buffer;
};

// No command reads a number or a text this long (the longest, base's 10 000 figures with their
// groups, takes 15 000 characters): a longer line is an error line, and only this much of it is
// ever held, whatever its length.
constexpr std::size_t LongestInputLine = 16384;

// Reads standard input in large blocks and hands out its lines without their line end (LF, and
// a CR before it); a last line without LF counts. A line longer than LongestInputLine goes to
// `overlong` instead, read to its end in bounded memory. Returns 0 or the errno of a failed read.
int ForEachInputLine(const std::function<void(std::string_view)>& handle,
                     const std::function<void()>& overlong)
{
    const auto lineOf = [](const char* begin, const char* end) {
        std::string_view line(begin, static_cast<std::size_t>(end - begin));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    };
    std::vector<char> block(std::size_t{1} << 16);
    std::string pending;   // a line cut by the end of a block
    bool skipping = false; // within a line already found too long
    const auto take = [&](const char* begin, const char* end) {
        if (!skipping && pending.size() + static_cast<std::size_t>(end - begin) <= LongestInputLine + 1) {
            pending.append(begin, end);
            return;
        }
        skipping = true;
        pending.clear();
    };
    const auto endLine = [&] {
        if (skipping)
            overlong();
        else
            handle(lineOf(pending.data(), pending.data() + pending.size()));
        pending.clear();
        skipping = false;
    };
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (got == 0)
            break;
        const char* begin = block.data();
        const char* const end = begin + got;
        while (begin < end) {
            const auto* newline =
                static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
            if (newline == nullptr) {
                take(begin, end);
                break;
            }
            if (pending.empty() && !skipping &&
                static_cast<std::size_t>(newline - begin) <= LongestInputLine + 1) {
                handle(lineOf(begin, newline)); // the usual line, whole in the block: no copy
            } else {
                take(begin, newline);
                endLine();
            }
            begin = newline + 1;
        }
    }
    if (!pending.empty() || skipping)
        endLine();
    return 0;
}

} // namespace

bool Arguments::takeFlag(const QString& name)
{
    const QString flag = QStringLiteral("--") + name;
    bool found = false;
    for (qsizetype i = 0; i < m_args.size(); ++i) {
        if (m_args[i] == QStringLiteral("--"))
            break;
        if (m_args[i] == flag) {
            m_args.removeAt(i--);
            found = true;
        }
    }
    return found;
}

std::optional<QString> Arguments::takeValue(const QString& name)
{
    const QString flag = QStringLiteral("--") + name;
    std::optional<QString> value;
    for (qsizetype i = 0; i < m_args.size(); ++i) {
        if (m_args[i] == QStringLiteral("--"))
            break;
        if (m_args[i] == flag) {
            if (i + 1 >= m_args.size())
                throw UsageFailure{Fncts::FillTemplate(Localisation::Cli_ValeurManquante(), {flag})};
            value = m_args[i + 1];
            m_args.remove(i, 2);
            --i;
        } else if (m_args[i].startsWith(flag + u'=')) {
            value = m_args[i].mid(flag.size() + 1);
            m_args.removeAt(i--);
        }
    }
    return value;
}

QStringList Arguments::operands() const
{
    QStringList out;
    bool optionsEnded = false;
    for (const QString& arg : m_args) {
        if (!optionsEnded && arg == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.startsWith(QStringLiteral("--")))
            throw UsageFailure{Fncts::FillTemplate(Localisation::Cli_OptionInconnue(), {arg})};
        out.append(arg);
    }
    return out;
}

int RunPerInput(const QStringList& operands,
                const std::function<Outcome(const QString&)>& each,
                const ByteShortcut& shortcut)
{
    LineWriter writer;
    bool anyFailed = false;
    auto handle = [&](const QString& input) {
        const Outcome outcome = each(input);
        anyFailed = anyFailed || outcome.failed;
        writer.write(outcome.text);
        for (const QString& line : outcome.followingLines)
            writer.write(line);
    };
    auto handleBytes = [&](std::string_view input) {
        bool failed = false;
        if (shortcut && shortcut(input, writer.buffer(), failed)) {
            anyFailed = anyFailed || failed;
            writer.endLine();
            return;
        }
        handle(FromTerminal(input.data(), static_cast<qsizetype>(input.size())));
    };
    if (!operands.isEmpty()) {
        for (const QString& operand : operands)
            handle(operand);
    } else {
        const auto overlong = [&] {
            anyFailed = true;
            writer.write(Localisation::Txt_ErrNbre());
        };
        const int readError = ForEachInputLine(handleBytes, overlong);
        if (readError != 0) {
            writer.flush();
            PrintError(Fncts::FillTemplate(Localisation::Cli_ErreurEntree(), {SystemError(readError)}));
            return InputError;
        }
    }
    return anyFailed ? InputError : Success;
}

QString SystemError(int error)
{
    return FileErrorCause(error);
}

void WriteOut(const char* data, std::size_t size)
{
    errno = 0;
    if ((std::fwrite(data, 1, size, stdout) != size || std::fflush(stdout) != 0) && OutputError == 0)
        OutputError = errno != 0 ? errno : EIO;
}

void WriteOut(const QString& text)
{
    const std::string bytes = ToTerminal(text);
    WriteOut(bytes.data(), bytes.size());
}

bool OutputFailed()
{
    return OutputError != 0;
}

int CheckOutput(int status)
{
    WriteOut("", 0);
    if (OutputError == 0 && !std::ferror(stdout))
        return status;
    const int error = OutputError != 0 ? OutputError : EIO;
    PrintError(Fncts::FillTemplate(Localisation::Cli_ErreurSortie(), {SystemError(error)}));
    return status == Success ? InputError : status;
}

void PrintError(const QString& text)
{
    const std::string bytes = ToTerminal(text);
    std::fprintf(stderr, "%s\n", bytes.c_str());
}

QString LimitTooLargeText(const QString& asked, quint64 largest)
{
    return Fncts::FillTemplate(Localisation::Cli_LimiteTropGrande(),
                               {asked.trimmed(), QString::number(largest)});
}

void ThrowInvalidValue(const QString& option, const QString& value)
{
    throw UsageFailure{
        Fncts::FillTemplate(Localisation::Cli_ValeurInvalide(), {QStringLiteral("--") + option, value})};
}

} // namespace Cli

namespace Cli {

std::optional<bool> TakeSpelling1990(Arguments& arguments)
{
    const auto spelling = arguments.takeValue(QStringLiteral("orthographe"));
    if (!spelling)
        return std::nullopt;
    if (*spelling == u"traditionnelle")
        return false;
    if (*spelling != u"1990")
        ThrowInvalidValue(QStringLiteral("orthographe"), *spelling);
    return true;
}

} // namespace Cli
