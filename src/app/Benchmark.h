#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The player-side figure: frame times of a real run, measured in the game loop. A race (any mode
// and level) runs with no frame cap and no vsync; without a mode the normal start runs until the
// home screen's first frame. One JSON line at the end.
class Benchmark {
 public:
  struct Frame {
    double totalMs = 0;       // wall time of the whole frame
    double simulationMs = 0;  // input, game code and fixed steps
    double drawMs = 0;
    double presentMs = 0;
    // CPU time of the whole process over the frame, every thread: the GL driver's own threads
    // (a software rasteriser runs there) count here and in no figure above.
    double cpuMs = 0;
    double gameThreadCpuMs = 0;  // CPU time of the game's own thread over the frame
    int drawCalls = 0;
  };

  explicit Benchmark(std::string what_) : what(std::move(what_)) {}
  void Add(const Frame& frame) { frames.push_back(frame); }
  bool Empty() const { return frames.empty(); }
  // Milliseconds from process start to the first home frame; negative when not reached.
  void SetStartMs(double ms) { startMs = ms; }
  // Milliseconds from process start to the end of the first frame (start-up before any scene runs).
  void SetFirstFrameMs(double ms) { firstFrameMs = ms; }
  void SetTextures(int count) { textures = count; }
  void SetPeakMemoryMb(double mb) { peakMemoryMb = mb; }

  std::string ToJsonLine() const;

  // Nearest-rank percentile (0..100) of values; 0 for none.
  static double Percentile(std::vector<double> values, double percent);
  // Milliseconds since this process started (the kernel's start time), for the start figure.
  static double MsSinceProcessStart();
  // CPU time used so far by every thread of this process / by the calling thread, ms.
  static double ProcessCpuMs();
  static double ThreadCpuMs();
  // Peak resident memory of this process, MB.
  static double PeakResidentMb();

 private:
  std::string what;
  std::vector<Frame> frames;
  double startMs = -1;
  double firstFrameMs = -1;
  int textures = 0;
  double peakMemoryMb = 0;
};
