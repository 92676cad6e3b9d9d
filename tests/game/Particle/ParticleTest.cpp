/*
 * Makes particles from a cached frame, whose size they take on, and without an image, then checks
 * that an unknown frame name and an unknown file each give null, with the log captured before
 * those two calls.
 */
#include "ParticleTestSupport.h"

#include "Particle/Particle.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Particle, MadeFromAFrameAPlainSpriteOrAnImageFile)
{
    particle_test::addTestFrame("particleAtlas0_unit_made.png", 12, 6);
    Particle* framed = Particle::createWithSpriteFrameName("particleAtlas0_unit_made.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_FLOAT_EQ(framed->getContentSize().width, 12.f);

    Particle* plain = Particle::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->totalLife, 0);
    EXPECT_EQ(plain->tintColor, engine::Color3B(255, 255, 255));

    engine::LogCapture log;
    EXPECT_EQ(Particle::createWithSpriteFrameName("particleAtlas0_no_such_frame.png"), nullptr);
    EXPECT_EQ(Particle::create("no/such/image.png"), nullptr);
}

} // namespace
