#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

// Clips as 16-bit PCM WAV files: the tool-free way to listen to a recipe (any player opens them).
class WavFile {
 public:
  // Writes the clip to path. False (logged) when the file cannot be written.
  static bool Write(const AudioClip& clip, const std::string& path);
  // Reads a 16-bit PCM WAV file, mono or stereo. Null (logged) for a missing, broken or other
  // kind of file; never throws.
  static std::shared_ptr<const AudioClip> Read(const std::string& path);
};
