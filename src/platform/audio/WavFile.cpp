/*
 * Converts clips to 16-bit PCM RIFF files and back, handling the numbers byte by byte in
 * little-endian order whatever the host's own order is. Writing builds the whole file in memory, a
 * 44-byte header followed by the samples, and stores it with one call. Reading loads the whole
 * file and walks its chunks up to the data chunk, which needs the format chunk to have come before
 * it. Failures are logged and reported through the return value.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Log.h"

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Does no range check: the caller makes sure that four bytes exist from at on.
uint32_t GetU32(const std::vector<uint8_t>& in, size_t at) {
  return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
         static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}
uint16_t GetU16(const std::vector<uint8_t>& in, size_t at) { return static_cast<uint16_t>(in[at] | in[at + 1] << 8); }
}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path) {
  const auto& samples = clip.Samples();
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.Channels());
  const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
  // The size field counts what follows it: 4 for WAVE, 24 for the format chunk, 8 for the data
  // header, then the samples. 100 samples give 200 data bytes, a field of 236 and a file of 244.
  PutU32(bytes, 36 + dataBytes);
  bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // integer PCM
  PutU16(bytes, channels);
  PutU32(bytes, rate);
  // Bytes per second: 44100 Hz stereo gives 176400. The next field is the bytes of one frame, 4
  // for stereo.
  PutU32(bytes, rate * channels * 2);
  PutU16(bytes, static_cast<uint16_t>(channels * 2));
  PutU16(bytes, 16);
  bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
  PutU32(bytes, dataBytes);
  for (int16_t s : samples) PutU16(bytes, static_cast<uint16_t>(s));

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    Log::Error("WavFile: cannot write " + path);
    return false;
  }
  return true;
}

std::shared_ptr<const AudioClip> WavFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("WavFile: cannot open " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fail = [&path](const char* why) -> std::shared_ptr<const AudioClip> {
    Log::Error("WavFile: " + path + ": " + why);
    return nullptr;
  };
  // The length test comes first so that the comparisons stay inside the buffer. The RIFF size
  // field is ignored.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file");
  int channels = 0, bits = 0, format = 0;
  uint32_t rate = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = GetU32(bytes, at + 4);
    const size_t body = at + 8;
    // Compared by subtraction, so a huge size cannot overflow; the loop condition guarantees body
    // <= bytes.size().
    if (size > bytes.size() - body) return fail("a chunk runs past the end of the file");
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16) return fail("short format chunk");
      format = GetU16(bytes, body);
      channels = GetU16(bytes, body + 2);
      rate = GetU32(bytes, body + 4);
      bits = GetU16(bytes, body + 14);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // format is still 0 when no format chunk came first, so such a file is refused here too.
      if (format != 1 || bits != 16) return fail("only 16-bit PCM is read");
      if (channels < 1 || channels > AudioClip::MAX_CHANNELS) return fail("only mono or stereo is read");
      if (rate < 1 || rate > 384000) return fail("bad sample rate");
      // An odd last byte is dropped: 5 bytes give 2 samples.
      std::vector<int16_t> samples(size / 2);
      for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(GetU16(bytes, body + 2 * i));
      return std::make_shared<const AudioClip>(path, channels, std::move(samples), static_cast<int>(rate));
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return fail("no data chunk");
}
