// Find first / find next over large host folders: a listing's cost follows the entries it
// returns, not the size of the folder, and a pattern that matches nothing costs little more
// than reading the folder.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <filesystem>

#include "benchmarks/host_folders.hpp"
#include "platform/dos/dos.hpp"

namespace {

constexpr int listing_limit = 512;  // what the directory listing takes at most

benchmarks::HostFolders host_folders;

platform::dos::Dos dos_over(const std::filesystem::path& folder) {
  return platform::dos::Dos(platform::Environment({"DOS_DRIVE_C=" + folder.string()}));
}

void find_512_entries(benchmark::State& state) {
  auto dos = dos_over(host_folders.of(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // Each listing meets the folder afresh, as one after the program waited for the user does.
    dos.let_go_of_folders();
    platform::dos::FindData data;
    int count = 0;
    for (auto error = dos.find_first("C:\\*.*", 0, data);
         error == platform::dos::DosError::none && ++count < listing_limit;
         error = dos.find_next(data)) {
    }
    benchmark::DoNotOptimize(count);
    if (count != listing_limit)
      state.SkipWithError("the listing fell short");
  }
}
BENCHMARK(find_512_entries)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void find_nothing(benchmark::State& state) {
  auto dos = dos_over(host_folders.of(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    dos.let_go_of_folders();
    platform::dos::FindData data;
    const auto error = dos.find_first("C:\\NOMATCH?.XYZ", 0, data);
    benchmark::DoNotOptimize(error);
    if (error == platform::dos::DosError::none)
      state.SkipWithError("something matched");
  }
}
BENCHMARK(find_nothing)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The floor: reading every name of the folder and nothing else.
void bare_readdir(benchmark::State& state) {
  const auto& folder = host_folders.of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DIR* stream = opendir(folder.c_str());
    int count = 0;
    while (const dirent* entry = readdir(stream)) {
      benchmark::DoNotOptimize(entry->d_name[0]);
      ++count;
    }
    closedir(stream);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(bare_readdir)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
