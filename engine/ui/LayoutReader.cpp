/*
 * Builds a widget tree from a JSON layout, given as text or read from a file, and finds widgets in
 * a tree by name. Sprite sheets are loaded before the root widget, because images in the tree may
 * name their frames. A widget object becomes a widget by its class name, takes its properties and
 * then receives its children, pages or items, which are built by the same route. The first fault
 * is kept with the name of the widget it arose in; property steps after it may still run, but the
 * result is then null and the reason is logged.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cfloat>
#include <cmath>
#include <optional>

namespace engine::ui {

namespace {

using Json = rapidjson::Value;

// Deeper trees are refused rather than risk the stack.
constexpr int kMaxDepth = 64;

// Widgets keep their numbers as floats; a larger value would become infinite there.
bool fitsFloat(double value) { return std::fabs(value) <= double(FLT_MAX); }

// Text is measured in whole pixels and drawn into one image: sizes far beyond any screen would overflow the
// measures, and a text area beyond the largest texture a device takes could not be allocated.
constexpr double kMaxFontSize = 1024.0;
constexpr float kMaxTextArea = 4096.f;

// Reads one file; the first fault found is kept and ends the build.
class TreeBuilder {
public:
    // A fault in the sheets does not stop here at once: the root is still created, but buildList
    // adds nothing to it and the check at the end drops it. Sheets added before a fault are not
    // taken out of the frame cache again.
    Widget* build(const Json& document)
    {
        if (!document.IsObject()) {
            return fail("the top level is not an object");
        }
        loadSheets(document);
        auto root = document.FindMember("root");
        if (root == document.MemberEnd()) {
            return fail("no \"root\" widget");
        }
        Widget* widget = buildWidget(root->value);
        return _error.empty() ? widget : nullptr;
    }

    const std::string& error() const { return _error; }

private:
    // Returns null so that functions yielding a widget can write "return fail(...)". Later faults
    // are dropped, as they may only follow from the first. With _where at "menu" and no class
    // given, the message reads: widget 'menu': no "class".
    Widget* fail(const std::string& what)
    {
        if (_error.empty()) {
            _error = _where.empty() ? what : "widget '" + _where + "': " + what;
        }
        return nullptr;
    }

    // The value must already be known to be an object, since rapidjson looks up members on objects
    // only; callers check IsObject before they pass one in.
    const Json* member(const Json& object, const char* key)
    {
        auto found = object.FindMember(key);
        return found == object.MemberEnd() ? nullptr : &found->value;
    }

    // Sets the pattern for the typed readers below: an absent key gives nothing and is no fault,
    // while a value of the wrong type gives nothing and records one. A caller sees the same empty
    // result in both cases; only _error tells them apart.
    std::optional<std::string> string(const Json& object, const char* key)
    {
        const Json* value = member(object, key);
        if (!value) {
            return std::nullopt;
        }
        if (!value->IsString()) {
            fail(std::string("\"") + key + "\" is not a string");
            return std::nullopt;
        }
        // The explicit length keeps text that holds a zero character whole; the pointer alone
        // would end it there.
        return std::string(value->GetString(), value->GetStringLength());
    }

    std::optional<double> number(const Json& object, const char* key)
    {
        const Json* value = member(object, key);
        if (!value) {
            return std::nullopt;
        }
        if (!value->IsNumber()) {
            fail(std::string("\"") + key + "\" is not a number");
            return std::nullopt;
        }
        // Checked while still a double, because callers narrow the result to float: 1e39 is a
        // valid double but lies beyond the float range of about 3.4e38.
        if (!fitsFloat(value->GetDouble())) {
            fail(std::string("\"") + key + "\" is out of range");
            return std::nullopt;
        }
        return value->GetDouble();
    }

    std::optional<int> integer(const Json& object, const char* key)
    {
        const Json* value = member(object, key);
        if (!value) {
            return std::nullopt;
        }
        // IsInt goes by how the number was written and by its size: 3 passes, while 3.0 and
        // 3000000000 are refused, the latter for not fitting 32 bits.
        if (!value->IsInt()) {
            fail(std::string("\"") + key + "\" is not an integer");
            return std::nullopt;
        }
        return value->GetInt();
    }

    std::optional<bool> boolean(const Json& object, const char* key)
    {
        const Json* value = member(object, key);
        if (!value) {
            return std::nullopt;
        }
        // Only the JSON literals pass; 0, 1 and "true" in quotes are faults.
        if (!value->IsBool()) {
            fail(std::string("\"") + key + "\" is not true or false");
            return std::nullopt;
        }
        return value->GetBool();
    }

    // An array of `count` numbers.
    std::optional<std::vector<float>> numbers(const Json& object, const char* key, std::size_t count)
    {
        const Json* value = member(object, key);
        if (!value) {
            return std::nullopt;
        }
        // The length must match exactly, so a colour with an alpha channel is refused where three
        // channels are expected. One bad item rejects the whole array.
        if (!value->IsArray() || value->Size() != count) {
            fail(std::string("\"") + key + "\" is not an array of " + std::to_string(count) + " numbers");
            return std::nullopt;
        }
        std::vector<float> out;
        for (const Json& item : value->GetArray()) {
            if (!item.IsNumber()) {
                fail(std::string("\"") + key + "\" holds something other than numbers");
                return std::nullopt;
            }
            if (!fitsFloat(item.GetDouble())) {
                fail(std::string("\"") + key + "\" holds a number out of range");
                return std::nullopt;
            }
            out.push_back(float(item.GetDouble()));
        }
        return out;
    }

    std::optional<Vec2> vec2(const Json& object, const char* key)
    {
        auto values = numbers(object, key, 2);
        return values ? std::optional<Vec2>(Vec2((*values)[0], (*values)[1])) : std::nullopt;
    }

    std::optional<uint8_t> byte(const Json& object, const char* key)
    {
        auto value = integer(object, key);
        // The range is checked before the cast, which would otherwise wrap: 256 would become 0 and
        // make a widget fully transparent instead of reporting the mistake.
        if (value && (*value < 0 || *value > 255)) {
            fail(std::string("\"") + key + "\" is not within 0..255");
            return std::nullopt;
        }
        return value ? std::optional<uint8_t>(uint8_t(*value)) : std::nullopt;
    }

    std::optional<float> fontSize(const Json& object)
    {
        auto value = number(object, "fontSize");
        // Both ends are allowed, so 0 and 1024 pass and 1024.5 is refused.
        if (value && (*value < 0.0 || *value > kMaxFontSize)) {
            fail("\"fontSize\" is not within 0.." + std::to_string(int(kMaxFontSize)));
            return std::nullopt;
        }
        return value ? std::optional<float>(float(*value)) : std::nullopt;
    }

    // Returns exactly `channels` values, so callers may index them without a further check.
    // Channels may be fractions, which the cast cuts off: 127.9 becomes 127, while 255.5 is
    // already out of range.
    std::optional<std::vector<uint8_t>> colour(const Json& object, const char* key, std::size_t channels)
    {
        auto values = numbers(object, key, channels);
        if (!values) {
            return std::nullopt;
        }
        std::vector<uint8_t> out;
        for (float v : *values) {
            if (v < 0.f || v > 255.f) {
                fail(std::string("\"") + key + "\" has a channel outside 0..255");
                return std::nullopt;
            }
            out.push_back(uint8_t(v));
        }
        return out;
    }

    struct Image {
        std::string name;
        Widget::TextureResType type = Widget::TextureResType::LOCAL;
    };

    std::optional<Image> image(const Json& object, const char* key)
    {
        const Json* value = member(object, key);
        if (!value) {
            return std::nullopt;
        }
        if (!value->IsObject()) {
            fail(std::string("\"") + key + "\" is not an image object");
            return std::nullopt;
        }
        // A "frame" wins when both keys are present. If it is there but not a string, the fault is
        // already recorded, so falling through to "file" cannot rescue the build.
        if (auto frame = string(*value, "frame")) {
            return Image{*frame, Widget::TextureResType::PLIST};
        }
        if (auto file = string(*value, "file")) {
            return Image{*file, Widget::TextureResType::LOCAL};
        }
        fail(std::string("\"") + key + "\" has neither \"frame\" nor \"file\"");
        return std::nullopt;
    }

    // Maps a word to an enum value by exact, case-sensitive comparison: "left" matches and "Left"
    // is a fault. An absent key leaves the widget's own default in place.
    template <class Choice>
    std::optional<Choice> choice(const Json& object, const char* key,
                                 std::initializer_list<std::pair<const char*, Choice>> options)
    {
        auto text = string(object, key);
        if (!text) {
            return std::nullopt;
        }
        for (const auto& [name, value] : options) {
            if (*text == name) {
                return value;
            }
        }
        fail(std::string("\"") + key + "\" has the unknown value '" + *text + "'");
        return std::nullopt;
    }

    void loadSheets(const Json& document)
    {
        const Json* sheets = member(document, "spriteSheets");
        if (!sheets) {
            return;
        }
        if (!sheets->IsArray()) {
            fail("\"spriteSheets\" is not an array");
            return;
        }
        for (const Json& sheet : sheets->GetArray()) {
            if (!sheet.IsObject()) {
                fail("a sprite sheet entry is not an object");
                return;
            }
            auto plist = string(sheet, "plist");
            auto texture = string(sheet, "texture");
            // string() has already recorded a fault if the key was there with the wrong type, and
            // that message is kept over this one.
            if (!plist) {
                fail("a sprite sheet entry has no \"plist\"");
                return;
            }
            // The texture is optional; without it the overload taking the plist alone is used.
            if (texture) {
                SpriteFrameCache::getInstance()->addSpriteFramesWithFile(*plist, *texture);
            } else {
                SpriteFrameCache::getInstance()->addSpriteFramesWithFile(*plist);
            }
        }
    }

    // A new widget class needs a line here and, if it has properties of its own, an apply step in
    // buildNamedWidget.
    Widget* create(const std::string& type)
    {
        if (type == "Widget") return Widget::create();
        if (type == "Layout") return Layout::create();
        if (type == "Button") return Button::create();
        if (type == "CheckBox") return CheckBox::create();
        if (type == "ImageView") return ImageView::create();
        if (type == "Text") return Text::create();
        if (type == "TextAtlas") return TextAtlas::create();
        if (type == "TextField") return TextField::create();
        if (type == "LoadingBar") return LoadingBar::create();
        if (type == "PageView") return PageView::create();
        if (type == "ListView") return ListView::create();
        return fail("unknown class '" + type + "'");
    }

    Widget* buildWidget(const Json& object)
    {
        if (!object.IsObject()) {
            return fail("a widget is not an object");
        }
        // The root enters with _depth at 0, so 64 levels are accepted and a widget on the 65th is
        // refused.
        if (_depth >= kMaxDepth) {
            return fail("widgets nested deeper than " + std::to_string(kMaxDepth));
        }
        // The counter is kept here rather than in buildNamedWidget, so that the early returns
        // there cannot skip the decrement and leave later siblings counted too deep.
        ++_depth;
        Widget* widget = buildNamedWidget(object);
        --_depth;
        return widget;
    }

    Widget* buildNamedWidget(const Json& object)
    {
        const std::string parentName = _where;
        auto name = string(object, "name");
        // A named widget is reported by its own name alone, an unnamed one by its parent's: under
        // "menu" it becomes "menu/?", and an unnamed child of that "menu/?/?". The early returns
        // below leave _where changed, which does no harm once a fault has ended the build.
        _where = name ? *name : parentName + "/?";
        auto type = string(object, "class");
        if (!type) {
            return fail("no \"class\"");
        }
        Widget* widget = create(*type);
        if (!widget) {
            return nullptr;
        }
        if (name) {
            widget->setName(*name);
        }
        applyCommon(object, *widget);
        // The casts go by type and not by the class name read above, so a derived widget also
        // takes its base's properties: a ListView accepts the background and clipping keys of a
        // Layout. Property keys that suit none of the widget's types are ignored without a fault.
        applyLayout(object, dynamic_cast<Layout*>(widget));
        if (auto* button = dynamic_cast<Button*>(widget)) applyButton(object, *button);
        if (auto* box = dynamic_cast<CheckBox*>(widget)) applyCheckBox(object, *box);
        if (auto* view = dynamic_cast<ImageView*>(widget)) applyImageView(object, *view);
        if (auto* text = dynamic_cast<Text*>(widget)) applyText(object, *text);
        if (auto* field = dynamic_cast<TextField*>(widget)) applyTextField(object, *field);
        if (auto* atlas = dynamic_cast<TextAtlas*>(widget)) applyTextAtlas(object, *atlas);
        if (auto* bar = dynamic_cast<LoadingBar*>(widget)) applyLoadingBar(object, *bar);
        if (auto* list = dynamic_cast<ListView*>(widget)) applyListView(object, *list);
        // Children come last, so that a container has its size and settings before anything is
        // attached to it.
        buildChildren(object, *widget);
        _where = parentName;
        return _error.empty() ? widget : nullptr;
    }

    void applyCommon(const Json& object, Widget& widget)
    {
        // Set before the size below and before the later steps load pictures, so that both meet
        // the final setting. ImageView, for one, starts with it on.
        if (auto ignore = boolean(object, "ignoreSize")) widget.ignoreContentAdaptWithSize(*ignore);
        if (auto tag = integer(object, "tag")) widget.setTag(*tag);
        if (auto anchor = vec2(object, "anchor")) widget.setAnchorPoint(*anchor);
        if (auto position = vec2(object, "position")) widget.setPosition(*position);
        if (auto scale = vec2(object, "scale")) widget.setScale(scale->x, scale->y);
        if (auto rotation = number(object, "rotation")) widget.setRotation(float(*rotation));
        if (auto z = integer(object, "z")) widget.setLocalZOrder(*z);
        if (auto visible = boolean(object, "visible")) widget.setVisible(*visible);
        if (auto touch = boolean(object, "touchEnabled")) widget.setTouchEnabled(*touch);
        if (auto enabled = boolean(object, "enabled")) widget.setEnabled(*enabled);
        if (auto opacity = byte(object, "opacity")) widget.setOpacity(*opacity);
        if (auto color = colour(object, "color", 3)) widget.setColor(Color3B((*color)[0], (*color)[1], (*color)[2]));
        if (auto size = vec2(object, "size")) widget.setContentSize(Size(size->x, size->y));
    }

    void applyLayout(const Json& object, Layout* layout)
    {
        if (!layout) {
            return;
        }
        if (auto clipping = boolean(object, "clipping")) layout->setClippingEnabled(*clipping);
        if (auto type = choice<Layout::ClippingType>(object, "clippingType",
                                                     {{"stencil", Layout::ClippingType::STENCIL},
                                                      {"scissor", Layout::ClippingType::SCISSOR}})) {
            layout->setClippingType(*type);
        }
        // Giving a colour is what switches the solid background on. An opacity alone is only
        // remembered by the layout and shows once a colour is given.
        if (auto color = colour(object, "backgroundColor", 3)) {
            layout->setBackGroundColor(Color3B((*color)[0], (*color)[1], (*color)[2]));
            layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        }
        if (auto opacity = byte(object, "backgroundOpacity")) layout->setBackGroundColorOpacity(*opacity);
        if (auto background = image(object, "backgroundImage")) {
            layout->setBackGroundImage(background->name, background->type);
        }
    }

    void applyButton(const Json& object, Button& button)
    {
        if (auto normal = image(object, "normal")) button.loadTextureNormal(normal->name, normal->type);
        if (auto pressed = image(object, "pressed")) button.loadTexturePressed(pressed->name, pressed->type);
        if (auto disabled = image(object, "disabled")) button.loadTextureDisabled(disabled->name, disabled->type);
        const Json* title = member(object, "title");
        if (!title) {
            return;
        }
        // The readers below look up their keys in this inner object, so its type has to be settled
        // first.
        if (!title->IsObject()) {
            fail("\"title\" is not an object");
            return;
        }
        if (auto font = string(*title, "font")) button.setTitleFontName(*font);
        if (auto size = fontSize(*title)) button.setTitleFontSize(*size);
        if (auto color = colour(*title, "color", 3)) button.setTitleColor(Color3B((*color)[0], (*color)[1], (*color)[2]));
        if (auto text = string(*title, "text")) button.setTitleText(*text);
    }

    // The five images go to the box in one call with one type, that of the last image given in the
    // order of `keys`. A layout therefore has to take them all from frames or all from files.
    // Images left out are passed as empty names.
    void applyCheckBox(const Json& object, CheckBox& box)
    {
        const char* keys[] = {"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled"};
        std::string names[5];
        Widget::TextureResType type = Widget::TextureResType::LOCAL;
        for (int i = 0; i < 5; ++i) {
            if (auto part = image(object, keys[i])) {
                names[i] = part->name;
                type = part->type;
            }
        }
        box.loadTextures(names[0], names[1], names[2], names[3], names[4], type);
        if (auto selected = boolean(object, "selected")) box.setSelected(*selected);
    }

    void applyImageView(const Json& object, ImageView& view)
    {
        if (auto picture = image(object, "image")) view.loadTexture(picture->name, picture->type);
    }

    void applyText(const Json& object, Text& text)
    {
        if (auto font = string(object, "font")) text.setFontName(*font);
        if (auto size = fontSize(object)) text.setFontSize(*size);
        if (auto color = colour(object, "textColor", 4)) {
            text.setTextColor(Color4B((*color)[0], (*color)[1], (*color)[2], (*color)[3]));
        }
        if (auto h = choice<TextHAlignment>(object, "hAlign", {{"left", TextHAlignment::LEFT},
                                                                {"center", TextHAlignment::CENTER},
                                                                {"right", TextHAlignment::RIGHT}})) {
            text.setTextHorizontalAlignment(*h);
        }
        if (auto v = choice<TextVAlignment>(object, "vAlign", {{"top", TextVAlignment::TOP},
                                                                {"center", TextVAlignment::CENTER},
                                                                {"bottom", TextVAlignment::BOTTOM}})) {
            text.setTextVerticalAlignment(*v);
        }
        if (auto area = vec2(object, "areaSize")) {
            // Zero and 4096 are both accepted, and each side is checked by itself: 100 by 5000 is
            // refused. The area is not set at all on a fault.
            if (area->x < 0.f || area->y < 0.f || area->x > kMaxTextArea || area->y > kMaxTextArea) {
                fail("\"areaSize\" is not within 0.." + std::to_string(int(kMaxTextArea)));
            } else {
                text.setTextAreaSize(Size(area->x, area->y));
            }
        }
        // The text goes in last, once font, size, alignment and area are in place.
        if (auto value = string(object, "text")) text.setString(*value);
    }

    void applyTextField(const Json& object, TextField& field)
    {
        if (auto placeholder = string(object, "placeholder")) field.setPlaceHolder(*placeholder);
        // Zero or a negative length is no fault; it leaves the field's limit as it was.
        if (auto length = integer(object, "maxLength"); length && *length > 0) {
            field.setMaxLengthEnabled(true);
            field.setMaxLength(*length);
        }
    }

    // Everything here hangs on "charMap": without it the text and the other atlas keys are not
    // read. All values go over in a single setProperty call, with 0 for a missing item size and
    // "0" as the default first character.
    void applyTextAtlas(const Json& object, TextAtlas& atlas)
    {
        auto charMap = string(object, "charMap");
        if (!charMap) {
            return;
        }
        auto width = integer(object, "itemWidth");
        auto height = integer(object, "itemHeight");
        auto start = string(object, "startChar");
        auto text = string(object, "text");
        atlas.setProperty(text.value_or(""), *charMap, width.value_or(0), height.value_or(0), start.value_or("0"));
    }

    void applyLoadingBar(const Json& object, LoadingBar& bar)
    {
        if (auto picture = image(object, "image")) bar.loadTexture(picture->name, picture->type);
        if (auto direction = choice<LoadingBar::Direction>(object, "direction",
                                                           {{"left", LoadingBar::Direction::LEFT},
                                                            {"right", LoadingBar::Direction::RIGHT}})) {
            bar.setDirection(*direction);
        }
        // Passed on as given, since the only limit checked on this side is the float range.
        if (auto percent = number(object, "percent")) bar.setPercent(float(*percent));
    }

    // Runs before buildChildren, so margin and gravity are set by the time the first item is
    // pushed.
    void applyListView(const Json& object, ListView& list)
    {
        if (auto margin = number(object, "itemsMargin")) list.setItemsMargin(float(*margin));
        if (auto gravity = choice<ListView::Gravity>(object, "gravity",
                                                     {{"left", ListView::Gravity::LEFT},
                                                      {"right", ListView::Gravity::RIGHT},
                                                      {"center", ListView::Gravity::CENTER_HORIZONTAL}})) {
            list.setGravity(*gravity);
        }
    }

    // The children, then the pages of a page view or the items of a list view.
    void buildChildren(const Json& object, Widget& widget)
    {
        auto* pageView = dynamic_cast<PageView*>(&widget);
        auto* listView = dynamic_cast<ListView*>(&widget);
        buildList(object, "children", true, [&](Widget* child) {
            // The child has already taken its "z" from the layout; handing the same value to
            // addChild keeps that order.
            widget.addChild(child, child->getLocalZOrder());
            return true;
        });
        buildList(object, "pages", pageView != nullptr, [&](Widget* child) {
            auto* page = dynamic_cast<Layout*>(child);
            // Page views and list views are layouts too, so the first cast alone would let them
            // through; they are ruled out by name.
            if (!page || dynamic_cast<PageView*>(child) || dynamic_cast<ListView*>(child)) {
                fail("a page is not a Layout");
                return false;
            }
            // pageView needs no null check: buildList does not call this function unless the
            // widget is a page view. The same holds for listView below.
            pageView->addPage(page);
            return true;
        });
        buildList(object, "items", listView != nullptr, [&](Widget* child) {
            listView->pushBackCustomItem(child);
            return true;
        });
    }

    // Builds the widgets of one array and hands them to `attach` in file order. `allowed` tells
    // whether this class may have the key at all; an absent key is fine on any widget. An `attach`
    // that returns false must have called fail first, or the rest of the array would be left out
    // without a message.
    template <class Attach>
    void buildList(const Json& object, const char* key, bool allowed, Attach attach)
    {
        const Json* list = member(object, key);
        // This is where the tree stops growing after a fault: once one is recorded, no further
        // list is started, even if it arose in the widget's own properties.
        if (!list || !_error.empty()) {
            return;
        }
        if (!allowed) {
            fail(std::string("\"") + key + "\" on a widget of another class");
            return;
        }
        if (!list->IsArray()) {
            fail(std::string("\"") + key + "\" is not an array");
            return;
        }
        for (const Json& item : list->GetArray()) {
            Widget* child = buildWidget(item);
            if (!child || !attach(child)) {
                return;
            }
        }
    }

    // Name of the widget being built. It is empty while the document itself and its sheets are
    // read, so those messages carry no widget name.
    std::string _where;
    std::string _error;
    int _depth = 0;
};

} // namespace

// `source` serves only to name the layout in log lines. Returns null, after logging why, when the
// text does not parse or the tree is refused.
Widget* widgetFromJsonString(const std::string& json, const std::string& source)
{
    rapidjson::Document document;
    // The iterative parser keeps deeply nested input off the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (document.HasParseError()) {
        log("LayoutReader: '%s' is not valid JSON: %s at offset %zu", source.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return nullptr;
    }
    // A fresh builder for each call, so no fault, name or depth carries over from an earlier
    // layout.
    TreeBuilder builder;
    Widget* root = builder.build(document);
    if (!root) {
        log("LayoutReader: '%s' is refused: %s", source.c_str(), builder.error().c_str());
    }
    return root;
}

Widget* widgetFromJsonFile(const std::string& path)
{
    // Read through the installed reading rule, which may know files the file system does not.
    std::string text = path.empty() ? std::string() : FileUtils::getInstance()->getStringFromFile(path);
    // An empty path, a file that could not be read and an empty file all end up here as empty text
    // and share one message.
    if (text.empty()) {
        log("LayoutReader: layout file '%s' is missing or empty", path.c_str());
        return nullptr;
    }
    return widgetFromJsonString(text, path);
}

namespace {

// Searches depth first, a node before its children, so with duplicate names the first in that
// order is returned. Nodes that are not widgets cannot match, but their children are still
// searched.
Widget* seekInNode(Node* node, const std::string& name)
{
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && widget->getName() == name) {
        return widget;
    }
    for (Node* child : node->getChildren()) {
        if (Widget* found = seekInNode(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// The root itself can be the result; a null root gives null.
Widget* seekWidgetByName(Widget* root, const std::string& name)
{
    return root ? seekInNode(root, name) : nullptr;
}

} // namespace engine::ui
