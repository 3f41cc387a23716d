#pragma once
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace engine {

// The capture component's view of the sound side: devices by index (as the lists show them),
// their inputs, level, balance and formats, and the recording of one of them. Built over the
// PulseAudio layer; without a server the lists are empty (or hold the test tone with the test
// devices).
class AudioLink : public QObject {
    Q_OBJECT
public:
    using Sink = std::function<void(const int16_t *samples, int frames, qint64 captureTimeNs)>;
    struct Format { int sampleRate = 44100; int channels = 2; };

    explicit AudioLink(QObject *parent = nullptr);
    ~AudioLink() override;

    QStringList devices() const;
    QStringList inputs(int device) const;
    // The sound server's name of the device's source (empty for the test tone and out of range):
    // what the level meter measures, so that it and the recording use this one list.
    QString sourceName(int device) const;
    int activeInput(int device) const;
    bool setActiveInput(int device, int input);
    int volume(int device) const;        // 0..65535, -1 unknown
    bool setVolume(int device, int level);
    int balance(int device) const;
    bool setBalance(int device, int balance);
    QStringList formats(int device) const;
    Format format(int device, int index) const;

    // Starts recording the device; returns at once, and the stream opens on a thread of its own.
    // False (with the reason) only when there is no such device. A stream that cannot be opened
    // is reported as lost. A stream of the same device and format that runs already is kept (its
    // sink stays): the sound of a recording still being finished goes on uncut.
    bool start(int device, int formatIndex, Sink sink, QString *error);
    // Returns at once; the sink is called no more once the stream's thread has closed it (at the
    // latest when this object goes).
    void stop();

Q_SIGNALS:
    void devicesChanged();
    // The stream could not be opened, or ended by itself (the source was removed, the server went
    // away); nothing is recorded from it any more. Once per loss, on the owner's thread.
    void lost(const QString &message);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace engine
