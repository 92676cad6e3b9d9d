// Fuzzes the map decoration file: any bytes as the decorations of a map whose images all load (decoration images
// -2 to 12), then two whole decoration cycles of scrolling.
#include "FuzzStart.h"

#include "../tests/engine/scene/SheetFixture.h"

#include "UI/MapLayer.h"

#include "engine/platform/FileUtils.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes the images once per process; later inputs reuse the files and the search path.
void writeImages()
{
    static const bool once = [] {
        namespace fs = std::filesystem;
        // The process id keeps fuzzers running side by side out of each other's folders.
        fs::path root = fs::temp_directory_path() / ("qv_fuzz_map_" + std::to_string(getpid()));
        auto write = [&](const std::string& relative, int width, int height) {
            fs::create_directories((root / relative).parent_path());
            // The temporary stream closes at the end of the statement, so each file is complete
            // before the folder joins the search path.
            std::ofstream(root / relative, std::ios::binary) << engine_test::pngHeader(width, height);
        };
        for (const char* part : {"bg", "fog", "clouds"})
            write(std::string("Texture/Res/scene/bg0/") + part + ".png", 600, 961);
        // Widths follow the id, from 38 for -2 to 52 for 12, so decorations differ in size.
        for (int id = -2; id <= 12; ++id)
            write("Texture/Res/scene/dec0/" + std::to_string(id) + ".png", 40 + id, 30);
        engine::FileUtils::getInstance()->addSearchPath(root.string() + "/");
        return true;
    }();
    (void)once;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startBattleScreen();
    writeImages();

    engine::RefPtr<MapLayer> map = MapLayer::create();
    map->SetMapId(0);
    // Passing the length keeps zero bytes inside the input.
    map->LoadMapText(std::string(reinterpret_cast<const char*>(data), size), "Map/0.json");
    // 2562 ticks of 1/60 second, about 43 seconds of scrolling.
    for (int frame = 0; frame < 2 * 1281; ++frame)
        map->Tick(1.f / 60.f);
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
