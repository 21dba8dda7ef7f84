// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommon.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace Cli {
namespace {

// A result spans one output line: its line breaks are written as the two characters "\n".
void appendEscaped(std::string& out, const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    line.replace(u'\r', QStringLiteral("\\n"));
    line.replace(u'\n', QStringLiteral("\\n"));
    out += line.toStdString();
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
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout);
        std::fflush(stdout);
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
        std::ios::sync_with_stdio(false);
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            handle(QString::fromStdString(line));
        }
    }
    return anyFailed ? InputError : Success;
}

void PrintError(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

void ThrowInvalidValue(const QString& option, const QString& value)
{
    throw UsageFailure{
        Fncts::FillTemplate(Localisation::Cli_ValeurInvalide(), {QStringLiteral("--") + option, value})};
}

} // namespace Cli
