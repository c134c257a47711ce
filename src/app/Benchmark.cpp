/*
 * Reads process clocks and peak memory from Linux and condenses recorded frames into one line of
 * JSON. The static readers stand alone, while ToJsonLine gathers each timing field into its own
 * column and reduces it to means and percentiles.
 */
#include "app/Benchmark.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

// Nearest-rank percentile: the result is a value from the input, not an interpolation. The vector
// is taken by value, so sorting leaves the caller's frame order alone.
double Benchmark::Percentile(std::vector<double> values, double percent) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(percent / 100.0 * static_cast<double>(values.size()));
  // Ten values at 95 percent give rank ceil(9.5) = 10, so index 9. The clamp keeps rank 0, from 0
  // percent, from wrapping below index 0.
  const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
  return values[index];
}

double Benchmark::MsSinceProcessStart() {
  // Field 22 of /proc/self/stat: start time in clock ticks after boot, the clock CLOCK_BOOTTIME reads.
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in field 2 may itself hold spaces or parentheses, so only the last ')'
  // reliably ends it; two characters on, field 3 begins.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  // The empty body is intended: each read overwrites field, which ends up holding field 22.
  for (int i = 3; i <= 22 && rest >> field; ++i) {
  }
  const double ticks = std::strtod(field.c_str(), nullptr);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  // At 100 ticks per second, 250 ticks become 2500 ms.
  return nowMs - ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

namespace {
double ClockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

// Sums the CPU time of all threads, so it can grow faster than wall time; the thread version
// counts only its caller.
double Benchmark::ProcessCpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }
double Benchmark::ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }

double Benchmark::PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string Benchmark::ToJsonLine() const {
  auto column = [this](double Frame::*field) {
    std::vector<double> v;
    v.reserve(frames.size());
    for (const auto& f : frames) v.push_back(f.*field);
    return v;
  };
  auto mean = [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  };
  const std::vector<double> total = column(&Frame::totalMs);
  const std::vector<double> cpu = column(&Frame::cpuMs);
  double drawCalls = 0;
  for (const auto& f : frames) drawCalls += f.drawCalls;
  // At least 1, so a run without frames reports 0 draw calls instead of dividing by zero.
  const double n = std::max<double>(1.0, static_cast<double>(frames.size()));
  // The frame rate is frames over summed time: frames of 10 and 30 ms give 2 / 0.04 = 50 fps.
  const double totalSeconds = std::accumulate(total.begin(), total.end(), 0.0) / 1000.0;

  // A negative time means no measurement and stays an unquoted JSON null.
  char start[32] = "null";
  if (startMs >= 0) std::snprintf(start, sizeof start, "%.1f", startMs);
  char first[32] = "null";
  if (firstFrameMs >= 0) std::snprintf(first, sizeof first, "%.1f", firstFrameMs);
  char buf[1024];
  std::snprintf(buf, sizeof buf,
                "{\"benchmark\":\"%s\",\"frames\":%zu,\"fps\":%.1f,\"frameMs\":{\"mean\":%.3f,\"p50\":%.3f,\"p95\":%.3f,"
                "\"p99\":%.3f},\"simulationMs\":%.3f,\"drawMs\":%.3f,\"presentMs\":%.3f,"
                "\"cpuMs\":{\"mean\":%.3f,\"p50\":%.3f,\"p95\":%.3f},\"gameThreadCpuMs\":%.3f,\"drawCalls\":%.1f,"
                "\"textures\":%d,\"peakMemoryMb\":%.1f,\"firstFrameMs\":%s,\"startToHomeMs\":%s}",
                what.c_str(), frames.size(), totalSeconds > 0 ? static_cast<double>(frames.size()) / totalSeconds : 0.0,
                mean(total), Percentile(total, 50), Percentile(total, 95), Percentile(total, 99),
                mean(column(&Frame::simulationMs)), mean(column(&Frame::drawMs)), mean(column(&Frame::presentMs)),
                mean(cpu), Percentile(cpu, 50), Percentile(cpu, 95), mean(column(&Frame::gameThreadCpuMs)),
                drawCalls / n, textures, peakMemoryMb, first, start);
  return buf;
}
