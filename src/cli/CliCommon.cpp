// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommon.h"

#include "cli/TerminalText.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
        if (m_buffer.size() >= (1u << 16))
            flush();
    }
    void flush()
    {
        WriteOut(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

  private:
    std::string m_buffer;
};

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

int RunPerInput(const QStringList& operands, const std::function<Outcome(const QString&)>& each)
{
    LineWriter writer;
    bool anyFailed = false;
    auto handle = [&](const QString& input) {
        const Outcome outcome = each(input);
        anyFailed = anyFailed || outcome.failed;
        writer.write(outcome.text);
    };
    if (!operands.isEmpty()) {
        for (const QString& operand : operands)
            handle(operand);
    } else {
        char* line = nullptr;
        std::size_t capacity = 0;
        for (;;) {
            const ssize_t length = ::getline(&line, &capacity, stdin);
            if (length < 0)
                break;
            std::size_t size = static_cast<std::size_t>(length);
            if (size > 0 && line[size - 1] == '\n')
                --size;
            if (size > 0 && line[size - 1] == '\r')
                --size;
            handle(FromTerminal(line, static_cast<qsizetype>(size)));
        }
        const int readError = std::ferror(stdin) ? (errno != 0 ? errno : EIO) : 0;
        std::free(line);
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
    return QString::fromLocal8Bit(std::strerror(error));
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

void ThrowInvalidValue(const QString& option, const QString& value)
{
    throw UsageFailure{
        Fncts::FillTemplate(Localisation::Cli_ValeurInvalide(), {QStringLiteral("--") + option, value})};
}

} // namespace Cli
