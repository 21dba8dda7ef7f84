// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

#include <sys/resource.h>

// While it lives, no file of this process may grow beyond `bytes`: a write past the limit fails
// with EFBIG, as a write on a full disk fails with ENOSPC, without root or a small file system.
// SIGXFSZ, which would end the process, is ignored meanwhile, unless the test leaves it as the
// program under test set it (AsTheProgramSetIt: the program must ignore it itself).
class FileSizeLimit {
  public:
    enum class Signal { Ignored, AsTheProgramSetIt };
    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignored)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        struct sigaction current {};
        ::sigaction(SIGXFSZ, nullptr, &current);
        m_savedHandler = current.sa_handler;
        if (signal == Signal::Ignored)
            std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lower{bytes, m_saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};
