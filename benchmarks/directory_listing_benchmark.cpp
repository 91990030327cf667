// The directory listing as the file chooser reads a folder: entry lines for "*.*" (it stops at
// 512), and for a mask that matches nothing, which has to pass over every name, in folders of
// 1,000 and 100,000 files.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchmarks/host_folders.hpp"
#include "platform/dos/dos.hpp"
#include "platform/machine/machine.hpp"
#include "tool_library/directory_listing.hpp"

namespace {

benchmarks::HostFolders host_folders;

std::unique_ptr<platform::Machine> machine_over(const std::filesystem::path& folder) {
  return std::make_unique<platform::Machine>(
      platform::MachineParts{platform::Environment({"DOS_DRIVE_C=" + folder.string()}), nullptr,
                             nullptr, std::make_unique<platform::FakeClock>()});
}

void list(benchmark::State& state, const char* pattern, std::int16_t expected) {
  auto machine = machine_over(host_folders.of(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // Each listing meets the folder afresh, as one after the program waited for the user does.
    machine->dos().let_go_of_folders();
    tool_library::EntryList lines;
    std::int16_t count = 0;
    std::int64_t total_size = 0;
    tool_library::directory_listing(*machine, pattern, tool_library::mask_ordinary, lines, count,
                                    total_size);
    benchmark::DoNotOptimize(lines.data());
    if (count != expected)
      state.SkipWithError("the listing did not give the lines expected");
  }
}

void listing_of_all_files(benchmark::State& state) {
  list(state, "C:\\*.*", tool_library::listing_line_cap);
}
BENCHMARK(listing_of_all_files)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void listing_that_matches_nothing(benchmark::State& state) {
  list(state, "C:\\*.TXT", 0);
}
BENCHMARK(listing_that_matches_nothing)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
