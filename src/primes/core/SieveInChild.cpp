// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/SieveInChild.h"

#include "primes/core/NumbersMemory.h"
#include "ui_services/core/RemoveOnSignal.h"

#include <flint/fmpz.h>
#include <flint/fmpz_factor.h>
#include <flint/qsieve.h>
#include <gmp.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The child's status when FLINT or GMP could not allocate.
constexpr int MemoryFullStatus = 5;

// The child's allocations: a refusal ends the child with MemoryFullStatus, where FLINT would
// print its own words and abort.
[[noreturn]] void MemoryFull()
{
    ::_exit(MemoryFullStatus);
}

void EndChildOnMemoryFull()
{
    NumbersMemory::EndOnRefusal(MemoryFull);
    std::set_new_handler(MemoryFull);
}

// A new folder only this user may enter, under TMPDIR or /tmp; empty when none could be made.
std::string MakePrivateFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string path = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/marvolentix-crible-XXXXXX";
    if (::mkdtemp(path.data()) == nullptr)
        return {};
    return path;
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(4);
        done += static_cast<std::size_t>(n);
    }
}

// The child: sieves in `folder` and writes the factors on `out`, one per line, repeated.
[[noreturn]] void RunChild(const std::string& n, const std::string& folder, int out, pid_t parent)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
    // A parent killed outright (kill -9) cannot stop the sieve: the sieve ends with it.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
        ::_exit(3);
    if (::chdir(folder.c_str()) != 0)
        ::_exit(3);
    EndChildOnMemoryFull();
    fmpz_t value;
    fmpz_init(value);
    fmpz_set_str(value, n.c_str(), 10);
    fmpz_factor_t found;
    fmpz_factor_init(found);
    qsieve_factor(found, value);
    std::string text;
    for (slong i = 0; i < found->num; ++i) {
        char* figures = fmpz_get_str(nullptr, 10, found->p + i);
        for (ulong e = 0; e < found->exp[i]; ++e)
            text.append(figures).push_back('\n');
        flint_free(figures);
    }
    WriteAll(out, text);
    ::_exit(0);
}

// Reads the child's lines until it closes the pipe; false when the deadline passes first.
bool ReadUntilEnd(int in, std::optional<Clock::time_point> deadline, std::string& text)
{
    char buffer[4096];
    for (;;) {
        int wait = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            wait = static_cast<int>(std::min<long long>(left.count(), 1 << 30));
        }
        pollfd watch{in, POLLIN, 0};
        const int ready = ::poll(&watch, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            continue; // the deadline is checked again above
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

} // namespace

SieveOutcome SieveInChild(const std::string& n, std::optional<Clock::time_point> deadline)
{
    const std::string folder = MakePrivateFolder();
    if (folder.empty())
        return {};
    SieveOutcome outcome;
    {
        RemoveFolderOnSignal removeOnSignal(QByteArray::fromStdString(folder));
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) == 0) {
            const pid_t parent = ::getpid();
            const pid_t child = ::fork();
            if (child == 0)
                RunChild(n, folder, pipe[1], parent);
            // No process could be made for want of memory.
            outcome.memoryFull = child < 0 && errno == ENOMEM;
            outcome.noProcess = child < 0 && errno == EAGAIN;
            ::close(pipe[1]);
            if (child > 0) {
                removeOnSignal.SetChild(child);
                std::string text;
                const bool ended = ReadUntilEnd(pipe[0], deadline, text);
                if (!ended)
                    ::kill(child, SIGKILL);
                int status = 0;
                while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
                }
                removeOnSignal.SetChild(0);
                if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    outcome.factors = Lines(text);
                outcome.memoryFull = ended && WIFEXITED(status) && WEXITSTATUS(status) == MemoryFullStatus;
            }
            ::close(pipe[0]);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return outcome;
}
