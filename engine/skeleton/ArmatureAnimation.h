// Plays one movement of an armature at a time: frames advance with the armature's frame rate, every bone takes
// the pose its track gives at the current frame, and the movement loops or stops on its last frame.
#pragma once

#include <string>

namespace engine {

class Armature;
struct MovementData;

class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature& armature) : _armature(armature) {}

    // Starts the movement from its first frame. loop: -1 the movement's own setting, 0 once, above 0 looping.
    // An unknown name keeps what plays, with a log line, and gives false.
    bool play(const std::string& movementName, int loop = -1);
    // Stops on the current pose.
    void stop();
    void update(float dt);

    bool isPlaying() const { return _playing; }
    // A movement played once that reached its end.
    bool isComplete() const { return _complete; }
    // Empty before the first play.
    const std::string& getCurrentMovementName() const { return _movementName; }
    float getCurrentFrame() const { return _frame; }

private:
    void applyFrame();

    Armature& _armature;
    const MovementData* _movement = nullptr;
    std::string _movementName;
    float _frame = 0.f;
    bool _loop = false;
    bool _playing = false;
    bool _complete = false;
};

} // namespace engine
