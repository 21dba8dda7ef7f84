// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/WinChargSauvNb1ers.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/core/PrimesFileCheck.h"
#include "primes/core/PrimesFileLoad.h"
#include "primes/core/PrimesFileLock.h"
#include "primes/core/PrimesFileSave.h"
#include "primes/core/PrimesFileSavePlan.h"
#include "primes/core/PrimesFileSaveReport.h"
#include "primes/ui/PrimeJobs.h"
#include "primes/ui/PrimesFileGone.h"
#include "ui_services/core/PathHelpers.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

constexpr int WindowWidth = 400;
constexpr int WindowHeight = 72;
// Beside its title, the title bar holds the window's icon and buttons (minimise, maximise, close)
// and the window manager's margins.
constexpr int TitleBarRoom = 120;
constexpr int BarMaximum = 1000;
// The bar and the window are refreshed 40 times a second while the file thread works.
constexpr int RefreshMs = 25;
constexpr qint64 MinimumTicks = 6;
// Another program saving the same file is waited for this long, on the file thread.
constexpr std::chrono::milliseconds LockWait{3000};

void TellWriteError(const QString& message)
{
    Fncts::TellCaution(message, nullptr, 3);
}

// Not a primes file: the user keeps it (a later save replaces it, keeping its content beside) or
// forgets it; a quit may close the question unanswered.
ForeignFileAnswer AskAboutForeignFile(const QString& path)
{
    const qint16 answer = Fncts::Ask(Fncts::FillTemplate(Localisation::Txt_FichierContPasNb1er(), {path}),
                                     Localisation::Btn_Enreg(),
                                     Localisation::Btn_NePasEnreg(),
                                     {},
                                     Fncts::IconNote,
                                     Localisation::Txt_ContenuGardeACote());
    if (answer == Fncts::BtnNone)
        return ForeignFileAnswer::Unanswered;
    return answer == Fncts::BtnAction ? ForeignFileAnswer::Keep : ForeignFileAnswer::Forget;
}

// A file never read (busy, unreadable) is replaced only once the user says so.
bool AskToReplaceUnread(const QString& path)
{
    return Fncts::Ask(Fncts::FillTemplate(Localisation::Txt_FichNbPremNonLu(), {path}),
                      Localisation::Btn_Remplacer(),
                      Localisation::Btn_Annuler(),
                      {},
                      Fncts::IconCaution) == Fncts::BtnAction;
}

// The save's end carried out: what counts as saved, the file known, what the user is told.
void TakeSaveEnd(PrimeJobs& jobs, const PrimesFileSaveEnd& saveEnd)
{
    if (saveEnd.written) {
        jobs.FileWork().primesFromFile = saveEnd.primesFromFile;
        jobs.FileWork().knownFile = saveEnd.known;
    }
    if (!saveEnd.note.isEmpty())
        Fncts::Tell(saveEnd.note, Fncts::IconNote);
    if (!saveEnd.caution.isEmpty())
        TellWriteError(saveEnd.caution);
}

void TellLateDamage(const QString& path, quint64 kept)
{
    Fncts::TellCaution(PrimesFileLateDamageMessage(path, kept));
}

// Nothing to read (the file unset, missing or unusable): the default table. A file that is gone
// (an unplugged volume) stays chosen, to be read again once it is back, unless the user forgets it.
void LoadNothing(PrimeJobs& jobs, ProgramState& state)
{
    jobs.FileWork().table.reset();
    jobs.FileWork().primesFromFile = 0;
    if (state.FichNbPrems && !state.FichNbPrems->isEmpty())
        AskAboutGonePrimesFile(state.FichNbPrems, *state.FichNbPrems);
}

// A read run on the file thread under the file's lock, and what it brings back.
struct LoadJob {
    QString path;
    quint64 budget = 0;
    const std::atomic<bool>* stop = nullptr;
    PrimesFileReadOutcome outcome;

    void Run(const PrimesFileProgress& progress)
    {
        outcome.lockProblem = WithPrimesFileLock(path, LockWait, [&] {
            PrimesFileReadResult& read = outcome.read.emplace(PrimesFileRead(path, budget, progress, stop));
            // Cut short by the memory budget: its size may still vouch for its whole range.
            if (read.memoryFull && !read.stopped)
                outcome.rangeEnd = PrimesFileRangeEnd(path, read.headerCount, read.perLine);
        });
    }
};

