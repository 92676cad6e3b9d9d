// Text-table load time: the eleven tables of the default data parsed from memory into the table database's
// form. The tables come from the built pack when there is one, otherwise from the data sources.
#include "Common/GameSettings.h"
#include "DataBase/DBC.h"
#include "DataBase/DataBase.h"
#include "Resource/PackManager.h"
#include "Resource/ResourcesDecode.h"

#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The texts are loaded on the first call and kept for the life of the process, so later calls do
// no file reading or decoding.
std::vector<std::string>& tableTexts()
{
    static std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        const std::string pack = std::string(QV_BINARY_DIR) + "/assets/data.qv";
        CPackManager manager;
        // The choice holds for the whole list: if the pack is absent or cannot be opened, every
        // table is read from the source folder.
        const bool packed = std::filesystem::exists(pack) && manager.open(pack, true);
        const std::string& key = GameSettings::resourceKey();
        const std::string& signature = GameSettings::resourceSignature();
        // The key and signature have to be in place before the loop below calls decodeData.
        ResourcesDecode::sharedDecode()->setXXTeaKey(key.data(), static_cast<int>(key.size()), signature.data(),
                                                     static_cast<int>(signature.size()));
        for (const auto& entry : CDataBaseSystem::s_dbToLoad) {
            std::string text;
            if (packed) {
                long size = 0;
                auto* data = reinterpret_cast<unsigned char*>(manager.getFileData(entry.fileName, size));
                // The call overwrites size with the decoded length, which the assign below relies
                // on. A null from either step leaves the text empty.
                data = data ? ResourcesDecode::sharedDecode()->decodeData(data, size, &size) : nullptr;
                if (data != nullptr) {
                    text.assign(reinterpret_cast<char*>(data), static_cast<std::size_t>(size));
                }
                // Freeing null does nothing, so a failed entry needs no branch of its own.
                std::free(data);
            } else {
                // Binary mode keeps the bytes unchanged. A file that cannot be opened yields an
                // empty text.
                std::ifstream in(std::string(QV_SOURCE_DIR) + "/data/" + entry.fileName, std::ios::binary);
                text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            // Failed entries are pushed too, so the texts stay in step with s_dbToLoad.
            out.push_back(std::move(text));
        }
        return out;
    }();
    return texts;
}

void BM_LoadElevenTextTables(benchmark::State& state)
{
    engine::setLogSink([](const std::string&) {});
    // Fetched before the timed loop, so that the measurement covers parsing alone and not loading.
    const std::vector<std::string>& texts = tableTexts();
    std::size_t bytes = 0;
    int records = 0;
    for (const std::string& text : texts) {
        bytes += text.size();
    }
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the records of one pass and not a running
        // sum.
        records = 0;
        for (const std::string& text : texts) {
            DBC::DBCFile table(0);
            table.OpenFromMemory(text.data(), text.data() + text.size());
            records += table.GetRecordsNum();
            benchmark::DoNotOptimize(table.Search_Index_EQU(1));
        }
    }
    // bytes is the size of one pass: 1,000 bytes over 20 iterations count as 20,000 processed.
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["records"] = records;
    state.counters["bytes"] = static_cast<double>(bytes);
    engine::setLogSink({});
}
BENCHMARK(BM_LoadElevenTextTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
