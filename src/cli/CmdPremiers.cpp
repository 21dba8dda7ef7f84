// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli premiers LIMITE [--fichier F] [--par-ligne K]
#include "cli/CliCommon.h"
#include "cli/Commands.h"

#include "main_window/core/NumberText.h"
#include "main_window/core/SharedValues.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"

#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

std::atomic<bool> ArretUrg{false};

extern "C" void StopOnInterrupt(int)
{
    ArretUrg.store(true);
}

// Catalogue texts break lines with CR; a terminal wants LF.
QString ForTerminal(const QString& text)
{
    QString out = text;
    out.replace(u'\r', u'\n');
    return out;
}

// Shows "[#####     ] Nombres premiers jusqu'à L : P %" on standard error, from the first second on,
// when standard error is a terminal.
class ProgressBar {
  public:
    ProgressBar(quint64 from, quint64 limit, const std::atomic<quint64>& reached)
        : m_from(from), m_limit(limit), m_reached(reached)
    {
        if (isatty(STDERR_FILENO) && limit > from)
            m_thread = std::thread([this] { Run(); });
    }
    ~ProgressBar()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
        if (m_shown)
            std::fputs("\r\033[K", stderr);
    }

  private:
    void Run()
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_done; }))
            return;
        while (!m_done) {
            const quint64 reached = std::max(m_reached.load(std::memory_order_relaxed), m_from);
            const double share = double(std::min(reached, m_limit) - m_from) / double(m_limit - m_from);
            const int percent = static_cast<int>(share * 100);
            constexpr int Width = 30;
            const int filled = static_cast<int>(share * Width);
            const QString line = QStringLiteral("\r[") + QString(filled, u'#') +
                                 QString(Width - filled, u' ') + QStringLiteral("] ") +
                                 Fncts::FillTemplate(Localisation::Cli_PremiersProgression(),
                                                     {QString::number(m_limit), QString::number(percent)});
            std::fputs(line.toUtf8().constData(), stderr);
            std::fflush(stderr);
            m_shown = true;
            m_wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_done; });
        }
    }

    quint64 m_from;
    quint64 m_limit;
    const std::atomic<quint64>& m_reached;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_shown = false;
};

quint64 TakeLimit(const QStringList& operands)
{
    if (operands.size() != 1)
        throw Cli::UsageFailure{Localisation::Cli_VoirAide()};
    const QString& text = operands.front();
    if (!NumberText::IsPlainDigits(text))
        Cli::ThrowInvalidValue(QStringLiteral("LIMITE"), text);
    bool ok = false;
    const quint64 limit = NumberText::RemoveSpaces(text).toULongLong(&ok);
    return ok ? limit : Primes::NbreMax + 1; // too many figures for 64 bits: above the maximum
}

int TakePerLine(Cli::Arguments& arguments)
{
    const auto text = arguments.takeValue(QStringLiteral("par-ligne"));
    if (!text)
        return Shared::NbreNbPparLigneDefault;
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value < 1 || value > 999)
        Cli::ThrowInvalidValue(QStringLiteral("par-ligne"), *text);
    return value;
}

} // namespace

int RunPremiers(const QStringList& args)
{
    Cli::Arguments arguments(args);
    const std::optional<QString> path = arguments.takeValue(QStringLiteral("fichier"));
    const int perLine = TakePerLine(arguments);
    const quint64 limit = TakeLimit(arguments.operands());
    if (limit > Primes::NbreMax) {
        Cli::PrintError(NbMaxText(false));
        return Cli::InputError;
    }

    int status = Cli::Success;
    PrimeTable table;
    if (path && QFileInfo::exists(*path)) {
        PrimesFileReadResult read = PrimesFileRead(*path);
        // A file holding text but no number is someone else's file too: it is never replaced.
        const bool foreign = read.outcome == PrimesFileOutcome::NotPrimesFile ||
                             (read.outcome == PrimesFileOutcome::Empty && QFileInfo(*path).size() > 0);
        if (foreign) {
            Cli::PrintError(ForTerminal(Localisation::Txt_CeFichContPasNb1er()).section(u'\n', 0, 0));
            return Cli::InputError;
        }
        if (read.outcome == PrimesFileOutcome::ReadError) {
            Cli::PrintError(Localisation::Txt_ErreurLectFich());
            if (read.valuesRead > 4)
                Cli::PrintError(Fncts::FillTemplate(Localisation::Cli_FichierEndommage(),
                                                    {*path, QString::number(read.valuesRead)}));
            if (read.memoryFull)
                Cli::PrintError(ForTerminal(Localisation::Txt_MemoirePremPleine()));
            status = Cli::InputError;
        }
        table = std::move(read.table);
    }

    std::atomic<quint64> reached{0};
    CalcStop stop{ArretUrg};
    stop.reached = &reached;
    PremCalcResult result;
    {
        const auto previous = std::signal(SIGINT, StopOnInterrupt);
        ProgressBar bar(table.last(), limit, reached);
        result = NbresPremCalc(table, limit, stop);
        std::signal(SIGINT, previous);
    }
    if (result.end == PremCalcEnd::Stopped) {
        Cli::PrintError(Localisation::Cli_PremiersInterrompu());
        status = Cli::InputError;
    } else if (result.end == PremCalcEnd::MemoryFull) {
        Cli::PrintError(ForTerminal(Localisation::Txt_MemoirePremPleine()));
        status = Cli::InputError;
    }

    if (path && !PrimesFileWrite(*path, table, perLine)) {
        Cli::PrintError(Localisation::Txt_ErreurEcritFich());
        status = Cli::InputError;
    }
    const QByteArray line =
        Fncts::FillTemplate(Localisation::Cli_PremiersResultat(),
                            {QString::number(table.size()), QString::number(table.last())})
            .toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    return status;
}
