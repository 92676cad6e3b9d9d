// Builds widget trees from layout files and finds widgets in them by name.
//
// A layout file is JSON. The editor's exports use this schema (every key optional unless marked):
//
//   {
//     "version": 1,
//     "designWidth": 480, "designHeight": 800,          the design size the positions are authored for
//     "spriteSheets": [ {"plist": "ui/a.plist", "texture": "ui/a.png"} ],
//                                                        sheets loaded before the widgets ("texture" optional)
//     "root": <widget>                                    required
//   }
//
//   <widget>:
//     "class"        required: "Widget", "Layout", "Button", "CheckBox", "ImageView", "Text", "TextAtlas",
//                    "TextField", "LoadingBar", "PageView", "ListView"
//     "name", "tag"  string, integer
//     "position" [x, y], "anchor" [x, y], "size" [w, h], "scale" [x, y], "rotation" degrees, "z" integer
//     "visible", "touchEnabled", "enabled"  booleans
//     "opacity" 0..255, "color" [r, g, b]
//     "ignoreSize"   boolean: true makes an image or text widget as large as its image or text; false keeps
//                    "size" and stretches the image to it (image widgets default to true, others to false)
//     "children"     [<widget>...]
//   An image is {"frame": "name.png"} (a frame of the loaded sprite sheets) or {"file": "path.png"}.
//   Type-specific keys:
//     Layout, PageView, ListView: "clipping" boolean, "clippingType" "stencil" | "scissor",
//                    "backgroundColor" [r, g, b], "backgroundOpacity" 0..255, "backgroundImage" <image>
//     Button:        "normal", "pressed", "disabled" <image>; "title" {"text", "font", "fontSize", "color"}
//     CheckBox:      "background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled" <image>;
//                    "selected" boolean (the five images are all frames or all files)
//     ImageView:     "image" <image>
//     Text:          "text", "font", "fontSize", "textColor" [r, g, b, a], "areaSize" [w, h],
//                    "hAlign" "left" | "center" | "right", "vAlign" "top" | "center" | "bottom"
//     TextField:     the keys of Text, "placeholder", "maxLength" (a positive length enables the limit)
//     TextAtlas:     "text", "charMap" (file), "itemWidth", "itemHeight", "startChar" (one character)
//     LoadingBar:    "image" <image>, "percent" 0..100, "direction" "left" | "right"
//     PageView:      "pages" [<widget> of class Layout...], shown in order
//     ListView:      "items" [<widget>...], "itemsMargin" number, "gravity" "left" | "right" | "center"
//
// Files and sheets are names for FileUtils, so they resolve through the search paths and the game's reading rule.
// A key of the wrong type, an unknown class, a page that is not a Layout, widgets nested more than 64 deep, a number
// beyond float range, a "fontSize" outside 0..1024 or an "areaSize" side outside 0..4096 make the whole file
// malformed. A missing image leaves its widget without it, with a log line.
#pragma once

#include <string>

namespace engine::ui {

class Widget;

// The root of the tree (handed to the release pool), or null with a log line naming the file when the file is
// missing, not JSON, or does not follow the schema.
Widget* widgetFromJsonFile(const std::string& path);
// The same from the file's text; `source` names it in log lines.
Widget* widgetFromJsonString(const std::string& json, const std::string& source);
// The first widget with exactly this name, the root included, searching depth first in drawing order through every
// node of the tree; null when there is none or root is null.
Widget* seekWidgetByName(Widget* root, const std::string& name);

} // namespace engine::ui
