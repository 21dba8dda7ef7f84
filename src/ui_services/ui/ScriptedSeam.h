// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>
#include <utility>

// The scripted mode of a dialog seam (the message dialog, the file dialogs): no dialog is shown;
// each call records what it asked to show and gets the next queued answer, or, with none queued,
// the responder's (a driver that answers at random). A call with neither, or whose queued answer
// does not fit the dialog, is told to the failure handler (the GUI test support turns it into a
// test failure) and gets the fallback answer at once instead of blocking. UI thread only.
template <class Shown, class Answer> class ScriptedSeam {
  public:
    using FailureHandler = std::function<void(const QString& reason)>;
    using Responder = std::function<Answer(const Shown&)>;

    bool scripted = false;

    void Enqueue(Answer answer, std::function<void()> whileOpen = {})
    {
        m_answers.enqueue({std::move(answer), std::move(whileOpen)});
    }
    qsizetype Pending() const { return m_answers.size(); }
    const QList<Shown>& Recorded() const { return m_recorded; }
    void Clear()
    {
        m_answers.clear();
        m_recorded.clear();
    }
    FailureHandler SetFailureHandler(FailureHandler handler)
    {
        return std::exchange(m_onFailure, std::move(handler));
    }
    Responder SetResponder(Responder responder) { return std::exchange(m_responder, std::move(responder)); }

    // Records `shown` and answers it. `fits` says whether an answer names something the dialog
    // has; a responder's answer that does not fit becomes `unfitting`; `what` names the dialog in
    // a failure. The recorded entry gets the answer given in its `answerField`. Recorded in the
    // order the dialogs open, also when one opens while another is held open by `whileOpen`.
    template <class Fits>
    Answer Respond(const Shown& shown,
                   Answer Shown::*answerField,
                   const QString& what,
                   const Answer& fallback,
                   const Answer& unfitting,
                   Fits fits)
    {
        const qsizetype index = m_recorded.size();
        m_recorded.append(shown);
        const Answer answer = Next(shown, what, fallback, unfitting, fits);
        if (index < m_recorded.size())
            m_recorded[index].*answerField = answer;
        return answer;
    }

    void Fail(const QString& reason) const
    {
        if (m_onFailure)
            m_onFailure(reason);
        else
            qWarning("%s", qUtf8Printable(reason));
    }

  private:
    struct Queued {
        Answer answer;
        std::function<void()> whileOpen;
    };

    template <class Fits>
    Answer
    Next(const Shown& shown, const QString& what, const Answer& fallback, const Answer& unfitting, Fits fits)
    {
        if (m_answers.isEmpty() && m_responder) {
            Answer answer = m_responder(shown);
            return fits(answer) ? answer : unfitting;
        }
        if (m_answers.isEmpty()) {
            Fail(QStringLiteral("no scripted answer left for %1").arg(what));
            return fallback;
        }
        Queued next = m_answers.dequeue();
        if (next.whileOpen)
            next.whileOpen();
        if (!fits(next.answer)) {
            Fail(QStringLiteral("the scripted answer does not fit %1").arg(what));
            return fallback;
        }
        return next.answer;
    }

    QQueue<Queued> m_answers;
    QList<Shown> m_recorded;
    FailureHandler m_onFailure;
    Responder m_responder;
};
