// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/WinChargSauvNb1ers.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"
#include "primes/core/PrimesFileLock.h"
#include "primes/core/PrimesFileSave.h"
#include "primes/core/PrimesFileSavePlan.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/core/PathHelpers.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"
#include "ui_services/ui/WorkerThread.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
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

// A lock that kept the file from being read or written: held by a run of this machine, or made
// on another machine (a shared folder), which the user must clear.
QString LockMessage(PrimesFileLock::Result result, const PrimesFileLock& lock, const QString& path)
{
    if (result == PrimesFileLock::Result::OtherHost)
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouAutreHote(),
                                   {path, lock.HolderHost(), lock.LockPath()});
    if (result == PrimesFileLock::Result::NotALock)
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouPasFichier(), {path, lock.LockPath()});
    return Localisation::Txt_FichNbPremOccupe();
}

bool Blocks(PrimesFileLock::Result result)
{
    return result == PrimesFileLock::Result::Busy || result == PrimesFileLock::Result::OtherHost ||
           result == PrimesFileLock::Result::NotALock;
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

// Why a save did not happen, naming the file and what was kept.
QString SaveFailureMessage(const PrimesFileSaveResult& saved, const QString& path)
{
    switch (saved.outcome) {
    case PrimesFileSaveOutcome::Written:
        break;
    case PrimesFileSaveOutcome::NotRegular:
        return Fncts::FillTemplate(Localisation::Txt_FichierNonEcrit(),
                                   {path, Localisation::Txt_CausePasFichier()});
    case PrimesFileSaveOutcome::ChangedOnDisk:
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremModifie(), {path});
    case PrimesFileSaveOutcome::DamagedNotKept:
        return Fncts::FillTemplate(Localisation::Txt_AncienNonGarde(), {path});
    case PrimesFileSaveOutcome::WriteError:
        return Fncts::FillTemplate(
            Localisation::Txt_FichierNonEcrit(),
            {path, saved.cause.isEmpty() ? Localisation::Txt_CauseErreurES() : saved.cause});
    }
    return Localisation::Txt_ErreurEcritFich();
}

// Not a primes file: the user keeps it (a later save overwrites it) or forgets it.
void AskAboutForeignFile(std::optional<QString>& fichNbPrems)
{
    const qint16 answer = Fncts::Ask(Localisation::Txt_CeFichContPasNb1er(),
                                     Localisation::Btn_Enreg(),
                                     Localisation::Btn_NePasEnreg(),
                                     {},
                                     Fncts::IconNote,
                                     Localisation::Txt_CeciEffSonCont());
    if (answer != Fncts::BtnAction)
        fichNbPrems.reset();
}

} // namespace

WinChargSauvNb1ers::WinChargSauvNb1ers(QWidget* parent) : MovableModal(parent)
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

void WinChargSauvNb1ers::RunOffUiThread(const std::function<void(const PrimesFileProgress&)>& work)
{
    std::atomic<quint64> done{0};
    std::atomic<quint64> total{0};
    const PrimesFileProgress progress = [&](quint64 d, quint64 t) {
        total.store(t, std::memory_order_relaxed);
        done.store(d, std::memory_order_relaxed);
    };
    // The work's end, released by the worker thread and read back after the wait: Qt's own hand-over
    // in wait() is made inside Qt, where the thread checker (ThreadSanitizer) does not see.
    std::atomic<bool> ended{false};
    WorkerThread worker(
        [&] {
            if (Seams::BeforeFileWork.IsSet())
                Seams::BeforeFileWork();
            work(progress);
            ended.store(true, std::memory_order_release);
        },
        nullptr);
    worker.setObjectName(QStringLiteral("ThreadFichNb1ers"));

    QEventLoop loop;
    QTimer refresh;
    refresh.setInterval(RefreshMs);
    const auto moveBar = [&] {
        const quint64 t = total.load(std::memory_order_relaxed);
        const quint64 d = std::min(done.load(std::memory_order_relaxed), t);
        ProgBarNb1ers->setValue(t == 0 ? 0 : static_cast<int>(d * BarMaximum / t));
    };
    connect(&refresh, &QTimer::timeout, &loop, moveBar);
    connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    refresh.start();
    worker.start();
    if (!worker.isRunning() && !worker.isFinished()) {
        // No thread could be made (memory short): the work runs here, the window not repainted.
        work(progress);
    } else {
        loop.exec();
        worker.wait();
    }
    static_cast<void>(ended.load(std::memory_order_acquire));
    moveBar();
}

void WinChargSauvNb1ers::reject()
{
    // Escape while a save writes: the writing stops, the old file staying as it was.
    if (!m_stop.exchange(true))
        Fncts::PlayT(Fncts::Zoum, true);
}

