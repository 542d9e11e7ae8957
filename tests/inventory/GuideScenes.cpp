// The guides driven on the real assets, in every language: the how-to-play game
// at each stage (its first piece dropped, the second turned and dropped, the
// end page), the help dialog of each kind, the props help on each of its pages
// and the first-use guide of each prop.
#include "engine/nodes/SpriteFrameCache.h"
#include "guides/GuideGamesLayer.h"
#include "guides/GuideLayer.h"
#include "guides/GuideToolsBoxLayer.h"
#include "guides/PropGuideLayer.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "tests/guides/support/GuideStage.h"
#include "tests/inventory/InventoryScenes.h"
#include "tests/inventory/support/ScreenHost.h"

namespace inventorytest {

namespace {

using guidestest::GuideStage;

// Picks the board's waiting piece up, carries it until its centre stands at `centre`, lets go there.
void drop(interfacetest::DialogStage& stage, JewelLayer* board, engine::Vec2 centre) {
    const engine::Vec2 at = GuideStage::waitingWorld(board);
    stage.driver().touchDown(at);
    stage.driver().touchMove({at.x, at.y + 40});
    stage.advance(0.4);
    const engine::Vec2 finger{centre.x, centre.y - board->getCurOffsetY()};
    stage.driver().touchMove(finger);
    stage.step();
    stage.driver().touchUp(finger);
}

} // namespace

void guideScenes(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    // The screens the guides open over have loaded the shared sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MainMenu/CommonResources.plist");
    inEveryLanguage([&] {
        // The how-to-play game: its first piece dropped, the second turned and dropped, the end page.
        GuideGamesLayer* game = GuideGamesLayer::createWithType(GuideTypePlayStage1);
        if (!game) return run.problem("no how-to-play game");
        game->setTag(403);
        stage.host()->addChild(game, 100);
        stage.advance(0.5);
        drop(stage, game->getBoard(), GuideStage::pieceCentreFor(game->getBoard(), 2, 3, 1, false));
        stage.advance(2.0);
        stage.driver().tap(GuideStage::waitingWorld(game->getBoard()));
        stage.advance(0.5);
        drop(stage, game->getBoard(), GuideStage::pieceCentreFor(game->getBoard(), 2, 3, 2, true));
        stage.advance(3.0);
        game->removeFromParent();

        // The help dialog of each kind, its demos played a while.
        for (GuideTypes kind : {GuideTypeRecycle, GuideTypeMaxJewel, GuideTypeLevel, GuideTypeMagicJewel,
                                GuideTypeHammers, GuideTypeRevoke}) {
            GuideLayer* help = GuideLayer::create(kind);
            if (!help) return run.problem("no help dialog");
            stage.show(help, 20, 404);
            stage.advance(4.0);
            help->removeFromParent();
        }

        // The props help, swiped through its pages.
        GuideToolsBoxLayer* props = GuideToolsBoxLayer::create();
        if (!props) return run.problem("no props help");
        stage.show(props, 5, 409);
        stage.advance(1.5);
        for (int page = 1; page <= 2; ++page) {
            engine::Node* pages = props->getPageLayer();
            const engine::Vec2 middle = pages->convertToWorldSpace(
                {pages->getContentSize().width / 2, pages->getContentSize().height / 2});
            stage.driver().touchDown(middle);
            for (int i = 1; i <= 10; ++i) {
                stage.driver().touchMove({middle.x - 20.0f * static_cast<float>(i), middle.y});
                stage.step();
            }
            stage.driver().touchUp({middle.x - 200, middle.y});
            stage.advance(2.5);
        }
        props->removeFromParent();

        // The first-use guide of each prop.
        for (PropID prop : {PropIDRecycle, PropIDHammers, PropIDRevoke}) {
            PropGuideLayer* guide = PropGuideLayer::create(prop);
            if (!guide) return run.problem("no prop guide");
            guide->setTag(514);
            guide->showInNode(stage.host(), 5);
            stage.advance(1.5);
            guide->removeFromParent();
        }
    });
}

} // namespace inventorytest
