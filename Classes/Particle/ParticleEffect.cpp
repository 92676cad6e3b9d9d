/*
 * Builds the emitters of one effect from its text and passes later calls on to each of them in
 * file order. load fetches the text and hands it to read, which makes one emitter per block; a
 * copy repeats those emitters without reading again. The effect remembers a parent and z order of
 * its own because read gives both to the emitters it makes, while timing, emission and sprites
 * stay with the emitters.
 */
#include "Particle/ParticleEffect.h"

#include "Particle/ParticleLineReader.h"

#include "Common/QVFileUtils.h"

#include "engine/platform/FileUtils.h"

ParticleEffect::ParticleEffect(const ParticleEffect& prototype)
    : parent(prototype.parent),
      zOrder(prototype.zOrder),
      name(prototype.name),
      needClean(prototype.needClean),
      active(prototype.active),
      loop(prototype.loop)
{
    emitters.reserve(prototype.emitters.size());
    for (const auto& emitter : prototype.emitters)
        emitters.push_back(std::make_unique<ParticleEmitter>(*emitter));
}

void ParticleEffect::load(const std::string& key, const std::string& atlas)
{
    name = key;
    std::string path = key;
    QVFileUtils::GetEffectFullPath(path);
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    ParticleStream stream(text, path);
    read(stream, atlas);
}

void ParticleEffect::read(ParticleStream& stream, const std::string& atlas)
{
    while (stream.hasMore()) {
        stream.clearOverrun();
        auto emitter = std::make_unique<ParticleEmitter>(parent, stream, atlas, zOrder);
        stream.skipLines(1);
        std::string imagePath = stream.readLine();
        // Checked before the push, so the half-read emitter is destroyed on return and the
        // complete blocks before it stay in the effect.
        if (stream.overran()) {
            stream.report("the text ends inside an emitter block, which is left out");
            return;
        }
        emitter->setImagePath(imagePath);
        emitters.push_back(std::move(emitter));
        if (!stream.hasMore())
            return;
        stream.skipLines(2);
    }
}

void ParticleEffect::setPosition(float x, float y)
{
    for (auto& emitter : emitters)
        emitter->setPosition(x, y);
}

void ParticleEffect::reset()
{
    for (auto& emitter : emitters)
        emitter->reset();
}

void ParticleEffect::update(float dt)
{
    for (auto& emitter : emitters)
        emitter->update(dt);
}

void ParticleEffect::SetZOrder(int z)
{
    zOrder = z;
    for (auto& emitter : emitters)
        emitter->SetZOrder(z);
}

void ParticleEffect::SetParent(engine::Node* node)
{
    parent = node;
    for (auto& emitter : emitters)
        emitter->SetParent(node);
}

// The effect's own parent is dropped whichever way the flag goes, so GetParent gives null until
// SetParent is called again.
void ParticleEffect::SetActive(bool flag)
{
    active = flag;
    parent = nullptr;
}

void ParticleEffect::setContinuous()
{
    loop = true;
    for (auto& emitter : emitters)
        emitter->setContinuous(true);
}

void ParticleEffect::clearContinuous()
{
    loop = false;
    for (auto& emitter : emitters)
        emitter->setContinuous(emitter->isContinuousAsRead());
}

// The slowest emitter decides; an effect without emitters is complete at once.
bool ParticleEffect::isComplete() const
{
    for (const auto& emitter : emitters) {
        if (!emitter->isComplete())
            return false;
    }
    return true;
}

ParticleEmitter* ParticleEffect::findEmitter(const std::string& emitterName) const
{
    for (const auto& emitter : emitters) {
        if (emitter->getName() == emitterName)
            return emitter.get();
    }
    return nullptr;
}

void ParticleEffect::ReleaseRenderInfo()
{
    for (auto& emitter : emitters)
        emitter->releaseRenderInfo();
}
