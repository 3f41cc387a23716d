#include "engine/AudioLink.h"

#include "engine/VideoDevices.h"

#include "platform/audio/Audio.h"
#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace engine {

struct AudioLink::Impl {
    // The recording stream is opened and closed on a thread of its own: opening it connects to
    // the sound server, which can take up to its timeout when the server hangs. Calls queue there
    // in order; capture and running belong to that thread.
    QThread thread;
    QObject streamContext;
    audio::AudioCapture capture;
    QString running; // source name and format of the running stream, empty when stopped

    // The sources as last listed: the index the lists show stays valid until the next refresh.
    mutable QList<audio::SourceInfo> sources;
    mutable bool listed = false;
    bool testTone = false; // no server: the built-in test tone stands in (test devices only)

    const QList<audio::SourceInfo> &list() const
    {
        if (!listed) {
            sources = audio::PulseClient::instance().available() ? audio::PulseClient::instance().sources()
                                                                  : QList<audio::SourceInfo>();
            listed = true;
        }
        return sources;
    }
    bool tone() const { return list().isEmpty() && testDevicesEnabled(); }
    const audio::SourceInfo *at(int i) const
    {
        const auto &l = list();
        return (i >= 0 && i < l.size()) ? &l[i] : nullptr;
    }
};

AudioLink::AudioLink(QObject *parent) : QObject(parent), d(new Impl)
{
    d->thread.setObjectName(QStringLiteral("sound stream"));
    d->streamContext.moveToThread(&d->thread);
    d->thread.start();
    // Comes on the capture thread; the queued call is dropped if this object is gone by then.
    d->capture.setErrorHandler([this](const QString &message) {
        QMetaObject::invokeMethod(this, [this, message] { Q_EMIT lost(message); }, Qt::QueuedConnection);
    });
    connect(&audio::PulseClient::instance(), &audio::PulseClient::sourcesChanged, this, [this] {
        d->listed = false;
        Q_EMIT devicesChanged();
    });
}

AudioLink::~AudioLink()
{
    // Waits for a start under way (bounded by the server timeout); what is still queued is dropped.
    d->thread.quit();
    d->thread.wait();
    d->capture.stop();
}

QStringList AudioLink::devices() const
{
    if (d->tone())
        return {QStringLiteral("Test Tone")};
    QStringList out;
    for (const auto &s : d->list())
        out << s.description;
    return out;
}

QStringList AudioLink::inputs(int device) const
{
    const auto *s = d->at(device);
    return s ? s->ports : QStringList();
}

QString AudioLink::sourceName(int device) const
{
    const auto *s = d->at(device);
    return s ? s->name : QString();
}

int AudioLink::activeInput(int device) const
{
    const auto *s = d->at(device);
    return s ? s->activePort : -1;
}

bool AudioLink::setActiveInput(int device, int input)
{
    const auto *s = d->at(device);
    if (!s || input < 0 || input >= s->ports.size())
        return false;
    const bool ok = audio::PulseClient::instance().setActivePort(s->name, input);
    if (ok)
        d->sources[device].activePort = input;
    return ok;
}

int AudioLink::volume(int device) const
{
    const auto *s = d->at(device);
    return s ? audio::PulseClient::instance().volume(s->name) : -1;
}

bool AudioLink::setVolume(int device, int level)
{
    const auto *s = d->at(device);
    return s && audio::PulseClient::instance().setVolume(s->name, std::clamp(level, 0, 65535));
}

int AudioLink::balance(int device) const
{
    const auto *s = d->at(device);
    return s ? audio::PulseClient::instance().balance(s->name) : 0;
}

bool AudioLink::setBalance(int device, int balance)
{
    const auto *s = d->at(device);
    return s && audio::PulseClient::instance().setBalance(s->name, std::clamp(balance, -32768, 32767));
}

static QList<audio::AudioFormat> formatList(const audio::SourceInfo *s)
{
    if (s)
        return audio::formatsFor(*s);
    audio::SourceInfo tone;
    tone.sampleRate = 44100;
    tone.channels = 1;
    return audio::formatsFor(tone);
}

QStringList AudioLink::formats(int device) const
{
    const auto *s = d->at(device);
    if (!s && !(d->tone() && device == 0))
        return {};
    QStringList out;
    for (const auto &f : formatList(s))
        out << audio::formatText(f);
    return out;
}

AudioLink::Format AudioLink::format(int device, int index) const
{
    const auto list = formatList(d->at(device));
    if (list.isEmpty())
        return {};
    const auto &f = list[std::clamp(index, 0, int(list.size()) - 1)];
    return {f.sampleRate, f.channels};
}

bool AudioLink::start(int device, int formatIndex, Sink sink, QString *error)
{
    const auto *s = d->at(device);
    if (!s && !(d->tone() && device == 0)) {
        stop();
        if (error)
            *error = QCoreApplication::translate("engine", "No audio device is selected.");
        return false;
    }
    const Format f = format(device, formatIndex);
    const QString source = s ? s->name : QString();
    const QString key = QStringLiteral("%1 %2/%3").arg(source).arg(f.sampleRate).arg(f.channels);
    QMetaObject::invokeMethod(&d->streamContext, [this, source, f, key, sink = std::move(sink)]() mutable {
        if (key == d->running && d->capture.running())
            return;
        d->running.clear();
        if (!d->capture.start(source, audio::AudioFormat{f.sampleRate, f.channels}, std::move(sink))) {
            const QString message = d->capture.errorString();
            QMetaObject::invokeMethod(this, [this, message] { Q_EMIT lost(message); }, Qt::QueuedConnection);
            return;
        }
        d->running = key;
    });
    return true;
}

void AudioLink::stop()
{
    QMetaObject::invokeMethod(&d->streamContext, [this] {
        d->capture.stop();
        d->running.clear();
    });
}

} // namespace engine
