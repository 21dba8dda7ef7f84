// SPDX-License-Identifier: GPL-3.0-or-later
// A save's temporary goes with a process ended by SIGINT, SIGTERM or SIGHUP, which still ends by
// that signal; a signal the caller ignores stays ignored, and a file no longer noted stays.
#include "ui_services/core/RemoveOnSignal.h"

#include "support/RowName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SignalRow {
    std::string name;
    int signal;
    bool ignoredBefore; // the caller ignores it (nohup): the handler is not set
    bool stillNoted;    // the file is still being written when the signal comes
    bool removed;
    bool endsBySignal;
};

class RemoveOnSignalCase : public ::testing::TestWithParam<SignalRow> {};

TEST_P(RemoveOnSignalCase, RemovesTheNotedFileAndEndsAsTheSignalSays)
{
    const SignalRow& row = GetParam();
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("p.txt.tmp-1-0")));
    ASSERT_TRUE(QFile(QString::fromLocal8Bit(path)).open(QIODevice::WriteOnly));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process as a user's shell starts it: the signal at its usual action, or ignored.
        ::signal(row.signal, row.ignoredBefore ? SIG_IGN : SIG_DFL);
        InstallRemoveOnSignal();
        {
            const RemoveOnSignal noted(path);
            if (row.stillNoted)
                ::raise(row.signal);
        }
        ::raise(row.signal);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(::access(path.constData(), F_OK) != 0, row.removed);
    EXPECT_EQ(WIFSIGNALED(status), row.endsBySignal);
    if (row.endsBySignal) {
        EXPECT_EQ(WTERMSIG(status), row.signal);
    }
}

INSTANTIATE_TEST_SUITE_P(RemoveOnSignal,
                         RemoveOnSignalCase,
                         ::testing::Values(SignalRow{"Interrupt", SIGINT, false, true, true, true},
                                           SignalRow{"Terminate", SIGTERM, false, true, true, true},
                                           SignalRow{"HangUp", SIGHUP, false, true, true, true},
                                           SignalRow{"AfterTheSave", SIGTERM, false, false, false, true},
                                           SignalRow{"IgnoredUnderNohup", SIGHUP, true, true, false, false}),
                         RowName());

} // namespace
