/*
 * Sets an audio source to its tuned volume or to 0 by the saved sound switch, leaving a null
 * source alone.
 */
#include "control/SourceVolume.h"

#include "data/SaveDatas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"

void SourceVolume::Apply(engine::AudioSource* source, float tunedVolume, std::string_view traceEvent,
                         bool traceAlways) {
    if (!source) return;
    const float volume = SaveDatas::Instance().isSoundOn ? tunedVolume : 0.0f;
    // Compared before the set, because afterwards the old volume is gone.
    const bool moved = source->volume() != volume;
    source->SetVolume(volume);
    if ((moved || traceAlways) && engine::Trace::enabled())
        engine::Trace::Line(traceEvent).Field("volume", source->volume());
}
