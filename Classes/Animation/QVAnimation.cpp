/*
 * Holds the ownership and drawing steps of the animation records. An animation deletes its frames
 * and a frame its elements, while drawing passes from a numbered frame to its elements in list
 * order.
 */
#include "Animation/QVAnimation.h"

#include "Animation/AnimationManager.h"
#include "Animation/QVAnimationLogic.h"

void QVElement::SetResDir(const std::string& dir)
{
    m_resDir = dir;
    RebuildKeys();
}

void QVElement::SetResName(const std::string& name)
{
    m_resName = name;
    RebuildKeys();
}

// Both setters call this, so the keys are right whichever is called last. Directory "d" and name
// "n" give "d_n" for the sheet frame and "d@n" for the nested animation.
void QVElement::RebuildKeys()
{
    m_frameKey = m_resDir + "_" + m_resName;
    m_animationKey = CAnimationManager::GetKeyName(m_resDir, m_resName);
}

QVFrame::~QVFrame()
{
    for (QVElement* element : m_elements)
        delete element;
}

void QVFrame::Render(QVAnimation* animation, QVAnimationLogic* player, engine::Node* parent,
                     const std::string& nameFix, int flipMode)
{
    if (!player || !parent)
        return;
    // Elements are rendered in the order they were added.
    for (QVElement* element : m_elements) {
        if (element)
            element->Render(animation, player, parent, nameFix, flipMode);
    }
}

QVAnimation::~QVAnimation()
{
    for (QVFrame* frame : m_frames)
        delete frame;
}

QVFrame* QVAnimation::GetFrame(int frameNumber) const
{
    if (frameNumber < 1 || frameNumber > GetFrameCount())
        return nullptr;
    return m_frames[std::size_t(frameNumber - 1)];
}

void QVAnimation::InitFrameInfo(QVAnimationLogic* player, const std::string&)
{
    if (!player)
        return;
    for (int number = 1; number <= GetFrameCount(); ++number) {
        const QVFrame* frame = GetFrame(number);
        if (!frame)
            continue;
        // Delays of 2 and 3 fill the table with 1, 1, 2, 2, 2; a delay of 0 or less adds nothing.
        // Filling stops as soon as the player refuses a tick.
        for (int tick = 0; tick < frame->GetDelay(); ++tick) {
            if (!player->AddFrame(number))
                return;
        }
    }
}

void QVAnimation::InitElementsInfo(QVAnimationLogic* player, engine::Node* parent, int frameNumber,
                                   const std::string& nameFix, int flipMode)
{
    if (QVFrame* frame = GetFrame(frameNumber))
        frame->Render(this, player, parent, nameFix, flipMode);
}