// The load's decision, the user asked about a file that is not a primes file, and carried out:
// the table, the file known, the file forgotten, the caution.
PrimesFileLoad TakeLoad(PrimeJobs& jobs, ProgramState& state, LoadJob& job)
{
    PrimesFileLoad load = PrimesFileLoadFor(job.path, job.outcome);
    if (load.askAboutForeign)
        PrimesFileForeignAnswered(load, AskAboutForeignFile(job.path));
    const PrimeJobs::TableAndFile held = jobs.FileWork();
    if (load.tableFromRead)
        held.table = std::move(job.outcome.read->table);
    else
        held.table.reset();
    held.primesFromFile = load.primesFromFile;
    held.knownFile = load.known;
    if (load.forgetFile)
        state.FichNbPrems.reset();
    if (!load.caution.isEmpty())
        Fncts::TellCaution(load.caution);
    return load;
}

// A file trusted by its size counts as known to its end, and is read again all the same, in the
// background while the program is used.
void CheckTrustedFileLater(PrimeJobs& jobs, const PrimesFileLoad& load)
{
    if (!load.trustedEnd)
        return;
    jobs.ExtendKnown(*load.trustedEnd);
    jobs.CheckFileInBackground(*load.trustedEnd, load.headerCount, load.perLine, TellLateDamage);
}

// The check still under way of the file at `path`, which a save over it runs first.
std::optional<PrimeJobs::FileCheckAsked> UncheckedAt(const PrimeJobs& jobs, const QString& path)
{
    std::optional<PrimeJobs::FileCheckAsked> unchecked = jobs.UncheckedFile();
    if (unchecked && unchecked->file.path != path)
        unchecked.reset();
    return unchecked;
}

// A save run on the file thread under the file's lock, and what it brings back.
struct SaveJob {
    SaveJob(PrimesFileSaveRequest asked, PrimesSource from, std::optional<PrimeJobs::FileCheckAsked> check)
        : request(std::move(asked)), source(from), unchecked(std::move(check))
    {
    }

    PrimesFileSaveRequest request;
    PrimesSource source;
    // The file about to be replaced was still being checked: the save checks it first, so that
    // damage the check would find is told and the damaged file kept beside.
    std::optional<PrimeJobs::FileCheckAsked> unchecked;

    std::optional<PrimesFileCheckResult> checked;
    std::optional<PrimesFileSaveResult> saved;
    std::optional<PrimesFileStamp> stampNow;
    QString lockProblem;

    void Run(const PrimesFileProgress& progress)
    {
        lockProblem = WithPrimesFileLock(request.path, LockWait, [&] {
            PrimesFileSaveRequest asked = request;
            if (unchecked) {
                checked = PrimesFileCheck(unchecked->file.path,
                                          unchecked->fileEnd,
                                          unchecked->count,
                                          unchecked->perLine,
                                          source.stop,
                                          progress);
                if (FoundDamage())
                    asked.keepOld = KeepOldBeside::AlwaysAsDamaged;
            }
            saved = PrimesFileSave(asked, source, progress);
            if (saved->outcome == PrimesFileSaveOutcome::Written)
                stampNow = PrimesFileStampOf(request.path);
        });
    }

    bool FoundDamage() const
    {
        return checked && checked->outcome == PrimesFileCheckResult::Outcome::Damaged;
    }

    // What counts as saved, the file known, what the user is told; a check's damage found over a
    // file not replaced is taken and told as a check's (once the file work ends).
    bool Take(PrimeJobs& jobs) const
    {
        std::optional<quint64> soundBeforeDamage;
        if (FoundDamage())
            soundBeforeDamage = checked->soundCount;
        const PrimesFileSaveEnd saveEnd =
            PrimesFileSaveEndFor(request.path, source, saved, lockProblem, stampNow, soundBeforeDamage);
        if (checked && !saveEnd.written)
            jobs.TakeCheckVerdict(*unchecked, *checked);
        TakeSaveEnd(jobs, saveEnd);
        return saveEnd.written;
    }
};

} // namespace

struct WinChargSauvNb1ers::Work {
    std::atomic<quint64> done{0};
    std::atomic<quint64> total{0};
    // Raised by Escape (or a quit, for a load); the file thread's reader and writer look at it
    // between pieces.
    std::atomic<bool> stop{false};
    // The stop came from a quit: nothing more is told.
    std::atomic<bool> quitting{false};
};

