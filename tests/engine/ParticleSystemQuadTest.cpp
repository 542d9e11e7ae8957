#include "engine/nodes/ParticleSystemQuad.h"

#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using ParticleSystemQuadTest = NodesTest;

TEST_F(ParticleSystemQuadTest, RunsItsClockAndRemovesItselfWhenAsked) {
    Node* parent = Node::create();
    ParticleSystemQuad* p = ParticleSystemQuad::create("sparkle.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isLoaded());
    EXPECT_EQ(p->getTotalParticles(), 40u);
    EXPECT_EQ(p->getTextureFile(), "spark.png");
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p);

    p->update(0.4f);
    EXPECT_TRUE(p->isActive());
    p->update(0.1f); // the 0.5 s duration is over: emission stops
    EXPECT_FALSE(p->isActive());
    p->update(0.2f); // particles live 0.25 + 0.05 s
    EXPECT_EQ(p->getParent(), parent);
    p->update(0.2f);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    ParticleSystemQuad* missing = ParticleSystemQuad::create("none.plist");
    ASSERT_NE(missing, nullptr); // inert, never null
    EXPECT_FALSE(missing->isLoaded());
    missing->update(100);
    EXPECT_TRUE(missing->isActive()); // endless by default
    missing->stopSystem();
    missing->resetSystem();
    EXPECT_TRUE(missing->isActive());
}

// The file's emitter: as many particles a second as its maximum over their life,
// moving at its speed, shrinking and fading toward its finish colour, drawn added
// onto what is below; the same file draws the same particles every time.
TEST_F(ParticleSystemQuadTest, EmitsMovesAndDrawsParticlesFromItsFile) {
    ParticleSystemQuad* p = ParticleSystemQuad::create("glow.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isAdditive());
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 10);
    for (int i = 0; i < 5; ++i)
        p->update(0.1f);
    EXPECT_EQ(p->getParticleCount(), 4u) << "one every 0.1 s, after the first 0.1 s";
    for (int i = 0; i < 20; ++i)
        p->update(0.1f);
    EXPECT_EQ(p->getParticleCount(), 9u) << "as many as live one second at the rate";
    render(p);
    ASSERT_EQ(rec.size(), 10u); // the emitter's mark, then one quad per particle
    EXPECT_EQ(rec.describe(0), "custom glow.plist");
    for (std::size_t i = 1; i < rec.size(); ++i) {
        EXPECT_EQ(rec.at(i).name, "dot.png");
        EXPECT_TRUE(rec.at(i).additive);
    }
    // The oldest particle went up at 20 points a second, is near its end: small, red, faint.
    const auto& oldest = rec.at(1);
    const Vec2 centre = oldest.transform.apply({0, 0});
    EXPECT_NEAR(centre.x, 0, 0.01);
    EXPECT_GT(centre.y, 15);
    EXPECT_LT(oldest.transform.apply({4, 0}).x - centre.x, 2.6f) << "8 points shrinking to 4";
    EXPECT_EQ(oldest.color.r, 255);
    EXPECT_LT(oldest.color.g, 40);
    EXPECT_LT(oldest.color.a, 40);

    ParticleSystemQuad* twin = ParticleSystemQuad::create("glow.plist");
    for (int i = 0; i < 25; ++i)
        twin->update(0.1f);
    RecordingRenderer again;
    twin->visit(&again, AffineTransform::identity(), true);
    ASSERT_EQ(again.size(), rec.size());
    for (std::size_t i = 0; i < rec.size(); ++i)
        EXPECT_EQ(again.describe(i), rec.describe(i));

    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0u);
    p->stopSystem();
    p->update(0.5f);
    EXPECT_EQ(p->getParticleCount(), 0u) << "a stopped emitter emits nothing";
}

// Free particles stay where they were born when the emitter moves on; grouped ones move with it.
TEST_F(ParticleSystemQuadTest, FreeParticlesStayBehindAMovingEmitter) {
    for (auto type : {ParticleSystemQuad::PositionType::FREE, ParticleSystemQuad::PositionType::GROUPED}) {
        ParticleSystemQuad* p = ParticleSystemQuad::create("glow.plist");
        p->setPositionType(type);
        p->setPosition(100, 0);
        p->update(0.15f); // one particle, born at (100, 0)
        p->stopSystem();
        p->setPosition(300, 0);
        RecordingRenderer r;
        p->visit(&r, AffineTransform::identity(), true);
        ASSERT_EQ(r.size(), 2u);
        const float x = r.at(1).transform.apply({0, 0}).x;
        EXPECT_NEAR(x, type == ParticleSystemQuad::PositionType::FREE ? 100 : 300, 0.01);
    }
}

} // namespace
