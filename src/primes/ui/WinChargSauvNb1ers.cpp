// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/WinChargSauvNb1ers.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"
#include "primes/core/PrimesFileLock.h"
#include "primes/core/PrimesFileSave.h"
#include "primes/core/PrimesFileSavePlan.h"
#include "primes/ui/PrimeJobs.h"
#include "primes/ui/PrimesFileGone.h"
#include "ui_services/core/PathHelpers.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"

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

void DefaultTable(PrimeTable& table, quint64& primesFromFile)
{
    table.reset();
    primesFromFile = 0;
}

void TellWriteError(const QString& message)
{
    Fncts::TellCaution(message, nullptr, 3);
}

// A file read only in part: damaged, or more than the memory budget holds. Says which file, why,
// and what was taken from it.
QString ReadShortMessage(const PrimesFileReadResult& read, const QString& path, quint64 kept)
{
    const QString count = FormatNbre(QString::number(kept), true, QLocale()).trimmed();
    if (read.memoryFull)
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremTropGrand(), {path, count});
    const QString what = read.valuesRead >= 4
                             ? Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {count})
                             : Localisation::Txt_AucunNbPremRepris();
    return Fncts::FillTemplate(Localisation::Txt_FichNbPremEndommage(), {path, what});
}

QString Grouped(quint64 n)
{
    return FormatNbre(QString::number(n), true, QLocale()).trimmed();
}

// Damage that the background check found in a file trusted by its size, told as for any damaged
// file.
void TellLateDamage(const QString& path, quint64 kept)
{
    Fncts::TellCaution(Fncts::FillTemplate(
        Localisation::Txt_FichNbPremEndommage(),
        {path, Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {Grouped(kept)})}));
}

// Why a save did not happen, naming the file and what was kept.
QString SaveFailureMessage(const PrimesFileSaveResult& saved, const QString& path)
{
    const QString cause = saved.cause.isEmpty() ? Localisation::Txt_CauseErreurES() : saved.cause;
    switch (saved.outcome) {
    case PrimesFileSaveOutcome::Written:
        break;
    case PrimesFileSaveOutcome::NotRegular:
        return Fncts::FillTemplate(Localisation::Txt_FichierNonEcrit(),
                                   {path, Localisation::Txt_CausePasFichier()});
    case PrimesFileSaveOutcome::ChangedOnDisk:
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremModifie(), {path});
    case PrimesFileSaveOutcome::OldNotKept:
        if (saved.oldKind == PrimesFileThere::Kind::OwnFile)
            return Fncts::FillTemplate(Localisation::Txt_AncienNonGardeCompte(),
                                       {path, Grouped(saved.oldCount), Grouped(saved.newCount), cause});
        return Fncts::FillTemplate(Localisation::Txt_AncienNonGardeCause(), {path, cause});
    case PrimesFileSaveOutcome::WriteError:
        // A new file: there is no old one to have stayed as it was.
        return Fncts::FillTemplate(saved.hadFile ? Localisation::Txt_FichierNonEcrit()
                                                 : Localisation::Txt_FichierNonEcritNouveau(),
                                   {path, cause});
    }
    return Localisation::Txt_ErreurEcritFich();
}

// Where the old file went, with both counts when it was a primes file of ours.
QString KeptMessage(const PrimesFileSaveResult& saved, const QString& path)
{
    if (saved.oldKind == PrimesFileThere::Kind::OwnFile && saved.keptBecause != KeptBecause::Damaged)
        return Fncts::FillTemplate(Localisation::Txt_AncienGardeCompte(),
                                   {path, Grouped(saved.oldCount), Grouped(saved.newCount), saved.keptPath});
    return Fncts::FillTemplate(Localisation::Txt_AncienFichGarde(), {saved.keptPath});
}

