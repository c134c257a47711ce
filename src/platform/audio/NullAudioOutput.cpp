#include "platform/audio/NullAudioOutput.h"

AudioOutput::VoiceId NullAudioOutput::Start(std::shared_ptr<const AudioClip> /*clip*/, double /*startSeconds*/,
                                            bool /*loop*/, float /*volume*/, float /*pitch*/) {
  return NO_VOICE;
}
