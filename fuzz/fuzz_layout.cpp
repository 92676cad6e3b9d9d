// Fuzzes the layout reader: any bytes as a layout file's text, built into a widget tree; on success the tree is
// searched for a name it has and for names it lacks, then handed back to the release pool.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static bool ready = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)ready;

    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::Widget* root = engine::ui::widgetFromJsonString(text, "layouts/fuzz.json");
    if (root) {
        for (const char* name : {"root", "Button_pause", "inner", "", "absent"}) {
            engine::ui::seekWidgetByName(root, name);
        }
        engine::ui::seekWidgetByName(root, root->getName());
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
