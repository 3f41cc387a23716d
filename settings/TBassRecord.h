#pragma once
#include <QtGlobal>
#include <functional>

namespace audio { class PulseClient; }

// The level meter of the sound input: a record stream of the selected source on the program's
// one sound-server connection, kept only to read its peaks. The settings dialog creates it at
// start-up and owns it; everything here runs on the UI thread and only polls the stream.
class TBassRecord {
public:
    // Gain 0.8.
    explicit TBassRecord(audio::PulseClient &client);
    ~TBassRecord();
    TBassRecord(const TBassRecord &) = delete;
    TBassRecord &operator=(const TBassRecord &) = delete;

    // A sound server answers: asked again until one has (one slow at the start comes later);
    // from then on the meter's stream follows the connection.
    bool ready();
    float gain() const { return m_gain; }

    // Measures the named source (as the capture component lists it; its input is switched
    // there). Only while ready; results are not checked (a failed start or an empty name reads
    // as silence).
    void StartLevelCapture(const QString &source);
    // gain = percent / 100, never below 0.01.
    void SetMeterGain(int percent);
    // 0..99 with gain at most 1: the louder channel's peak since the last read, scaled by the
    // gain and by a random 0.90..0.99 so the bar flickers as a live meter does.
    int ReadMeterLevel();
    // The level formula on its own, for a peak word (left low 16 bits, right high 16 bits) and
    // the random step r (0..9).
    static int meterLevel(quint32 peaks, float gain, int r);

private:
    void tearDown();

    audio::PulseClient &m_client;
    bool m_ready = false;
    bool m_running = false;
    float m_gain = 0.8f;
};
