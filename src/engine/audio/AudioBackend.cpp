/*
 * Hands out the installed audio backend, or a silent one created on first use while none is
 * installed.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {
AudioBackend* installed = nullptr;
}

AudioBackend& AudioBackend::Current() {
    static NullAudioBackend silent;
    return installed ? *installed : silent;
}

void AudioBackend::Install(AudioBackend* backend) {
    installed = backend;
}

}  // namespace engine
