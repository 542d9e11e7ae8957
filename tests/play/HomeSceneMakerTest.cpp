// The play scene's seam back to the home scene: no scene until start-up installs
// a maker, then a new scene from it on every call, and the previous maker back
// when a scoped install ends.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ScopedInstall.h"
#include "play/HomeSceneMaker.h"

namespace {

using ScopedHomeScene = engine::ScopedInstall<&HomeSceneMaker::install>;

} // namespace

TEST(HomeSceneMaker, GivesNoSceneUntilAMakerIsInstalledAndNewScenesAfter) {
    engine::AutoreleasePool pool;
    ASSERT_EQ(HomeSceneMaker::createHomeScene(), nullptr) << "nothing installed: no way home";
    int made = 0;
    {
        ScopedHomeScene home([&made] {
            ++made;
            return engine::Scene::create();
        });
        engine::Scene* first = HomeSceneMaker::createHomeScene();
        engine::Scene* second = HomeSceneMaker::createHomeScene();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second) << "a new scene for every road home";
        EXPECT_EQ(made, 2);
        {
            ScopedHomeScene failing([] { return static_cast<engine::Scene*>(nullptr); });
            EXPECT_EQ(HomeSceneMaker::createHomeScene(), nullptr);
        }
        EXPECT_NE(HomeSceneMaker::createHomeScene(), nullptr) << "the outer maker is back";
        EXPECT_EQ(made, 3);
    }
    EXPECT_EQ(HomeSceneMaker::createHomeScene(), nullptr) << "the scope put the empty maker back";
}
