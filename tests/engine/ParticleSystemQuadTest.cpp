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

} // namespace
