// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/Sounds.h"

#include "ui_services/core/PlayRateLimit.h"
#include "ui_services/ui/UiHelpers.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <array>

// Outside any namespace, as the resource initialiser requires.
static void initSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

namespace {

// The order must match indexOf, because the loaded sounds and their lengths are both stored by
// that position.
constexpr std::array<Fncts::Sound, 2> AllSounds{Fncts::Sound::Zoum, Fncts::Sound::Bip};

// The effect stays null until the sound is first played; the application object then owns it as
// its parent.
struct LoadedSound {
    QSoundEffect* effect = nullptr;
    int lengthMs = 0;
};

struct PlayerState {
    PlayRateLimit limit;
    std::array<LoadedSound, AllSounds.size()> sounds{};
};

// Built at the first call and shared by PlayT, loaded and ForgetRecentSounds.
PlayerState& player()
{
    static PlayerState state;
    return state;
}

qint64 now()
{
    return Seams::SoundClock.IsSet() ? Seams::SoundClock() : Fncts::Ticks();
}

// Every value but Zoum gives 1, None included, so callers must rule out None first.
std::size_t indexOf(Fncts::Sound sound)
{
    return sound == Fncts::Sound::Zoum ? 0 : 1;
}

QString resourcePath(Fncts::Sound sound)
{
    return QStringLiteral(":/sounds/") + Fncts::SoundName(sound);
}

// Length of a PCM WAVE resource from its header: data bytes over bytes per second.
int wavLengthMs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = file.readAll();
    // The arithmetic assumes a 44-byte header with the byte rate at offset 28. For example, 44 144
    // bytes at 44 100 bytes per second leave 44 100 data bytes, hence 1000 ms.
    if (data.size() < 44 || !data.startsWith("RIFF"))
        return 0;
    const quint32 byteRate = qFromLittleEndian<quint32>(data.constData() + 28);
    if (byteRate == 0)
        return 0;
    return static_cast<int>((static_cast<qint64>(data.size()) - 44) * 1000 / byteRate);
}

// Loaded on first use, kept for the life of the program.
LoadedSound& loaded(Fncts::Sound sound)
{
    LoadedSound& slot = player().sounds[indexOf(sound)];
    if (slot.effect == nullptr) {
        // SoundLengthMs registers the resources at its first call, so it must run before setSource
        // names one of them.
        slot.lengthMs = Fncts::SoundLengthMs(sound);
        slot.effect = new QSoundEffect(QCoreApplication::instance());
        slot.effect->setSource(QUrl(QStringLiteral("qrc") + resourcePath(sound)));
    }
    return slot;
}

bool hasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// Waits until `effect` has ended, at most `lengthMs`: a backend that never reports the end
// costs no more than the sound itself. User input waits meanwhile.
void waitForEnd(QSoundEffect* effect, int lengthMs)
{
    // A sound still loading is not playing yet but starts once it is ready, so it is waited for
    // too.
    if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading)
        return;
    // The loop is the context of both connections and of the timer, so all three end with it and
    // none can reach it after the return.
    QEventLoop loop;
    QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&loop, effect] {
        if (!effect->isPlaying())
            loop.quit();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&loop, effect] {
        if (effect->status() == QSoundEffect::Error)
            loop.quit();
    });
    QTimer::singleShot(lengthMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// A second copy of a sound that is already playing, deleted once it has ended.
QSoundEffect* copyOf(const LoadedSound& original)
{
    auto* copy = new QSoundEffect(QCoreApplication::instance());
    copy->setSource(original.effect->source());
    // The copy is the context of its connection and its timer, so whichever deletes it first
    // cancels the other. The signal also comes when playing starts, hence the test.
    QObject::connect(copy, &QSoundEffect::playingChanged, copy, [copy] {
        if (!copy->isPlaying())
            copy->deleteLater();
    });
    // Also when the end is never reported.
    QTimer::singleShot(original.lengthMs + 2000, copy, &QObject::deleteLater);
    return copy;
}

} // namespace

namespace Fncts {

QString SoundName(Sound sound)
{
    switch (sound) {
    case Sound::Zoum:
        return QStringLiteral("Zoum.wav");
    case Sound::Bip:
        return QStringLiteral("Bip.wav");
    case Sound::None:
        break;
    }
    return {};
}

int SoundLengthMs(Sound sound)
{
    if (sound == Sound::None)
        return 0;
    static std::array<int, AllSounds.size()> lengths = [] {
        initSoundResources();
        std::array<int, AllSounds.size()> read{};
        for (Sound each : AllSounds)
            read[indexOf(each)] = wavLengthMs(resourcePath(each));
        return read;
    }();
    return lengths[indexOf(sound)];
}

void PlayT(Sound sound, bool wait)
{
    PlayerState& state = player();
    // The limit is charged before anything else, so None, hooked sounds and sounds skipped for
    // want of a device count too.
    if (!state.limit.admit(now()))
        return;
    if (sound == Sound::None)
        return;
    if (Seams::Sound.IsSet()) {
        Seams::Sound(PlayedSound{SoundName(sound), wait});
        return;
    }
    if (QCoreApplication::instance() == nullptr || !hasAudioOutput())
        return;

    LoadedSound& slot = loaded(sound);
    // A copy can delete itself while waitForEnd runs the event loop; the QPointer then becomes
    // null instead of dangling.
    QPointer<QSoundEffect> effect = slot.effect;
    if (effect->isPlaying())
        effect = copyOf(slot);
    effect->play();
    // An error known at once is penalised here, and the return avoids both the wait and a second
    // penalty.
    if (effect->status() == QSoundEffect::Error) {
        state.limit.penalise();
        return;
    }
    if (wait)
        waitForEnd(effect, slot.lengthMs);
    // Loading may fail only during the wait, so the status is read again, unless the effect is
    // already gone.
    if (effect && effect->status() == QSoundEffect::Error)
        state.limit.penalise();
}

} // namespace Fncts

void Seams::ForgetRecentSounds()
{
    // Only the limit is replaced; sounds already loaded stay loaded.
    player().limit = PlayRateLimit();
}