// Not a primes file: the user keeps it (a later save replaces it, keeping its content beside) or
// forgets it. False when the question went unanswered (a quit closed it): the file stays chosen,
// as it was.
bool AskAboutForeignFile(const QString& path, std::optional<QString>& fichNbPrems)
{
    const qint16 answer = Fncts::Ask(Fncts::FillTemplate(Localisation::Txt_FichierContPasNb1er(), {path}),
                                     Localisation::Btn_Enreg(),
                                     Localisation::Btn_NePasEnreg(),
                                     {},
                                     Fncts::IconNote,
                                     Localisation::Txt_ContenuGardeACote());
    if (answer == Fncts::BtnNone)
        return false;
    if (answer != Fncts::BtnAction)
        fichNbPrems.reset();
    return true;
}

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
    if (!jobs.BeginFileWork()) {
        if (then)
            then();
        return;
    }
    {
        const PrimeJobs::TableAndFile held = jobs.FileWork();
        auto& [table, primesFromFile, known] = held;
        // Nothing to read, so no progress window: it would only hold the start-up for its
        // minimum time on screen.
        if (!state.PrimesFileUsable()) {
            DefaultTable(table, primesFromFile);
            // A file that is gone (an unplugged volume) stays chosen, to be read again once it is
            // back, unless the user forgets it.
            if (state.FichNbPrems && !state.FichNbPrems->isEmpty())
                AskAboutGonePrimesFile(state.FichNbPrems, *state.FichNbPrems);
            jobs.EndFileWork();
            if (then)
                then();
            return;
        }
    }
    auto* window = new WinChargSauvNb1ers(jobs.ProgramBusy(), parent);
    window->m_loading = true;
    window->Event_Opening(Localisation::WinChargNb1ersTitre());
    const QString path = *state.FichNbPrems;
    const std::shared_ptr<Work> work = window->m_work;
    const quint64 budget = jobs.FileWork().table.memoryBudget();
    struct Outcome {
        std::optional<PrimesFileReadResult> read;
        QString lockProblem;
    };
    const auto outcome = std::make_shared<Outcome>();
    window->RunJob(
        [outcome, path, budget, work](const PrimesFileProgress& progress) {
            PrimesFileLock lock(path);
            const PrimesFileLock::Result locked = lock.Lock(LockWait);
            outcome->lockProblem = PrimesFileLockMessage(locked, lock, path);
            if (outcome->lockProblem.isEmpty())
                outcome->read = PrimesFileRead(path, budget, progress, &work->stop);
        },
        [window, outcome, path, work, &jobs, &state, then] {
            const PrimeJobs::TableAndFile held = jobs.FileWork();
            auto& [table, primesFromFile, known] = held;
            std::optional<PrimesFileReadResult>& read = outcome->read;
            std::optional<quint64> fileEnd;
            known = {path, read ? read->stamp : std::nullopt, false, false, false, false};
            // Not read at all: the default table, none of it new, and the file never replaced unasked.
            const auto unread = [&](const QString& message) {
                DefaultTable(table, primesFromFile);
                primesFromFile = table.size();
                known.unread = true;
                Fncts::TellCaution(message);
            };
            if (!read) {
                unread(outcome->lockProblem);
            } else if (read->stopped) {
                // Stopped before its end: what was read is kept, none of it new, and the whole
                // file is kept beside before a save replaces it.
                table = std::move(read->table);
                primesFromFile = table.size();
                known.partial = true;
                if (!work->quitting.load())
                    Fncts::TellCaution(Fncts::FillTemplate(
                        Localisation::Txt_FichNbPremLectureArretee(),
                        {path, FormatNbre(QString::number(table.size()), true, QLocale()).trimmed()}));
            } else {
                switch (read->outcome) {
                case PrimesFileOutcome::Table:
                    table = std::move(read->table);
                    primesFromFile = read->countInFile;
                    break;
                case PrimesFileOutcome::Empty:
                    DefaultTable(table, primesFromFile);
                    break;
                case PrimesFileOutcome::NotPrimesFile:
                    DefaultTable(table, primesFromFile);
                    // Unanswered, nothing is offered for saving over it.
                    if (!AskAboutForeignFile(path, state.FichNbPrems))
                        primesFromFile = table.size();
                    known.foreign = true;
                    break;
                case PrimesFileOutcome::ReadError:
                case PrimesFileOutcome::NotRegularFile:
                    if (!read->damaged && !read->memoryFull) {
                        unread(Fncts::FillTemplate(Localisation::Txt_FichNbPremNonLuCause(),
                                                   {path, read->cause}));
                        break;
                    }
                    // The sound beginning of a damaged file (or else 2, 3, 5, 7) is kept; none of it
                    // is new. A later save keeps the damaged file beside before replacing it, and so
                    // the whole of a file that the memory budget cut short.
                    table = std::move(read->table);
                    primesFromFile = table.size();
                    known.damaged = read->damaged;
                    // A whole file larger than the budget: the table keeps what fits, the rest of
                    // its range is answered by counting, and all of it counts as saved, so it is
                    // never rewritten shorter.
                    if (read->memoryFull)
                        fileEnd = PrimesFileRangeEnd(path, read->headerCount, read->perLine);
                    if (fileEnd) {
                        primesFromFile = read->headerCount;
                        break;
                    }
                    known.partial = read->memoryFull;
                    Fncts::TellCaution(ReadShortMessage(*read, path, table.size()));
                    break;
                }
            }
            const quint64 headerCount = read ? read->headerCount : 0;
            const auto perLine = static_cast<int>(read ? read->perLine : 0);
            window->Finish([&jobs, fileEnd, headerCount, perLine, then] {
                jobs.EndFileWork();
                if (fileEnd) {
                    jobs.ExtendKnown(*fileEnd);
                    // Trusted by its size: read again all the same, while the program is used.
                    jobs.CheckFileInBackground(*fileEnd, headerCount, perLine, TellLateDamage);
                }
                if (then)
                    then();
            });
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
    const auto end = [window, &jobs, goOn](bool written) {
        window->Finish([&jobs, goOn, written] {
            jobs.EndFileWork();
            goOn(written);
        });
    };
    const std::optional<QString>& fichNbPrems = state.FichNbPrems;
    if (!fichNbPrems || fichNbPrems->isEmpty()) {
        TellWriteError(Localisation::Txt_ErreurEcritFich());
        end(false);
        return;
    }
    const QString path = *fichNbPrems;
    const PrimeJobs::TableAndFile held = jobs.FileWork();
    const PrimesFileSavePlan plan =
        PrimesFileSavePlanFor(held.knownFile, path, state.NbreNbPparLigne, QDate::currentDate());
    if (plan.askFirst) {
        const qint16 answer = Fncts::Ask(Fncts::FillTemplate(Localisation::Txt_FichNbPremNonLu(), {path}),
                                         Localisation::Btn_Remplacer(),
                                         Localisation::Btn_Annuler(),
                                         {},
                                         Fncts::IconCaution);
        if (answer != Fncts::BtnAction) {
            end(false);
            return;
        }
    }
    std::atomic<bool>* stop = &window->m_work->stop;
    const PrimeTable& table = held.table;
    const PrimesSource source = range.count() > table.size()
                                    ? PrimesSource{nullptr, range.upTo(), range.count(), stop}
                                    : PrimesSource{&table, table.last(), table.size(), stop};
    struct Outcome {
        std::optional<PrimesFileSaveResult> saved;
        QString lockProblem;
    };
    const auto outcome = std::make_shared<Outcome>();
    // The stop flag lives with the window's work, which the thread shares.
    const std::shared_ptr<Work> work = window->m_work;
    window->RunJob(
        [outcome, path, request = plan.request, source, work](const PrimesFileProgress& progress) {
            PrimesFileLock lock(path);
            const PrimesFileLock::Result locked = lock.Lock(LockWait);
            outcome->lockProblem = PrimesFileLockMessage(locked, lock, path);
            if (outcome->lockProblem.isEmpty())
                outcome->saved = PrimesFileSave(request, source, progress);
        },
        [outcome, path, source, &jobs, end] {
            const PrimeJobs::TableAndFile saving = jobs.FileWork();
            bool written = false;
            if (!outcome->saved) {
                TellWriteError(outcome->lockProblem);
            } else if (outcome->saved->outcome == PrimesFileSaveOutcome::Written) {
                saving.primesFromFile = source.count;
                saving.knownFile = {path, PrimesFileStampOf(path), false, false, false, false};
                written = true;
                if (!outcome->saved->keptPath.isEmpty())
                    Fncts::Tell(KeptMessage(*outcome->saved, path), Fncts::IconNote);
            } else {
                TellWriteError(SaveFailureMessage(*outcome->saved, path));
            }
            end(written);
        });
}
