/*
 * Copies a cue definition into a Sound and resolves its group names to the mixer's own groups,
 * held as plain pointers; `source` stays unset.
 */
#include "shell/Sound.hpp"

#include "audio/AudioMixer.hpp"
#include "audio/CueDefinition.hpp"

Sound Sound::fromDefinition(const CueDefinition& definition, AudioMixer& mixer) {
    Sound sound;
    sound.name = definition.name;
    sound.clip = definition.clip;
    sound.volume = definition.volume;
    sound.pitch = definition.pitch;
    sound.loop = definition.loop;
    // The file's groups are checked on load; Master catches anything else.
    AudioMixerGroup* group = mixer.findGroup(definition.group);
    sound.outputAudioMixerGroup = group ? group : &mixer.master();
    // Unlike the output there is no fallback to Master: a name that is not found leaves the cue
    // ducking nothing.
    sound.duckGroup = definition.ducks.empty() ? nullptr : mixer.findGroup(definition.ducks);
    sound.duckDb = definition.duckDb;
    return sound;
}
