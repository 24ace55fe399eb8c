// The readout benchmark: the CPU time of a continuous readout of the longest text.
// The text is written into the screen model on a scripted keyboard at speed
// 0, skips 2 to 10.
#include <benchmark/benchmark.h>

#include <string>

#include "cadent/profiles.h"
#include "console/console.h"
#include "core/alphabet.h"
#include "doubles/fake_clock.h"
#include "doubles/scripted_terminal.h"
#include "screens/readout.h"

namespace {

void ContinuousReadoutOfTheLongestText(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(core::kMaxTextLength)) text += core::kAlphabet;
  text.resize(static_cast<std::size_t>(core::kMaxTextLength));

  for (auto _ : state) {
    state.PauseTiming();
    con::ScriptedTerminal keys;
    con::FakeClock clock;
    con::Console console(keys, clock);
    keys.type("\r");                  // speed 0
    keys.type("c");                   // continuous
    keys.type(std::string(54, ' '));  // a key after each series of skips 2 to 10
    std::string piece = text;
    cadent::ReadoutValues values;
    state.ResumeTiming();

    auto end = cadent::runReadout(console, std::span<std::string>(&piece, 1), values, false,
                                  cadent::kScreenReadout);
    benchmark::DoNotOptimize(end);
    if (keys.keysLeft() != 0 || values.skipNumber != 10) state.SkipWithError("readout ended early");
  }
  state.SetItemsProcessed(state.iterations() * 10 * core::kMaxTextLength);  // plaintext + 9 skips
}

BENCHMARK(ContinuousReadoutOfTheLongestText)->Unit(benchmark::kMillisecond);

}  // namespace
