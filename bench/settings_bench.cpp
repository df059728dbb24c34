// What loading and saving "options.ini" costs: the file as the program writes it, and files of
// 1 MiB shaped to make a line-by-line reader work hard.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "core/settings/ini_document.h"
#include "core/settings/settings.h"

namespace {

constexpr core::SettingsDefaultsInput kScreen{1920, 1040, 600, 60};

constexpr const char* kTypicalFile =
    "[Global]\r\n"
    "Style=2\r\n"
    "Left=312\r\n"
    "Top=188\r\n"
    "Width=1024\r\n"
    "Height=305\r\n"
    "Direction=1\r\n";

constexpr size_t kMiB = size_t{1} << 20;

void Repeat(std::string& out, std::string_view piece, size_t size) {
  while (out.size() < size) out.append(piece);
}

enum HostileKind : int64_t {
  kOneLongValue,          // a single value of 1 MiB, cut on reading and then not a number
  kManySections,          // a header on every line, none of them the section looked for
  kUnknownKeysInSection,  // the right section, but every read and write walks all of it
  kBlankLines,            // where a missing key goes is decided past every blank line
  kBinaryNoise,           // random bytes, the real section after them
  kHostileKindCount
};

constexpr const char* kHostileNames[kHostileKindCount] = {
    "one long value", "many sections", "unknown keys in section", "blank lines", "binary noise"};

std::string HostileFile(int64_t kind) {
  std::string file;
  file.reserve(kMiB + 64);
  switch (kind) {
    case kOneLongValue:
      file = "[Global]\r\nWidth=";
      file.append(kMiB - file.size(), '9');
      break;
    case kManySections:
      Repeat(file, "[Globa]\r\n", kMiB);
      break;
    case kUnknownKeysInSection:
      file = "[Global]\r\n";
      Repeat(file, "Widt=1\r\n", kMiB);
      break;
    case kBlankLines:
      file = "[Global]\r\nStyle=1\r\n";
      Repeat(file, " \t\r\n", kMiB);
      file.append("[Other]\r\nWidth=5\r\n");
      break;
    case kBinaryNoise: {
      std::mt19937 random(20240611);  // fixed, so every run parses the same bytes
      std::uniform_int_distribution<int> byte(0, 255);
      while (file.size() < kMiB) file.push_back(static_cast<char>(byte(random)));
      file.append("\n[Global]\nWidth=800\n");
      break;
    }
  }
  return file;
}

void BM_SettingsRoundTrip_Typical(benchmark::State& state) {
  for (auto _ : state) {
    core::IniDocument doc = core::IniDocument::Parse(kTypicalFile);
    core::Settings s = core::ReadSettings(doc, kScreen);
    s.left += 1;  // a moved window, so the write replaces a value
    core::WriteSettings(doc, s);
    std::string bytes = doc.Serialize();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_SettingsRoundTrip_Typical);

// Loading: parse and read the six keys.
void BM_HostileFile_Load(benchmark::State& state) {
  const std::string file = HostileFile(state.range(0));
  for (auto _ : state) {
    const core::IniDocument doc = core::IniDocument::Parse(file);
    core::Settings s = core::ReadSettings(doc, kScreen);
    benchmark::DoNotOptimize(s);
  }
  state.SetLabel(kHostileNames[state.range(0)]);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

// Loading, then saving the six keys and serializing, as a session start and end do.
void BM_HostileFile_RoundTrip(benchmark::State& state) {
  const std::string file = HostileFile(state.range(0));
  for (auto _ : state) {
    core::IniDocument doc = core::IniDocument::Parse(file);
    const core::Settings s = core::ReadSettings(doc, kScreen);
    core::WriteSettings(doc, s);
    std::string bytes = doc.Serialize();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel(kHostileNames[state.range(0)]);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

BENCHMARK(BM_HostileFile_Load)->DenseRange(0, kHostileKindCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostileFile_RoundTrip)
    ->DenseRange(0, kHostileKindCount - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
