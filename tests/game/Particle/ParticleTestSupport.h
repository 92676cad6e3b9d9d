// Helpers of the particle tests: the text of emitter blocks built from a few settings, test sprite frames in the
// frame cache, and a scene node to hang effects under.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace particle_test {

struct Ranged {
    bool active = true;
    float lowMin = 0.f;
    float lowMax = 0.f;
};

struct Scaled {
    bool active = true;
    float lowMin = 0.f;
    float lowMax = 0.f;
    float highMin = 0.f;
    float highMax = 0.f;
    bool relative = false;
    std::vector<float> scaling{1.f};
    std::vector<float> timeline{0.f};
};

// A constant scaled value: both ranges [value, value], so its base is value and its change over the curve 0.
Scaled constant(float value);
Scaled inactive();

struct Block {
    bool versioned = false;
    std::string nameLine = "name: spark";
    Ranged delay{false};
    Ranged duration{true, 1000.f, 1000.f};
    int minCount = 0;
    int maxCount = 100;
    Scaled emission = constant(0.f);
    Scaled life = constant(1000.f);
    Scaled lifeOffset = inactive();
    Scaled xOffset = inactive();
    Scaled yOffset = inactive();
    std::string shape = "point";
    bool edges = false;
    std::string side = "both";
    Scaled spawnWidth = constant(0.f);
    Scaled spawnHeight = constant(0.f);
    Scaled scale = constant(8.f);
    Scaled secondScale = constant(16.f);
    Scaled velocity = inactive();
    Scaled angle = inactive();
    Scaled rotation = inactive();
    Scaled wind = inactive();
    Scaled gravity = inactive();
    std::vector<float> colors{1.f, 1.f, 1.f};
    std::vector<float> colorTimeline{0.f};
    Scaled transparency = constant(1.f);
    bool attached = false;
    bool continuous = false;
    bool aligned = false;
    bool additive = false;
    bool behind = false;
    bool secondBehind = true;
    // A name of its own, so that the tests' frames never meet the default effects' frames of other sizes.
    std::string imagePath = "unit_dot.png";
};

// One block as an effect file writes it, ending after its image path line (with a line feed).
std::string blockText(const Block& block);
// Blocks joined by the two separator lines.
std::string effectText(const std::vector<Block>& blocks);

// Puts a frame of the given size into the sprite-frame cache under name (once; later calls reuse it).
void addTestFrame(const std::string& name, int width = 8, int height = 8);
// A running scene's child layer that effects can hang under (made on first use, kept for the process).
engine::Node* testParent();

} // namespace particle_test

namespace particle_test {

// Reads text as the effect file of key into the effect manager's prototype of that key.
void loadPrototype(const std::string& key, const std::string& text);

} // namespace particle_test
