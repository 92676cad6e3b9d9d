#include "Particle/ParticleLogic.h"

#include "Particle/ParticleEffect.h"
#include "Particle/QVEffectManager.h"

#include <algorithm>

ParticleLogic::~ParticleLogic()
{
    for (int i = 0; i < poolSize; ++i)
        delete effects[i];
}

void ParticleLogic::InitEffectObject(const std::string& effectKey, int count)
{
    InitEffectObject(effectKey, count, *EffectManager());
}

void ParticleLogic::InitEffectObject(const std::string& effectKey, int count, QVEffectManager& manager)
{
    key = effectKey;
    poolSize = 0;
    // A key without a prototype gives no instances, and the pool then answers null.
    for (int i = 0; i < std::min(count, kMaxPoolSize); ++i) {
        ParticleEffect* effect = manager.CreateEffect(key);
        if (!effect)
            break;
        // Only instances that were made are counted, so after this call the slots below poolSize
        // hold no null and the loops over them need no check.
        effects[poolSize++] = effect;
    }
}

ParticleEffect* ParticleLogic::CreateEffect(engine::Node* parent, float x, float y, int z)
{
    for (int i = 0; i < poolSize; ++i) {
        ParticleEffect* effect = effects[i];
        if (effect->IsActive())
            continue;
        // A shortage ends only once the pool has run dry of issued instances; until then callers that keep
        // asking every frame would repeat the same report.
        if (activeNum == 0)
            exhaustionReported = false;
        effect->SetActive(true);
        effect->setPosition(x, y);
        effect->SetZOrder(z);
        effect->reset();
        if (parent != effect->GetParent())
            effect->SetParent(parent);
        ++activeNum;
        return effect;
    }
    return nullptr;
}

void ParticleLogic::DeleteEffect(ParticleEffect* effect)
{
    if (!effect)
        return;
    for (int i = 0; i < poolSize; ++i) {
        if (effects[i] != effect)
            continue;
        if (effect->IsActive()) {
            // An idle instance holds no sprite: the ones it showed serve whichever instances are issued next.
            effect->ReleaseRenderInfo();
            effect->SetActive(false);
            // The next caller asks for looping again if it wants it.
            effect->clearContinuous();
            --activeNum;
        }
        return;
    }
}

void ParticleLogic::DeleteEffectsUnder(const engine::Node* parent)
{
    for (int i = 0; i < poolSize && activeNum > 0; ++i) {
        if (effects[i]->IsActive() && effects[i]->GetParent() == parent)
            DeleteEffect(effects[i]);
    }
}

void ParticleLogic::CleanEffect()
{
    // Recounted from zero, since cleaned instances go idle here without passing through
    // DeleteEffect.
    activeNum = 0;
    for (int i = 0; i < poolSize; ++i) {
        ParticleEffect* effect = effects[i];
        if (effect->IsNeedClean()) {
            effect->ReleaseRenderInfo();
            effect->SetActive(false);
            effect->clearContinuous();
        }
        if (effect->IsActive())
            ++activeNum;
    }
}

void ParticleLogic::Tick(float dt)
{
    // A copy, because DeleteEffect lowers activeNum during the loop. It also ends the scan early:
    // with issued instances in slots 0, 1 and 4, slot 5 is not looked at.
    int remaining = activeNum;
    for (int i = 0; i < poolSize && remaining > 0; ++i) {
        ParticleEffect* effect = effects[i];
        if (!effect->IsActive())
            continue;
        effect->update(dt);
        if (effect->isComplete()) {
            if (effect->IsLoop())
                effect->reset();
            else
                DeleteEffect(effect);
        }
        --remaining;
    }
}

void ParticleLogic::SetEffectContinues()
{
    for (int i = 0; i < poolSize; ++i)
        effects[i]->setContinuous();
}

bool ParticleLogic::ReportExhausted()
{
    if (exhaustionReported)
        return false;
    exhaustionReported = true;
    return true;
}
