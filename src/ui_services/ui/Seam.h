// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

// The program's one shape for a call that a test observes or answers in place of the system.
// While a hook is set, the program hands it the call instead of making it (a beep, a sound, a web
// address, the quit) or takes its answer instead of the system's (the screen's size), and a test
// can alter a result on its way (to see a discrepancy told). Set returns the hook it replaces, so
// that a test puts it back. Empty in the program. UI thread only.
//
// The dialogs, which a test must answer in order and see what they showed, use the scripted form
// of the same idea (ScriptedSeam: a queue of answers and the record of what was shown).
template <class Signature> class Seam {
  public:
    using Hook = std::function<Signature>;

    Hook Set(Hook hook) { return std::exchange(m_hook, std::move(hook)); }
    bool IsSet() const { return static_cast<bool>(m_hook); }

    // Runs a copy of the hook, which may so replace itself.
    template <class... Args> decltype(auto) operator()(Args&&... args) const
    {
        const Hook hook = m_hook;
        return hook(std::forward<Args>(args)...);
    }

  private:
    Hook m_hook;
};