void WinChargSauvNb1ers::Finish()
{
    AllowClose();
    const qint64 end = m_openedAt + MinimumTicks;
    if (Fncts::Ticks() < end) {
        QEventLoop loop;
        QTimer::singleShot(
            static_cast<int>((end - Fncts::Ticks()) * 1000 / 60) + 1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    FermeFentr();
}

void WinChargSauvNb1ers::LoadNb1ers(PrimeJobs& jobs, ProgramState& state, QWidget* parent)
{
    std::optional<quint64> fileEnd;
    jobs.WithTableModal([&](PrimeJobs::TableAndFile held) {
        auto& [table, primesFromFile, known] = held;
        std::optional<QString>& fichNbPrems = state.FichNbPrems;
        // Nothing to read, so no progress window: it would only hold the start-up for its
        // minimum time on screen.
        if (!state.PrimesFileUsable()) {
            DefaultTable(table, primesFromFile);
            // A file that is gone (an unplugged volume) stays chosen: it is read again at the
            // next start once it is back.
            if (fichNbPrems && !fichNbPrems->isEmpty())
                Fncts::TellCaution(
                    Fncts::FillTemplate(Localisation::Txt_FichNbPremIntrouvable(), {*fichNbPrems}));
            return;
        }
        WinChargSauvNb1ers window(parent);
        window.Event_Opening(Localisation::WinChargNb1ersTitre());
        const QString path = *fichNbPrems;
        const quint64 budget = table.memoryBudget();
        std::optional<PrimesFileReadResult> read;
        QString lockProblem;
        window.RunOffUiThread([&](const PrimesFileProgress& progress) {
            PrimesFileLock lock(path);
            const PrimesFileLock::Result locked = lock.Lock(LockWait);
            if (Blocks(locked))
                lockProblem = LockMessage(locked, lock, path);
            else
                read = PrimesFileRead(path, budget, progress);
        });

        known = {path, read ? read->stamp : std::nullopt, false, false, false, false};
        // Not read at all: the default table, none of it new, and the file never replaced unasked.
        const auto unread = [&](const QString& message) {
            DefaultTable(table, primesFromFile);
            primesFromFile = table.size();
            known.unread = true;
            Fncts::TellCaution(message);
        };
        if (!read) {
            unread(lockProblem);
            window.Finish();
            return;
        }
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
            AskAboutForeignFile(fichNbPrems);
            known.foreign = true;
            break;
        case PrimesFileOutcome::ReadError:
        case PrimesFileOutcome::NotRegularFile:
            if (!read->damaged && !read->memoryFull) {
                unread(Fncts::FillTemplate(Localisation::Txt_FichNbPremNonLuCause(), {path, read->cause}));
                break;
            }
            // The sound beginning of a damaged file (or else 2, 3, 5, 7) is kept; none of it is
            // new. A later save keeps the damaged file beside before replacing it, and so the
            // whole of a file that the memory budget cut short.
            table = std::move(read->table);
            primesFromFile = table.size();
            known.damaged = read->damaged;
            // A whole file larger than the budget: the table keeps what fits, the rest of its range
            // is answered by counting, and all of it counts as saved, so it is never rewritten shorter.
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
        window.Finish();
    });
    if (fileEnd)
        jobs.ExtendKnown(*fileEnd);
}

bool WinChargSauvNb1ers::SaveNb1ers(PrimeJobs& jobs,
                                    const ProgramState& state,
                                    QWidget* parent,
                                    Target target)
{
    bool written = false;
    // Every prime the program knows goes to the file: past the table, sieved again as it is written.
    const KnownPrimes range = jobs.Known();
    jobs.WithTableModal([&](PrimeJobs::TableAndFile held) {
        auto& [table, primesFromFile, known] = held;
        const std::optional<QString>& fichNbPrems = state.FichNbPrems;
        WinChargSauvNb1ers window(parent);
        window.Event_Opening(Localisation::WinSauvNb1ersTitre());
        if (!fichNbPrems || fichNbPrems->isEmpty()) {
            TellWriteError(Localisation::Txt_ErreurEcritFich());
            window.Finish();
            return;
        }
        const QString path = *fichNbPrems;
        const PrimesFileSavePlan plan =
            PrimesFileSavePlanFor(known, path, state.NbreNbPparLigne, target == Target::ChosenNow);
        const PrimesFileSaveRequest& request = plan.request;
        if (plan.askFirst) {
            const qint16 answer = Fncts::Ask(Fncts::FillTemplate(Localisation::Txt_FichNbPremNonLu(), {path}),
                                             Localisation::Btn_Remplacer(),
                                             Localisation::Btn_Annuler(),
                                             {},
                                             Fncts::IconCaution);
            if (answer != Fncts::BtnAction) {
                window.Finish();
                return;
            }
        }
        const PrimesSource source = range.count() > table.size()
                                        ? PrimesSource{nullptr, range.upTo(), range.count(), &window.m_stop}
                                        : PrimesSource{&table, table.last(), table.size(), &window.m_stop};
        std::optional<PrimesFileSaveResult> saved;
        QString lockProblem;
        window.RunOffUiThread([&](const PrimesFileProgress& progress) {
            PrimesFileLock lock(path);
            const PrimesFileLock::Result locked = lock.Lock(LockWait);
            if (Blocks(locked))
                lockProblem = LockMessage(locked, lock, path);
            else
                saved = PrimesFileSave(request, source, progress);
        });

        if (!saved) {
            TellWriteError(lockProblem);
        } else if (saved->outcome == PrimesFileSaveOutcome::Written) {
            primesFromFile = source.count;
            known = {path, PrimesFileStampOf(path), false, false, false, false};
            written = true;
            if (!saved->keptDamaged.isEmpty())
                Fncts::Tell(Fncts::FillTemplate(Localisation::Txt_AncienFichGarde(), {saved->keptDamaged}),
                            Fncts::IconNote);
        } else {
            TellWriteError(SaveFailureMessage(*saved, path));
        }
        window.Finish();
    });
    return written;
}
