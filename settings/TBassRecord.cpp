/*
 * Runs at most one level stream on the shared sound-server client and turns its peak readings into
 * a meter value.
 */
#include "settings/TBassRecord.h"
#include "platform/audio/Audio.h"

#include <QRandomGenerator>
#include <algorithm>

TBassRecord::TBassRecord(audio::PulseClient &client) : m_client(client), m_ready(client.available()) {}

bool TBassRecord::ready()
{
    // Without a connection the client answers at once, so this costs nothing while none comes.
    if (!m_ready)
        m_ready = m_client.available();
    return m_ready;
}

TBassRecord::~TBassRecord() { tearDown(); }

void TBassRecord::tearDown()
{
    if (!m_running)
        return;
    m_client.stopLevelStream();
    m_running = false;
}

void TBassRecord::StartLevelCapture(const QString &source)
{
    // The old stream is stopped first, even when the new source is empty.
    tearDown();
    if (!source.isEmpty())
        m_running = m_client.startLevelStream(source, 44100, 2);
}

void TBassRecord::SetMeterGain(int percent)
{
    m_gain = float(percent) * 0.01f;
    if (!(m_gain > 0))
        m_gain = 0.01f;
}

// Example: peaks 16384 and 8000, gain 0.8, r 5. The louder peak gives 16384 * 0.8 * 100 / 32768 =
// 40, times 0.95 is 38.
int TBassRecord::meterLevel(quint32 peaks, float gain, int r)
{
    const int peak = int(std::max(peaks & 0xffff, peaks >> 16));
    const double factor = 0.90 + r * 0.01;
    return int(factor * (double(peak) * double(gain) * 100.0 / 32768.0));
}

int TBassRecord::ReadMeterLevel()
{
    return meterLevel(m_client.takePeakLevel(), m_gain, QRandomGenerator::global()->bounded(10));
}
