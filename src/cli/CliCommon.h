// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Shared plumbing of the command-line tool: arguments, one-result-per-input loop, exit codes.
namespace Cli {

enum ExitCode { Success = 0, InputError = 1, UsageError = 2 };

// Thrown by the argument readers; main prints the text and the help hint on standard error.
struct UsageFailure {
    QString message;
};

// Arguments of one command, options ("--name" or "--name=value") apart from operands.
class Arguments {
  public:
    explicit Arguments(QStringList args) : m_args(std::move(args)) {}

    // True when the flag is present (removed from the list).
    bool takeFlag(const QString& name);
    // The value of "--name VALUE" or "--name=VALUE" (removed from the list), if present.
    std::optional<QString> takeValue(const QString& name);
    // What is left once every option has been taken: the operands. Any remaining "--option"
    // is a usage error; "--" ends the options.
    QStringList operands() const;

  private:
    QStringList m_args;
};

// Result of one input: the text to print and whether it is an error text or a message.
struct Outcome {
    QString text;
    bool failed = false;
    QStringList followingLines = {}; // printed after the text, each on a line of its own
};

// A quicker way through the inputs that need no text conversion (plain ASCII figures, say):
// appends the result to `out`, without line end, sets `failed` when it is an error text and
// returns true; or returns false, and the input goes to the general handler.
using ByteShortcut = std::function<bool(std::string_view input, std::string& out, bool& failed)>;

// Runs `each` on every operand or, with none, on every line of standard input (a final CR
// dropped), printing one line per input; `shortcut`, when given, is offered every input first.
// Returns Success, or InputError when any input failed or standard input could not be read (a
// folder, an I/O error: said on standard error).
int RunPerInput(const QStringList& operands,
                const std::function<Outcome(const QString&)>& each,
                const ByteShortcut& shortcut = nullptr);

// The cause a system error number stands for, in French (FileErrorCause).
QString SystemError(int error);

// Writes on standard output at once, noting the first failure for CheckOutput.
void WriteOut(const char* data, std::size_t size);
void WriteOut(const QString& text);

// True once a write on standard output has failed (a closed pipe, a full disk).
bool OutputFailed();

// Flushes standard output and checks that everything written reached it: on a failure (a full
// disk, a closed pipe, a bad descriptor) says so on standard error and returns InputError instead
// of Success; another status is kept.
int CheckOutput(int status);

// Writes a line on standard error.
void PrintError(const QString& text);

// The sentence for a number beyond the largest one a command takes.
QString LimitTooLargeText(const QString& asked, quint64 largest);
// "--orthographe 1990" (true) or "--orthographe traditionnelle" (false); nothing without the option.
std::optional<bool> TakeSpelling1990(Arguments& arguments);

// The usage failure for a bad value of an option.
[[noreturn]] void ThrowInvalidValue(const QString& option, const QString& value);

} // namespace Cli
