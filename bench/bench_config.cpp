// The configuration cipher: deciphering an enciphered configuration of the shipped size, and reading its
// settings.
#include "Common/GameSettings.h"
#include "config/VMConfig.h"
#include "config/VMDES.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string shippedSizeConfig()
{
    std::string text = R"({"config": [{"about_us": true, "quit_game": true, "product_id": "skyshooter",)";
    // The opening has 77 characters and each padding entry 36, so 14 entries reach 581 and the
    // ending makes 608. Every entry ends in a comma, which the ending relies on.
    while (text.size() < 560) {
        text += R"( "watermark_txt": "padding padding",)";
    }
    return text + R"( "channel_id": "desktop"}]})";
}

void DecipherConfig(benchmark::State& state)
{
    // Enciphered once outside the loop, so that only deciphering is timed.
    const std::string file = vormis::VM_DES_Encrypt_Str(GameSettings::kDefaultConfigKey, shippedSizeConfig());
    std::string text, error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vormis::VM_DES_Decrypt_Bytes(GameSettings::kDefaultConfigKey, file, text, error));
    }
    // Four bytes of each file are left out of the throughput; a shorter file would wrap this
    // unsigned subtraction.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (file.size() - 4)));
}
BENCHMARK(DecipherConfig);

void ParseConfig(benchmark::State& state)
{
    const std::string text = shippedSizeConfig();
    // Kept across iterations, so each parse after the first writes into values already used.
    vormis::VMConfigValues values;
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vormis::VMConfig::parseConfig(text, values, error));
    }
}
BENCHMARK(ParseConfig);

} // namespace

BENCHMARK_MAIN();
