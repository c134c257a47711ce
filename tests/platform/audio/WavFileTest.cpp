/*
 * Checks that WavFile gives back the samples it wrote, and that damaged, missing or unwritable
 * files end in a null or false result with one logged error. Each test works in a scratch folder
 * made before it and deleted after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"
#include "platform/audio/WavFile.h"

using audio_test::LogCapture;

namespace {
class WavFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("dunehop-wav-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are on file before a
    // test reads them.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::filesystem::path dir;
};

TEST_F(WavFileTest, RoundTripsMonoAndStereo) {
  for (int channels : {1, 2}) {
    // The count must stay even: ten samples are ten mono frames or five stereo ones.
    std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7, 8, 9};
    AudioClip clip("c", channels, samples, 22050);
    const std::string path = Path("clip" + std::to_string(channels) + ".wav");
    ASSERT_TRUE(WavFile::Write(clip, path));
    // 44 header bytes and two per sample, so 64 for either channel count.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + samples.size() * 2);
    auto back = WavFile::Read(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Channels(), channels);
    EXPECT_EQ(back->SampleRate(), 22050);
    EXPECT_EQ(audio_test::Pcm(*back), samples);
  }
}

TEST_F(WavFileTest, BrokenFilesReadAsNullWithOneLine) {
  AudioClip clip("c", 1, {1, 2, 3, 4});
  ASSERT_TRUE(WavFile::Write(clip, Path("good.wav")));
  std::ifstream in(Path("good.wav"), std::ios::binary);
  // Without the extra parentheses this would declare a function.
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::string eightBit = good;
  eightBit[34] = 8;  // bits per sample
  std::string surround = good;
  surround[22] = 6;  // channels
  std::string hugeChunk = good;
  hugeChunk[40] = hugeChunk[41] = hugeChunk[42] = hugeChunk[43] = '\xff';  // data size past the end
  // Ends just before the data chunk's header.
  std::string noData = good.substr(0, 36);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},           {"text", "hello, not a sound"}, {"truncated", good.substr(0, 20)},
      {"eight-bit", eightBit}, {"surround", surround},         {"huge-chunk", hugeChunk},
      {"no-data", noData},
  };
  for (const auto& [name, bytes] : cases) {
    WriteBytes(name, bytes);
    // Fresh for each case, so errors do not add up.
    LogCapture log;
    EXPECT_EQ(WavFile::Read(Path(name)), nullptr) << name;
    EXPECT_EQ(log.errors.size(), 1u) << name;
  }
  LogCapture log;
  EXPECT_EQ(WavFile::Read(Path("missing.wav")), nullptr);
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(WavFileTest, AnUnwritablePathFailsSoftly) {
  LogCapture log;
  EXPECT_FALSE(WavFile::Write(AudioClip("c", 1, {1, 2}), Path("no/such/folder/x.wav")));
  EXPECT_EQ(log.errors.size(), 1u);
}
}  // namespace
