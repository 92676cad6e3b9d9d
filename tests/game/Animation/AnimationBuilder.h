// Small animations for the playback and rendering tests, built in code or registered in the global registry from
// JSON under a path of the test's own.
#pragma once

#include "Animation/AnimationManager.h"
#include "Animation/QVAnimation.h"

#include <memory>
#include <string>
#include <vector>

namespace animation_test {

struct ElementSpec {
    std::string resName = "img";
    float x = 0.f, y = 0.f, w = 10.f, h = 10.f;
    float originX = 0.f, originY = 0.f;
    float rotation = 0.f;
    int transMode = 0;
    int argb = -1;
};

inline QVElement* MakeElement(const ElementSpec& spec)
{
    auto* element = new QVElement();
    element->SetResDir("sheet");
    element->SetResName(spec.resName);
    element->SetX(spec.x);
    element->SetY(spec.y);
    element->SetW(spec.w);
    element->SetH(spec.h);
    element->SetOriginX(spec.originX);
    element->SetOriginY(spec.originY);
    element->SetScaleX(1.f);
    element->SetScaleY(1.f);
    element->SetRotation(spec.rotation);
    element->SetTransMode(spec.transMode);
    element->SetArgb(spec.argb);
    return element;
}

// Frame i has delays[i] and shows one element named "f<i+1>".
inline std::unique_ptr<QVAnimation> MakeAnimation(const std::vector<int>& delays, float width = 100.f,
                                                 float height = 50.f)
{
    auto animation = std::make_unique<QVAnimation>();
    animation->SetPath("built");
    animation->SetName("anim");
    animation->SetWidth(width);
    animation->SetHeight(height);
    for (std::size_t i = 0; i < delays.size(); ++i) {
        auto* frame = new QVFrame();
        frame->SetDelay(delays[i]);
        ElementSpec spec;
        spec.resName = "f" + std::to_string(i + 1);
        frame->AddElement(MakeElement(spec));
        animation->AddFrame(frame);
    }
    return animation;
}

// An animation with one frame of the given elements.
inline std::unique_ptr<QVAnimation> MakeOneFrame(const std::vector<ElementSpec>& elements, float width = 100.f,
                                                float height = 50.f)
{
    auto animation = MakeAnimation({}, width, height);
    auto* frame = new QVFrame();
    for (const ElementSpec& spec : elements)
        frame->AddElement(MakeElement(spec));
    animation->AddFrame(frame);
    return animation;
}

// Registers a JSON animation file in the global registry under path, as if it had been loaded from there.
inline void RegisterGlobal(const std::string& path, const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    AnimationManager()->parseAnimationFile(path, document);
}

} // namespace animation_test