WinChargSauvNb1ers::WinChargSauvNb1ers(Busy& busy, QWidget* parent)
    : MovableModal(parent), m_busy(busy), m_work(std::make_shared<Work>())
{
    setObjectName(QStringLiteral("WinChargSauvNb1ers"));
    setWindowTitle(QStringLiteral("… Lect/Sauv Nombres Premiers …"));
    setFixedSize(WindowWidth, WindowHeight);
    ProgBarNb1ers = new QProgressBar(this);
    ProgBarNb1ers->setObjectName(QStringLiteral("ProgBarNb1ers"));
    ProgBarNb1ers->setRange(0, 100);
    ProgBarNb1ers->setTextVisible(false);
    StaticTextFormNbre = new QLabel(Localisation::StTextFormNbre(), this);
    StaticTextFormNbre->setObjectName(QStringLiteral("StaticTextFormNbre"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    column->addWidget(ProgBarNb1ers);
    column->addWidget(StaticTextFormNbre);
    // The bar follows the file thread's progress while it works.
    m_refresh = new QTimer(this);
    m_refresh->setInterval(RefreshMs);
    connect(m_refresh, &QTimer::timeout, this, &WinChargSauvNb1ers::MoveBar);
}

int WinChargSauvNb1ers::WidthForTitle(const QWidget& window, const QString& title)
{
    // The toolkit shows the program's name after the title; the window manager draws both in a
    // bold face most often, which the window's own bold face stands for.
    const QString shown = title + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
    QFont font = window.font();
    font.setBold(true);
    return std::max(WindowWidth, QFontMetrics(font).horizontalAdvance(shown) + TitleBarRoom);
}

void WinChargSauvNb1ers::Event_Opening(const QString& title)
{
    setWindowTitle(title);
    setFixedSize(WidthForTitle(*this, title), WindowHeight);
    ProgBarNb1ers->setRange(0, BarMaximum);
    ProgBarNb1ers->setValue(0);
    if (const QWidget* owner = parentWidget(); owner != nullptr && owner->isVisible())
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    BeginMovableModal();
    m_openedAt = Fncts::Ticks();
    show();
    raise();
}

void WinChargSauvNb1ers::MoveBar()
{
    const quint64 t = m_work->total.load(std::memory_order_relaxed);
    const quint64 d = std::min(m_work->done.load(std::memory_order_relaxed), t);
    ProgBarNb1ers->setValue(t == 0 ? 0 : static_cast<int>(d * BarMaximum / t));
}

void WinChargSauvNb1ers::RunJob(std::function<void(const PrimesFileProgress&)> work,
                                std::function<void()> done)
{
    const std::shared_ptr<Work> shared = m_work;
    PrimesFileProgress progress = [shared](quint64 d, quint64 t) {
        shared->total.store(t, std::memory_order_relaxed);
        shared->done.store(d, std::memory_order_relaxed);
    };
    auto offUiThread = [work = std::move(work), progress = std::move(progress)] {
        if (Seams::BeforeFileWork.IsSet())
            Seams::BeforeFileWork();
        work(progress);
    };
    auto atTheEnd = [this, done = std::move(done)] {
        m_refresh->stop();
        MoveBar();
        done();
    };
    m_refresh->start();
    if (!m_busy.Run(this, offUiThread, atTheEnd)) {
        // The table is the file work's, so no job holds the runner; should one all the same, the
        // work is done here.
        offUiThread();
        atTheEnd();
    }
}

void WinChargSauvNb1ers::reject()
{
    // Escape while a save writes: the writing stops, the old file staying as it was; while a load
    // reads: the reading stops, the file staying as it was.
    if (!m_work->stop.exchange(true))
        Fncts::PlayT(Fncts::Zoum, true);
}

void WinChargSauvNb1ers::keyPressEvent(QKeyEvent* event)
{
    // The window holds the commands, the menu's shortcut with them: the quit key is heard here.
    if (event->matches(QKeySequence::Quit)) {
        m_busy.AskQuit();
        return;
    }
    MovableModal::keyPressEvent(event);
}

void WinChargSauvNb1ers::closeEvent(QCloseEvent* event)
{
    if (m_loading && OnlyOwnButtonsClose()) {
        event->ignore();
        reject();
        return;
    }
    MovableModal::closeEvent(event);
}

void WinChargSauvNb1ers::StopForQuit()
{
    if (!m_loading)
        return;
    m_work->quitting.store(true);
    m_work->stop.store(true);
}

void WinChargSauvNb1ers::Finish(std::function<void()> then)
{
    AllowClose();
    auto closeAndGoOn = [this, then = std::move(then)] {
        FermeFentr();
        deleteLater();
        if (then)
            then();
    };
    const qint64 left = m_openedAt + MinimumTicks - Fncts::Ticks();
    // Without an event loop (the program ending) the window closes at once.
    if (left > 0 && !m_busy.DeliveringNow())
        QTimer::singleShot(static_cast<int>(left * 1000 / 60) + 1, this, closeAndGoOn);
    else
        closeAndGoOn();
}

void WinChargSauvNb1ers::LoadNb1ers(PrimeJobs& jobs,
                                    ProgramState& state,
                                    QWidget* parent,
                                    std::function<void()> then)
{
    const auto goOn = [then] {
        if (then)
            then();
    };
    if (!jobs.BeginFileWork()) {
        goOn();
        return;
    }
    // Nothing to read, so no progress window: it would only hold the start-up for its minimum
    // time on screen.
    if (!state.PrimesFileUsable()) {
        LoadNothing(jobs, state);
        jobs.EndFileWork();
        goOn();
        return;
    }
    auto* window = new WinChargSauvNb1ers(jobs.ProgramBusy(), parent);
    window->m_loading = true;
    window->Event_Opening(Localisation::WinChargNb1ersTitre());
    const auto job = std::make_shared<LoadJob>(
        LoadJob{*state.FichNbPrems, jobs.FileWork().table.memoryBudget(), &window->m_work->stop, {}});
    window->RunJob([job](const PrimesFileProgress& progress) { job->Run(progress); },
                   [window, job, &jobs, &state, goOn] {
                       job->outcome.quitting = window->m_work->quitting.load();
                       const PrimesFileLoad load = TakeLoad(jobs, state, *job);
                       window->EndFileWork(jobs, [&jobs, load, goOn] {
                           CheckTrustedFileLater(jobs, load);
                           goOn();
                       });
                   });
}

void WinChargSauvNb1ers::EndFileWork(PrimeJobs& jobs, std::function<void()> then)
{
    Finish([&jobs, then = std::move(then)] {
        jobs.EndFileWork();
        then();
    });
}

void WinChargSauvNb1ers::SaveNb1ers(PrimeJobs& jobs,
                                    const ProgramState& state,
                                    QWidget* parent,
                                    std::function<void(bool)> then)
{
    const auto goOn = [then](bool written) {
        if (then)
            then(written);
    };
    // Every prime the program knows goes to the file: past the table, sieved again as it is written.
    const KnownPrimes range = jobs.Known();
    if (!jobs.BeginFileWork()) {
        goOn(false);
        return;
    }
    auto* window = new WinChargSauvNb1ers(jobs.ProgramBusy(), parent);
    window->Event_Opening(Localisation::WinSauvNb1ersTitre());
    const auto unwritten = [window, &jobs, goOn] { window->EndFileWork(jobs, [goOn] { goOn(false); }); };
    if (!state.FichNbPrems || state.FichNbPrems->isEmpty()) {
        TellWriteError(Localisation::Txt_ErreurEcritFich());
        unwritten();
        return;
    }
    const QString path = *state.FichNbPrems;
    const PrimesFileSavePlan plan =
        PrimesFileSavePlanFor(jobs.FileWork().knownFile, path, state.NbreNbPparLigne, QDate::currentDate());
    if (plan.askFirst && !AskToReplaceUnread(path)) {
        unwritten();
        return;
    }
    // The stop flag lives with the window's work, which the thread shares.
    const auto job =
        std::make_shared<SaveJob>(plan.request,
                                  PrimesFileSaveSource(jobs.FileWork().table, range, &window->m_work->stop),
                                  UncheckedAt(jobs, path));
    window->RunJob([job](const PrimesFileProgress& progress) { job->Run(progress); },
                   [window, job, &jobs, goOn] {
                       const bool written = job->Take(jobs);
                       window->EndFileWork(jobs, [goOn, written] { goOn(written); });
                   });
}
