// Pack read throughput: every entry of a pack read whole through the pack holder, beside raw zlib uncompress
// of the same stored chunks from memory, with their ratio (pack / zlib) reported in the same run. Uses the
// default data's pack when the build has made one, otherwise a generated pack of tables and images.
#include "Resource/PackManager.h"
#include "Resource/ZpPackage.h"
#include "Resource/zpack.h"

#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// A chunk whose two sizes are equal counts as kept without compression, and the timed loop copies
// it instead of inflating it.
struct Chunk {
    std::vector<uint8_t> stored;
    uint64_t unpacked;
};

// One walk over the pack fills names and chunks together, so both timed halves cover the same
// content; an entry adds one name but may add several chunks.
struct PackUnderTest {
    std::string path;
    std::vector<std::string> names;
    std::vector<Chunk> chunks;
    uint64_t contentBytes = 0;
};

// Every third file is image-like noise, from 40000 bytes at i = 0 to 97000 at i = 57; the rest are
// tab-separated tables. The fixed seed makes each run pack the same bytes.
std::string generatedPack()
{
    const fs::path dir = fs::temp_directory_path() / "bench_pack";
    fs::create_directories(dir);
    const std::string path = (dir / "generated.qv").string();
    zp::IPackage* package = zp::create(path.c_str());
    uint32_t seed = 11;
    for (int i = 0; i < 60; ++i) {
        std::string bytes;
        if (i % 3 == 0) {
            bytes.resize(40000 + i * 1000);
            for (char& c : bytes) {
                seed = seed * 1103515245u + 12345u;
                // Takes the high bits of the generator, since its low bits repeat quickly. Odd i
                // keeps 4 bits, so those bytes pack well; even i keeps all 8 and hardly shrinks.
                c = static_cast<char>((seed >> 23) & (i % 2 ? 0x0f : 0xff));
            }
        } else {
            for (int row = 0; bytes.size() < 30000u + i * 3000u; ++row) {
                bytes += std::to_string(row) + "\tenemy_" + std::to_string(row % 17) + "\t" + std::to_string(row * 7) + "\t0.5\n";
            }
        }
        const std::string source = (dir / "source").string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before addFile is given its path.
        std::ofstream(source, std::ios::binary | std::ios::trunc) << bytes;
        const std::string name = "data\\bench\\" + std::to_string(i) + ".bin";
        package->addFile(name.c_str(), source.c_str(), bytes.size(), zp::FILE_COMPRESS);
    }
    zp::close(package);
    return path;
}

// The stored chunks of every entry, as the reader would unpack them.
void collectChunks(PackUnderTest& pack)
{
    // The package supplies the entry records while a second, plain stream on the same file fetches
    // the stored bytes untouched.
    zp::IPackage* package = zp::open(pack.path.c_str());
    std::ifstream file(pack.path, std::ios::binary);
    char name[1024];
    for (unsigned long i = 0; i < package->getFileCount(); ++i) {
        unsigned long content = 0, stored = 0, flags = 0;
        if (!package->getFileInfo(i, name, sizeof(name), &content, &stored, &flags) || (flags & zp::FILE_DELETE)) {
            continue;
        }
        pack.names.push_back(name);
        pack.contentBytes += content;
        auto* reader = static_cast<zp::Package*>(package);
        zp::FileEntry entry{};
        reader->findEntry(zp::stringHash(name), entry);
        std::vector<uint8_t> bytes(stored);
        file.seekg(static_cast<std::streamoff>(entry.byteOffset));
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(stored));
        const uint64_t c = reader->chunkSizeOf(entry);
        // Rounds up to whole chunks: content 250 with c = 100 gives 3. An uncompressed or empty
        // entry gets 0 and is taken as one raw chunk below.
        const uint64_t n = (flags & zp::FILE_COMPRESS) && stored ? (content + c - 1) / c : 0;
        if (!(flags & zp::FILE_COMPRESS) || n == 0) {
            pack.chunks.push_back({bytes, stored});
        } else if (n == 1) {
            // A single chunk has no position table in front, so all the stored bytes are its data.
            pack.chunks.push_back({bytes, content});
        } else {
            // With several chunks the entry starts with n 32-bit offsets counted from the entry's
            // own start. Each chunk ends where the next begins, and the last ends at stored. For
            // content 250 and c = 100 the chunks unpack to 100, 100 and 50 bytes.
            std::vector<uint32_t> positions(n);
            std::memcpy(positions.data(), bytes.data(), 4 * n);
            for (uint64_t k = 0; k < n; ++k) {
                const uint64_t end = k + 1 < n ? positions[k + 1] : stored;
                const uint64_t unpacked = k + 1 < n ? c : content - (n - 1) * c;
                pack.chunks.push_back(
                    {std::vector<uint8_t>(bytes.begin() + positions[k], bytes.begin() + end), unpacked});
            }
        }
    }
    zp::close(package);
}

PackUnderTest& packUnderTest()
{
    // Built on first use and kept, because the benchmark library may call the benchmark function
    // several times while it settles the iteration count.
    static PackUnderTest pack = [] {
        PackUnderTest p;
        const std::string built = std::string(QV_BINARY_DIR) + "/assets/data.qv";
        p.path = fs::exists(built) ? built : generatedPack();
        collectChunks(p);
        return p;
    }();
    return pack;
}

void BM_PackReadAllEntries(benchmark::State& state)
{
    engine::setLogSink([](const std::string&) {});
    PackUnderTest& pack = packUnderTest();
    CPackManager manager;
    manager.open(pack.path, true);
    std::vector<uint8_t> out;
    double packSeconds = 0, zlibSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& name : pack.names) {
            long size = 0;
            char* data = manager.getFileData(name, size);
            benchmark::DoNotOptimize(data);
            // The caller owns the buffer and releases it with free; that cost is part of the pack
            // time.
            std::free(data);
        }
        const auto middle = std::chrono::steady_clock::now();
        for (const Chunk& chunk : pack.chunks) {
            // The buffer keeps its capacity between chunks, so it stops allocating once it has
            // held the largest one.
            out.resize(chunk.unpacked);
            if (chunk.stored.size() == chunk.unpacked) {
                std::memcpy(out.data(), chunk.stored.data(), chunk.unpacked);
            } else {
                // uncompress reads this as the room available and overwrites it with the length
                // produced, so it is set afresh for each chunk.
                uLongf length = chunk.unpacked;
                uncompress(out.data(), &length, chunk.stored.data(), chunk.stored.size());
            }
            benchmark::DoNotOptimize(out.data());
        }
        const auto end = std::chrono::steady_clock::now();
        packSeconds += std::chrono::duration<double>(middle - start).count();
        zlibSeconds += std::chrono::duration<double>(end - middle).count();
    }
    // Both rates divide the same unpacked byte count, so their ratio reduces to the two times: 2 s
    // of zlib against 4 s of pack reading gives 0.5.
    const double bytes = static_cast<double>(pack.contentBytes) * static_cast<double>(state.iterations());
    state.counters["pack_MBps"] = bytes / packSeconds / 1e6;
    state.counters["zlib_MBps"] = bytes / zlibSeconds / 1e6;
    state.counters["pack_vs_zlib"] = zlibSeconds / packSeconds;
    state.counters["entries"] = static_cast<double>(pack.names.size());
    state.SetLabel(pack.path);
    engine::setLogSink({});
}
BENCHMARK(BM_PackReadAllEntries)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
