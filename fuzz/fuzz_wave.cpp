// Fuzzes the wave file: any bytes as a mission's wave file, read into batches.
#include "FuzzStart.h"

#include "Scene/WaveFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    silenceLog();
    std::vector<BatchInfo> batches;
    ReadWaveBatches(std::string(reinterpret_cast<const char*>(data), size), "Map/01.map", batches);
    return 0;
}
