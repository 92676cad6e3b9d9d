/*
 * Emits, moves and retires the sprites of one emitter. An emitter is read from a text block or
 * copied from a prototype, then reset draws the values of a period and update counts time in whole
 * milliseconds, adds particles at the emission rate and ages the live ones. Each live particle
 * sits in a slot of particles with its flag in activeFlags, and activeCount must match those
 * flags. A dead particle's sprite is parked, hidden, in the ring freeSprites and taken from there
 * first, so the sprite store is asked only when the ring is empty.
 */
#include "Particle/ParticleEmitter.h"

#include "Particle/Particle.h"
#include "Particle/ParticleLineReader.h"
#include "Particle/ParticleSpriteStore.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_set>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// Truncation toward zero into an int; values beyond int saturate and NaN gives 0, so that no file value can make
// the integer arithmetic undefined.
int toInt(double value)
{
    // NaN is the one value that differs from itself; it has to be caught before the cast, where it
    // would be undefined.
    if (!(value == value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The base and change of a per-particle or per-period value: the high draw is the end value unless relative.
template <class Number>
void drawRange(const ScaledNumericValue& value, Number& base, Number& diff, float divisor = 1.f)
{
    // With a low draw of 10.7 and a high draw of 30.2, base is 10 and diff is 20, or 30 if the
    // value is relative. The subtraction runs in double because two saturated ints could overflow.
    if constexpr (std::is_same_v<Number, int>) {
        base = toInt(value.newLowValue());
        diff = toInt(value.newHighValue());
        if (!value.isRelative())
            diff = toInt(double(diff) - double(base));
    } else {
        base = value.newLowValue() / divisor;
        diff = value.newHighValue() / divisor;
        if (!value.isRelative())
            diff -= base;
    }
}

} // namespace

// The container exists only when a parent is given; without one the emitter serves as data to copy
// from, and SetParent does nothing on it.
ParticleEmitter::ParticleEmitter(engine::Node* parentNode, ParticleStream& stream, const std::string& atlasName, int z)
    : parent(parentNode), zOrder(z), atlas(atlasName)
{
    initialize();
    load(stream);
    // The block's image path has not been read yet at this point; setImagePath builds the frame
    // name again once it is known.
    frameName = atlas + "_" + imagePath;
    clearSlots();
    if (parent) {
        container = engine::Layer::create();
        container->retain();
        parent->addChild(container, zOrder);
    }
}

// Copies settings and timers but no sprites: slots start empty and activeCount at 0, so no sprite
// is ever held by two emitters. Unlike the reading constructor it makes a container in every case,
// but does not hang it anywhere; SetParent does that.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& prototype)
    : name(prototype.name), imagePath(prototype.imagePath), frameName(prototype.frameName)
{
    setMaxParticleCount(prototype.maxParticleCount);
    minParticleCount = prototype.minParticleCount;
    delay.load(prototype.delay);
    lifeOffset.load(prototype.lifeOffset);
    duration.load(prototype.duration);
    life.load(prototype.life);
    emission.load(prototype.emission);
    scale.load(prototype.scale);
    rotation.load(prototype.rotation);
    velocity.load(prototype.velocity);
    angle.load(prototype.angle);
    wind.load(prototype.wind);
    gravity.load(prototype.gravity);
    transparency.load(prototype.transparency);
    tint.load(prototype.tint);
    xOffset.load(prototype.xOffset);
    yOffset.load(prototype.yOffset);
    spawnWidth.load(prototype.spawnWidth);
    spawnHeight.load(prototype.spawnHeight);
    spawnShape.load(prototype.spawnShape);

    container = engine::Layer::create();
    container->retain();
    // An instance is made when its pool is built: its container takes every particle it will ever hold without
    // growing during a battle.
    container->reserveChildren(std::size_t(maxParticleCount));

    parent = prototype.parent;
    zOrder = prototype.zOrder;
    atlas = prototype.atlas;
    accumulator = prototype.accumulator;
    x = prototype.x;
    y = prototype.y;
    firstUpdate = prototype.firstUpdate;
    flipX = prototype.flipX;
    flipY = prototype.flipY;
    updateFlags = prototype.updateFlags;
    emissionBase = prototype.emissionBase;
    emissionDiff = prototype.emissionDiff;
    emissionDelta = prototype.emissionDelta;
    lifeOffsetBase = prototype.lifeOffsetBase;
    lifeOffsetDiff = prototype.lifeOffsetDiff;
    lifeBase = prototype.lifeBase;
    lifeDiff = prototype.lifeDiff;
    spawnWidthBase = prototype.spawnWidthBase;
    spawnWidthDiff = prototype.spawnWidthDiff;
    spawnHeightBase = prototype.spawnHeightBase;
    spawnHeightDiff = prototype.spawnHeightDiff;
    currentDuration = prototype.currentDuration;
    durationTimer = prototype.durationTimer;
    currentDelay = prototype.currentDelay;
    delayTimer = prototype.delayTimer;
    attached = prototype.attached;
    continuous = prototype.continuous;
    aligned = prototype.aligned;
    behind = prototype.behind;
    additive = prototype.additive;
    versioned = prototype.versioned;
    continuousAsRead = prototype.continuousAsRead;
    clearSlots();
    activeCount = 0;
}

// Sprites go back to the store while the container still exists, and only then is the container
// taken down. The release pairs with the retain in the constructors, which keeps the container
// alive while it hangs under no parent.
ParticleEmitter::~ParticleEmitter()
{
    releaseRenderInfo();
    if (container) {
        container->removeFromParentAndCleanup(true);
        container->release();
    }
}

// These values are drawn without asking isActive first, in restart, activateParticle and
// spawnOnShape, so they are marked active whatever the file says.
void ParticleEmitter::initialize()
{
    duration.setAlwaysActive(true);
    emission.setAlwaysActive(true);
    life.setAlwaysActive(true);
    scale.setAlwaysActive(true);
    transparency.setAlwaysActive(true);
    spawnShape.setAlwaysActive(true);
    spawnWidth.setAlwaysActive(true);
    spawnHeight.setAlwaysActive(true);
}

// Reads by position, not by key: the sections must come in exactly this order, and each
// skipLines(1) steps over one line between them. Adding or moving a read shifts everything after
// it.
void ParticleEmitter::load(ParticleStream& stream)
{
    std::string first = stream.readLine();
    // The version line is optional; when it is there, the name is on the line after it.
    if (first.find("version") != std::string::npos) {
        versioned = true;
        first = stream.readLine();
    }
    name = readString(first);
    stream.skipLines(1);
    delay.load(stream);
    stream.skipLines(1);
    duration.load(stream);
    stream.skipLines(1);
    setMinParticleCount(readInt(stream.readValueLine()));
    int maximum = readInt(stream.readValueLine());
    if (maximum < 0) {
        stream.report("negative maximum particle count, read as 0");
        maximum = 0;
    }
    setMaxParticleCount(maximum);
    for (ScaledNumericValue* value : {&emission, &life, &lifeOffset, &xOffset, &yOffset}) {
        stream.skipLines(1);
        value->load(stream);
    }
    stream.skipLines(1);
    spawnShape.load(stream);
    for (ScaledNumericValue* value : {&spawnWidth, &spawnHeight, &scale}) {
        stream.skipLines(1);
        value->load(stream);
    }
    if (versioned) {
        // Versioned files carry a second size section that replaces the first.
        stream.skipLines(1);
        scale.load(stream);
    }
    for (ScaledNumericValue* value : {&velocity, &angle, &rotation, &wind, &gravity}) {
        stream.skipLines(1);
        value->load(stream);
    }
    stream.skipLines(1);
    tint.load(stream);
    stream.skipLines(1);
    transparency.load(stream);
    stream.skipLines(1);
    attached = readBool(stream.readValueLine());
    continuous = readBool(stream.readValueLine());
    // setContinuous may change the flag later; this keeps the file's choice so that
    // ParticleEffect::clearContinuous can restore it.
    continuousAsRead = continuous;
    aligned = readBool(stream.readValueLine());
    additive = readBool(stream.readValueLine());
    behind = readBool(stream.readValueLine());
    if (versioned)
        behind = readBool(stream.readValueLine());
}

void ParticleEmitter::setMinParticleCount(int count)
{
    minParticleCount = count;
}

// The clamp keeps every slot loop inside the fixed arrays, so a file asking for more gets
// kMaxParticles. The live count is zeroed without touching the slots, so call this only while no
// particle is live.
void ParticleEmitter::setMaxParticleCount(int count)
{
    maxParticleCount = std::clamp(count, 0, kMaxParticles);
    activeCount = 0;
}

void ParticleEmitter::setImagePath(const std::string& path)
{
    imagePath = path;
    frameName = atlas + "_" + path;
}

void ParticleEmitter::clearSlots()
{
    particles.fill(nullptr);
    activeFlags.fill(false);
}

void ParticleEmitter::start()
{
    firstUpdate = true;
    restart();
}

// Setting the timer to the full duration makes the subtraction in restart come out at 0, so the
// new period starts from its beginning with no overshoot carried over.
void ParticleEmitter::reset()
{
    emissionDelta = 0;
    durationTimer = currentDuration;
    // Issued and looping instances reset only without live particles; any left are parked, not lost.
    release();
    start();
}

// Draws the values that hold for one period. A looping emitter comes through here at the end of
// each period, so it also waits out a newly drawn delay before the next one goes on.
void ParticleEmitter::restart()
{
    currentDelay = delay.isActive() ? delay.newLowValue() : 0.f;
    delayTimer = 0.f;

    // Carries the overshoot into the next period: a timer of 1016 against a duration of 1000
    // leaves 16. It must run before the new duration is drawn.
    durationTimer -= currentDuration;
    currentDuration = duration.newLowValue();

    drawRange(emission, emissionBase, emissionDiff);
    drawRange(life, lifeBase, lifeDiff);

    lifeOffsetBase = lifeOffset.isActive() ? toInt(lifeOffset.newLowValue()) : 0;
    lifeOffsetDiff = toInt(lifeOffset.newHighValue());
    if (!lifeOffset.isRelative())
        lifeOffsetDiff = toInt(double(lifeOffsetDiff) - double(lifeOffsetBase));

    drawRange(spawnWidth, spawnWidthBase, spawnWidthDiff);
    drawRange(spawnHeight, spawnHeightBase, spawnHeightDiff);

    // The flags tell updateParticle what to work out in each frame. Scale, angle, rotation and
    // tint need that only with more than one timeline point, since a single point gives a constant
    // that activateParticle sets once. Velocity, wind and gravity change the position, so being
    // active is enough.
    updateFlags = 0;
    if (scale.getPointCount() > 1)
        updateFlags |= UpdateScale;
    if (angle.isActive() && angle.getPointCount() > 1)
        updateFlags |= UpdateAngle;
    if (rotation.isActive() && rotation.getPointCount() > 1)
        updateFlags |= UpdateRotation;
    if (velocity.isActive())
        updateFlags |= UpdateVelocity;
    if (wind.isActive())
        updateFlags |= UpdateWind;
    if (gravity.isActive())
        updateFlags |= UpdateGravity;
    if (tint.getPointCount() > 1)
        updateFlags |= UpdateTint;
}

// Does nothing without a parent, so the delay, the period and the particles all stand still until
// SetParent gives one.
void ParticleEmitter::update(float dt)
{
    if (!parent)
        return;
    accumulator += dt * 1000.f;
    if (accumulator < 1.f)
        return;
    // Timers and lives count whole milliseconds and the fraction waits for the next call: 16.6
    // gives 16 now and leaves 0.6 in the accumulator.
    int ms = toInt(accumulator);
    accumulator -= float(ms);

    if (delayTimer < currentDelay) {
        delayTimer += float(ms);
    } else {
        // The first update after the delay shows one particle at once, without waiting for the
        // emission rate to earn it.
        if (firstUpdate) {
            firstUpdate = false;
            addParticle();
        }
        // When the period is over, a looping emitter draws a new one and goes on; any other stops
        // emitting, and its live particles play out in the loop below.
        bool emitting = true;
        if (durationTimer < currentDuration)
            durationTimer += float(ms);
        else if (continuous)
            restart();
        else
            emitting = false;

        if (emitting) {
            emissionDelta = toInt(double(emissionDelta) + ms);
            float rate = float(emissionBase) + float(emissionDiff) * emission.getScale(durationTimer / currentDuration);
            if (rate > 0.f) {
                float perParticle = 1000.f / rate;
                if (float(emissionDelta) >= perParticle) {
                    // At a rate of 50 a particle costs 20 ms, so 50 ms collected give 2 particles
                    // and leave 10 ms. The count is cut to the free slots.
                    int count = toInt(float(emissionDelta) / perParticle);
                    count = std::min(count, maxParticleCount - activeCount);
                    emissionDelta = toInt(float(emissionDelta) - float(count) * perParticle);
                    // Below one millisecond per particle every truncating step takes off exactly 1 ms, down to
                    // 0; computing that at once also keeps a rate too high for float steps from looping forever.
                    if (perParticle < 1.f)
                        emissionDelta = float(emissionDelta) > perParticle ? 0 : emissionDelta;
                    // Throws away time that found no free slot, so that a full emitter does not
                    // burst when slots open: with no room, 50 ms shrink to 30 and then to 10.
                    while (float(emissionDelta) > perParticle)
                        emissionDelta = toInt(float(emissionDelta) - perParticle);
                    addParticles(count);
                }
            }
            // The minimum is topped up only while emitting; otherwise a finished emitter would
            // refill itself and never complete.
            if (activeCount < minParticleCount)
                addParticles(minParticleCount - activeCount);
        }
    }

    // Runs after emission, so particles added in this call are aged by it too. A false result
    // means the sprite is already parked or given back, so only the slot and the count are left to
    // clear.
    for (int i = 0; i < maxParticleCount; ++i) {
        if (activeFlags[i] && !updateParticle(particles[i], dt, ms)) {
            particles[i] = nullptr;
            activeFlags[i] = false;
            --activeCount;
        }
    }
}

void ParticleEmitter::addParticle()
{
    if (activeCount >= maxParticleCount)
        return;
    for (int i = 0; i < maxParticleCount; ++i) {
        if (!activeFlags[i]) {
            if (activateParticle(i)) {
                activeFlags[i] = true;
                ++activeCount;
            }
            return;
        }
    }
}

// Counts only slots that were really filled. If no sprite can be had, activateParticle fails for
// each free slot and activeCount stays as it was.
void ParticleEmitter::addParticles(int count)
{
    count = std::min(count, maxParticleCount - activeCount);
    if (count <= 0)
        return;
    int filled = 0;
    for (int i = 0; i < maxParticleCount && filled < count; ++i) {
        if (!activeFlags[i] && activateParticle(i)) {
            activeFlags[i] = true;
            ++filled;
        }
    }
    activeCount += filled;
}

// Fills a slot and draws everything the particle keeps for its life. The caller sets the flag and
// the count, and only when this returns true.
bool ParticleEmitter::activateParticle(int index)
{
    if (!parent)
        return false;
    float px = std::trunc(x);
    float py = std::trunc(y);

    Particle* particle = particles[index];
    if (!particle) {
        particle = GetRenderElement(frameName);
        if (!particle)
            return false;
        particles[index] = particle;
        particle->setFlippedX(flipX);
        particle->setFlippedY(flipY);
        // A parked sprite still hangs in the container, so only one fresh from the store has to be
        // added.
        if (!particle->getParent())
            container->addChild(particle, zOrder);
    }
    particle->setVisible(true);

    float percent = durationTimer / currentDuration;
    // The life depends on how far the period has run: base 500, diff 1000 and a timeline value of
    // 0.5 give 1000 ms.
    int lifeValue = toInt(double(lifeBase) + double(toInt(float(lifeDiff) * life.getScale(percent))));
    particle->totalLife = lifeValue;
    particle->remainingLife = lifeValue;

    if (velocity.isActive())
        drawRange(velocity, particle->velocityBase, particle->velocityDiff);
    drawRange(angle, particle->angleBase, particle->angleDiff);

    float fixedAngle = 0.f;
    // With a constant angle the direction is settled here and its cosine and sine are stored, so
    // updateParticle needs no trigonometry for this particle.
    if (!(updateFlags & UpdateAngle)) {
        fixedAngle = particle->angleBase + particle->angleDiff * angle.getScale(0.f);
        particle->angleBase = fixedAngle;
        particle->angleCos = std::cos(fixedAngle * kRadiansPerDegree);
        particle->angleSin = std::sin(fixedAngle * kRadiansPerDegree);
    }

    // Sizes in the file are widths in points; dividing by the frame's width makes them sprite
    // scales. A size of 32 on a frame 64 wide gives 0.5.
    float width = particle->getContentSize().width;
    drawRange(scale, particle->scaleBase, particle->scaleDiff, width);
    particle->setScale(particle->scaleBase + particle->scaleDiff * scale.getScale(0.f));

    if (rotation.isActive()) {
        drawRange(rotation, particle->rotationBase, particle->rotationDiff);
        float turn = particle->rotationBase + particle->rotationDiff * rotation.getScale(0.f);
        if (aligned)
            turn += fixedAngle;
        particle->setRotation(360.f - turn);
    }
    if (wind.isActive())
        drawRange(wind, particle->windBase, particle->windDiff);
    if (gravity.isActive())
        drawRange(gravity, particle->gravityBase, particle->gravityDiff);

    particle->tintColor = tint.getColor(0.f);
    particle->setColor(particle->tintColor);

    // The high draw is taken as the end value here even if the value is relative, unlike in
    // drawRange.
    particle->transparencyBase = transparency.newLowValue();
    particle->transparencyDiff = transparency.newHighValue() - particle->transparencyBase;

    if (xOffset.isActive())
        px = std::trunc(px + xOffset.newLowValue());
    if (yOffset.isActive())
        py = std::trunc(py + yOffset.newLowValue());

    // Has to follow the angle set-up, because an edge spawn replaces the direction stored there,
    // and to come before setPosition, because it shifts px and py.
    spawnOnShape(particle, percent, px, py);
    particle->setPosition(px, py);

    // A life offset starts the particle part way through: with a life of 1000 and an offset of 300
    // it is moved on by 0.3 seconds and has 700 ms left. An offset of 1500 is cut to 999, because
    // a particle that died here would have its sprite parked while its slot is counted as live.
    int offset = toInt(float(lifeOffsetBase) + float(lifeOffsetDiff) * lifeOffset.getScale(percent));
    if (offset > 0) {
        if (offset >= particle->remainingLife)
            offset = particle->remainingLife - 1;
        updateParticle(particle, float(offset) / 1000.f, offset);
    }
    return true;
}

// Shifts the spawn point within the shape; a shape name not tested here leaves it at the emitter's
// position. Width and height follow their timelines over the period.
void ParticleEmitter::spawnOnShape(Particle* particle, float percent, float& px, float& py)
{
    const std::string& shape = spawnShape.getShape();
    float width = spawnWidthBase + spawnWidthDiff * spawnWidth.getScale(percent);
    float height = spawnHeightBase + spawnHeightDiff * spawnHeight.getScale(percent);

    if (shape == "square") {
        // The square is centred on the emitter: with a width of 100, a draw of 0.2 lands 30 to the
        // left.
        px = std::trunc(px + particleRandom() * width - width / 2.f);
        py = std::trunc(py + particleRandom() * height - height / 2.f);
    } else if (shape == "ellipse") {
        float radiusX = width / 2.f;
        float radiusY = height / 2.f;
        // A radius that is zero, or not a number at all, gives no ellipse to place on.
        if (radiusX == 0.f || radiusY == 0.f || !std::isfinite(radiusX) || !std::isfinite(radiusY))
            return;
        // Both ellipse cases work on a circle of radiusX and divide y by squash. For a width of
        // 100 and a height of 50, squash is 2, so the largest y shift of 50 becomes 25.
        float squash = radiusX / radiusY;
        if (spawnShape.isEdges()) {
            const std::string& side = spawnShape.getSide();
            float spawnAngle = particleRandom() * (side == "top" ? -179.f : side == "bottom" ? 179.f : 360.f);
            float c = std::cos(spawnAngle * kRadiansPerDegree);
            float s = std::sin(spawnAngle * kRadiansPerDegree);
            px = std::trunc(px + c * radiusX);
            py = std::trunc(py + s * radiusX / squash);
            // An edge particle flies off along the angle it was placed at, unless the angle has a
            // timeline, which then decides the direction.
            if (!(updateFlags & UpdateAngle)) {
                particle->angleBase = spawnAngle;
                particle->angleCos = c;
                particle->angleSin = s;
            }
        } else {
            float dx = 0.f;
            float dy = 0.f;
            // Draws points in the square around the circle until one falls inside, which spreads
            // particles evenly over the area instead of crowding them at the centre.
            do {
                dx = particleRandom() * width - radiusX;
                dy = particleRandom() * width - radiusX;
            } while (dx * dx + dy * dy > radiusX * radiusX);
            px = std::trunc(px + dx);
            py = std::trunc(py + dy / squash);
        }
    } else if (shape == "line") {
        // The line starts at the emitter and is not centred: width 100, height 50 and a draw of
        // 0.4 give a shift of 40 and 20. A vertical line is handled apart, since the slope would
        // divide by zero.
        if (width != 0.f) {
            float along = width * particleRandom();
            px = std::trunc(px + along);
            py = std::trunc(py + along * (height / width));
        } else {
            py = std::trunc(py + height * particleRandom());
        }
    }
}

// Ages a particle by ms and moves it by dt. On false the sprite has already been released, so the
// caller must clear the slot and not touch the particle again.
bool ParticleEmitter::updateParticle(Particle* particle, float dt, int ms)
{
    // Wider than int because a life may have been saturated at the lowest int, and subtracting
    // from that would overflow.
    long long left = static_cast<long long>(particle->remainingLife) - ms;
    if (left <= 0) {
        ReleaseRenderElement(particle);
        return false;
    }
    particle->remainingLife = static_cast<int>(left);
    // The share of life used up: 250 ms left of 1000 gives 0.75. All timelines below are read at
    // this point.
    float percent = 1.f - float(particle->remainingLife) / float(particle->totalLife);

    if (updateFlags & UpdateScale)
        particle->setScale(particle->scaleBase + particle->scaleDiff * scale.getScale(percent));

    // Wind and gravity are applied inside this branch only, so without an active velocity the
    // particle stays where it was spawned.
    if (updateFlags & UpdateVelocity) {
        float speed = (particle->velocityBase + particle->velocityDiff * velocity.getScale(percent)) * dt;
        float vx = 0.f;
        float vy = 0.f;
        if (!(updateFlags & UpdateAngle)) {
            vx = speed * particle->angleCos;
            vy = speed * particle->angleSin;
            if (aligned || (updateFlags & UpdateRotation)) {
                float turn = particle->rotationBase + particle->rotationDiff * rotation.getScale(percent);
                if (aligned)
                    turn += particle->angleBase;
                particle->setRotation(360.f - turn);
            }
        } else {
            float direction = particle->angleBase + particle->angleDiff * angle.getScale(percent);
            vx = speed * std::cos(direction * kRadiansPerDegree);
            vy = speed * std::sin(direction * kRadiansPerDegree);
            if (updateFlags & UpdateRotation) {
                float turn = particle->rotationBase + particle->rotationDiff * rotation.getScale(percent);
                if (aligned)
                    turn += direction;
                particle->setRotation(360.f - turn);
            }
        }
        // Wind and gravity are speeds along x and y, not accelerations: gravity of -100 over 0.016
        // seconds moves the particle by -1.6, and nothing builds up from frame to frame.
        if (updateFlags & UpdateWind)
            vx += (particle->windBase + particle->windDiff * wind.getScale(percent)) * dt;
        if (updateFlags & UpdateGravity)
            vy += (particle->gravityBase + particle->gravityDiff * gravity.getScale(percent)) * dt;
        const engine::Vec2& position = particle->getPosition();
        particle->setPosition(position.x + vx, position.y + vy);
    } else if (updateFlags & UpdateRotation) {
        particle->setRotation(360.f - (particle->rotationBase + particle->rotationDiff * rotation.getScale(percent)));
    }

    if (updateFlags & UpdateTint)
        particle->setColor(tint.getColor(percent));

    int opacity = toInt(double((particle->transparencyBase + particle->transparencyDiff * transparency.getScale(percent)) * 255.f));
    particle->setOpacity(static_cast<uint8_t>(opacity & 0xFF));
    return true;
}

// Parked sprites are handed out oldest first and without a look at the frame name, which holds as
// long as the emitter keeps one frame name while it has sprites.
Particle* ParticleEmitter::GetRenderElement(const std::string& frame)
{
    if (freeCount > 0) {
        Particle* reused = freeSprites[freeHead];
        freeSprites[freeHead] = nullptr;
        freeHead = (freeHead + 1) % kMaxParticles;
        --freeCount;
        return reused;
    }
    // After one failure the store is not asked again until releaseRenderInfo clears the flag;
    // otherwise each emission would repeat the lookup.
    if (frameMissing)
        return nullptr;
    // The emitter keeps the reference the store hands over, for every sprite it holds, live or kept, until it
    // gives the sprite back.
    Particle* particle =
        ParticleSprites().take(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), additive);
    if (!particle) {
        frameMissing = true;
        // Every instance of the effect meets the same missing frame: one line per frame name is enough.
        static std::unordered_set<std::string> reported;
        if (reported.insert(frame).second)
            engine::log("particle effect emitter \"%s\": no sprite frame named \"%s\", the emitter shows nothing",
                        name.c_str(), frame.c_str());
        return nullptr;
    }
    return particle;
}

// Parks the sprite behind the last one in the ring: with the head at 3 and 2 parked it goes to
// index 5, wrapping at kMaxParticles. With a full ring it goes back to the store instead.
void ParticleEmitter::ReleaseRenderElement(Particle* particle)
{
    particle->setVisible(false);
    if (freeCount == kMaxParticles) {
        detachSprite(particle);
        return;
    }
    freeSprites[(freeHead + freeCount) % kMaxParticles] = particle;
    ++freeCount;
}

// An attached emitter carries its live particles along by the same shift, so the shift must be
// taken before x and y change. Otherwise only particles spawned later start at the new place.
void ParticleEmitter::setPosition(float nx, float ny)
{
    if (attached) {
        float dx = nx - x;
        float dy = ny - y;
        for (int i = 0; i < maxParticleCount; ++i) {
            if (activeFlags[i]) {
                const engine::Vec2& position = particles[i]->getPosition();
                particles[i]->setPosition(position.x + dx, position.y + dy);
            }
        }
    }
    x = nx;
    y = ny;
}

// Moves the container, with the sprites in it, to another parent without cleanup. Passing null to
// a hanging emitter takes it off the screen and stops update.
void ParticleEmitter::SetParent(engine::Node* node)
{
    if (!container || container->getParent() == node)
        return;
    if (container->getParent())
        container->removeFromParentAndCleanup(false);
    parent = node;
    if (node)
        node->addChild(container, zOrder);
}

void ParticleEmitter::setFlip(bool newFlipX, bool newFlipY)
{
    flipX = newFlipX;
    flipY = newFlipY;
    // Parked sprites are left out, because activateParticle sets the flip again when it takes one.
    for (Particle* particle : particles) {
        if (particle) {
            particle->setFlippedX(flipX);
            particle->setFlippedY(flipY);
        }
    }
}

// Mirrors the effect by negating the ranges, so 10 to 30 becomes -10 to -30; a second call
// restores them. Live particles keep the values they have drawn.
void ParticleEmitter::FlipY()
{
    for (ScaledNumericValue* value : {&angle, &gravity, &wind, &rotation}) {
        value->setLow(-value->getLowMin(), -value->getLowMax());
        value->setHigh(-value->getHighMin(), -value->getHighMax());
    }
    // Only the low range of the offset is ever drawn, in activateParticle, so the high range needs
    // no change.
    yOffset.setLow(-yOffset.getLowMin(), -yOffset.getLowMax());
}

engine::Rect ParticleEmitter::getBoundingBox() const
{
    bool any = false;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    for (int i = 0; i < maxParticleCount; ++i) {
        if (!activeFlags[i])
            continue;
        engine::Rect box = particles[i]->getBoundingBox();
        if (container)
            box = container->getNodeToParentTransform().apply(box);
        // The first live box sets the bounds by itself; starting from the zeros would stretch the
        // result to the origin.
        minX = any ? std::min(minX, box.getMinX()) : box.getMinX();
        minY = any ? std::min(minY, box.getMinY()) : box.getMinY();
        maxX = any ? std::max(maxX, box.getMaxX()) : box.getMaxX();
        maxY = any ? std::max(maxY, box.getMaxY()) : box.getMaxY();
        any = true;
    }
    return any ? engine::Rect(minX, minY, maxX - minX, maxY - minY) : engine::Rect::ZERO;
}

// The period's timer starts only once the delay is over, and the last particles may outlive the
// period, so all three conditions are needed.
bool ParticleEmitter::isComplete() const
{
    return delayTimer >= currentDelay && durationTimer >= currentDuration && activeCount == 0;
}

// Ends all live particles but keeps their sprites parked for the next use; releaseRenderInfo is
// the one that hands them to the store.
void ParticleEmitter::release()
{
    for (int i = 0; i < maxParticleCount; ++i) {
        if (activeFlags[i]) {
            ReleaseRenderElement(particles[i]);
            particles[i] = nullptr;
            activeFlags[i] = false;
        }
    }
    activeCount = 0;
}

void ParticleEmitter::detachSprite(Particle* particle)
{
    ParticleSprites().give(particle);
}

void ParticleEmitter::giveBackSprites()
{
    for (; freeCount > 0; --freeCount) {
        detachSprite(freeSprites[freeHead]);
        freeSprites[freeHead] = nullptr;
        freeHead = (freeHead + 1) % kMaxParticles;
    }
    freeHead = 0;
}

// Empties the ring and the slots, so the emitter holds no sprite afterwards. It can still be used:
// the next particle asks the store again, and a frame that was missing gets another try.
void ParticleEmitter::releaseRenderInfo()
{
    giveBackSprites();
    for (int i = 0; i < kMaxParticles; ++i) {
        if (particles[i])
            detachSprite(particles[i]);
    }
    clearSlots();
    activeCount = 0;
    frameMissing = false;
}
