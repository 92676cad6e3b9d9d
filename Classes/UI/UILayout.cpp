/*
 * Turns a layout name into a widget tree by way of a file path, lets panel roots take touches, and
 * logs failed lookups.
 */
#include "UI/UILayout.h"

#include "Common/QVFileUtils.h"

#include "engine/base/Log.h"

namespace ui_layout {

engine::ui::Widget* Load(const std::string& layoutName)
{
    // A copy, because the path helper changes its argument in place.
    std::string path = layoutName;
    QVFileUtils::Get_UI_Json_FullPath(path);
    return engine::ui::widgetFromJsonFile(path);
}

engine::ui::Widget* LoadPanel(const std::string& layoutName)
{
    engine::ui::Widget* root = Load(layoutName);
    if (root != nullptr) {
        root->setTouchEnabled(true);
    }
    return root;
}

void ReportMissing(const std::string& layoutName, const std::string& widgetName)
{
    engine::log("layout \"%s\" has no widget \"%s\" of the expected kind", layoutName.c_str(), widgetName.c_str());
}

} // namespace ui_layout
