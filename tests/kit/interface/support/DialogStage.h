#pragma once
// A headless stage for dialogs and screens built on the interface kit: the
// resolution helper fitted to a frame size, a running scene on the scene
// driver at 60 frames per second with a full-window host layer to show dialogs
// in, sprite frames and pictures of known sizes, a fresh player profile in a
// temporary folder, the recording audio back end with every effect file
// present, taps on points and nodes, the back key, and a layout dump compared
// with a golden text. Everything it set up is put back when it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/input/MenuItem.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/Texture2D.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "kit/interface/LayerAlertBase.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "tests/engine/support/TempDir.h"

namespace interfacetest {

// Frame sizes in pixels of the two screen classes that layouts are pinned on.
// The desktop's default frame: resolution type 4 (content scale 1), window 480 x 853.33.
inline constexpr engine::Size kHomeFrame{540, 960};
// A 3:4 tablet: resolution type 6 (content scale 1.6), window 480 x 720.
inline constexpr engine::Size kTabletFrame{768, 1024};

// Fits the shared resolution helper to a frame for a scope, as start-up does;
// the previous resolution type comes back (and the frame-size provider goes) afterwards.
class ScopedScreenFit {
  public:
    explicit ScopedScreenFit(engine::Size frame) : frame_(frame) {
        auto* helper = orvantis::OVResolutionHelper::sharedResolutionHelper();
        savedType_ = helper->getResolutionType();
        orvantis::OVResolutionHelper::installFrameSizeProvider([frame] { return frame; });
        helper->fitResolution(frame);
        design_ = helper->getDesignResolution();
    }
    ~ScopedScreenFit() {
        orvantis::OVResolutionHelper::installFrameSizeProvider(nullptr);
        orvantis::OVResolutionHelper::sharedResolutionHelper()->fitResolution(savedType_);
    }
    ScopedScreenFit(const ScopedScreenFit&) = delete;
    ScopedScreenFit& operator=(const ScopedScreenFit&) = delete;

    engine::Size frame() const { return frame_; }
    // The design resolution (the window size in design units) for the frame.
    engine::Size design() const { return design_; }
    orvantis::OVResolutionType type() const {
        return orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType();
    }

  private:
    engine::Size frame_;
    engine::Size design_;
    orvantis::OVResolutionType savedType_ = 4;
};

// The layer dialogs are shown in; the back key goes to a handler the test sets.
class StageHost : public engine::Layer {
  public:
    static StageHost* create() { return engine::createDefault<StageHost>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override {
        if (onBack) onBack();
    }
    std::function<void()> onBack;
    std::string getDescription() const override { return "StageHost"; }
};

// Numbers as the scene driver's dump writes them.
inline std::string dumpNumber(float v) {
    return engine::SceneDriver::formatNumber(v);
}

// One line per node, two spaces per level: the scene driver's description
// (type, tag, position, scale, rotation, opacity, visibility, text or frame),
// then the z-order when not 0, the size when not zero, the anchor of nodes
// whose anchor counts, a colour other than white, and "disabled" for menus
// and menu items that do not react.
inline std::string dumpLayout(const engine::Node* node, int depth = 0) {
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << engine::SceneDriver::describe(node);
    if (node->getLocalZOrder() != 0) out << " z=" << node->getLocalZOrder();
    const engine::Size size = node->getContentSize();
    if (size.width != 0 || size.height != 0) {
        out << " size=(" << dumpNumber(size.width) << "," << dumpNumber(size.height) << ")";
        if (!node->isIgnoreAnchorPointForPosition())
            out << " anchor=(" << dumpNumber(node->getAnchorPoint().x) << ","
                << dumpNumber(node->getAnchorPoint().y) << ")";
    }
    const engine::Color3B c = node->getColor();
    if (!(c == engine::Color3B{})) out << " color=(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    if (auto* item = engine::objectCast<engine::MenuItem>(node); item && !item->isEnabled())
        out << " disabled";
    if (auto* menu = engine::objectCast<engine::Menu>(node); menu && !menu->isEnabled()) out << " disabled";
    out << '\n';
    for (const engine::Node* child : node->getChildren())
        out << dumpLayout(child, depth + 1);
    return out.str();
}

// Compares a text with a golden file below tests/ in the source tree.
// BRILLAMOND_UPDATE_GOLDEN=1 in the environment rewrites the file instead.
inline ::testing::AssertionResult matchesGolden(const std::string& text, const std::string& pathBelowTests) {
#ifdef BRILLAMOND_SOURCE_DIR
    const std::string path = std::string(BRILLAMOND_SOURCE_DIR) + "/tests/" + pathBelowTests;
#else
    const std::string path = "tests/" + pathBelowTests;
#endif
    if (std::getenv("BRILLAMOND_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "no golden file " << path;
    const std::string golden((std::istreambuf_iterator<char>(in)), {});
    if (golden == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " differs; now:\n" << text;
}

class DialogStage {
  public:
    explicit DialogStage(engine::Size frame = kHomeFrame, int fps = 60)
        : fit_(frame), driver_(frame, fit_.design()) {
        engine::FileUtils::destroyInstance();
        auto* files = engine::FileUtils::getInstance();
        files->setWritablePath(dir_ / "writable/");
        // The effect files exist (empty) so that the recording back end hears every play;
        // everything else comes from the tree's assets.
        std::filesystem::create_directories(dir_ / "assets/Sound");
        for (int n = 0; n <= 40; ++n)
            if (const char* f = GameSound::fileWithSoundEffect(SoundEffect(n)))
                std::ofstream(dir_ / (std::string("assets/") + f)) << "sound";
        std::vector<std::string> paths{dir_ / "assets/"};
#ifdef BRILLAMOND_SOURCE_DIR
        paths.push_back(std::string(BRILLAMOND_SOURCE_DIR) + "/assets/");
#endif
        files->setSearchPaths(paths);
        DataSource::purgeSharedDataSource();
        engine::AudioEngine::destroyInstance();
        engine::AudioEngine::installBackend(&audio_);

        driver_.setFrameRate(fps);
        scene_ = engine::Scene::create();
        host_ = StageHost::create();
        scene_->addChild(host_);
        driver_.runScene(scene_);
        driver_.step(0);
    }
    ~DialogStage() {
        // The scene goes first: its nodes may still reach the profile or the sound.
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drainCurrent();
        for (const std::string& name : frames_)
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
        for (const std::string& key : pictures_)
            engine::TextureCache::getInstance()->removeTextureForKey(key);
        DataSource::purgeSharedDataSource();
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
    DialogStage(const DialogStage&) = delete;
    DialogStage& operator=(const DialogStage&) = delete;

    engine::SceneDriver& driver() {
        return driver_;
    }
    engine::Scene* scene() const {
        return scene_;
    }
    // The full-window layer at the scene's origin that dialogs are shown in.
    StageHost* host() const {
        return host_;
    }
    const ScopedScreenFit& fit() const {
        return fit_;
    }
    engine::Size winSize() const {
        return engine::Director::getInstance()->getWinSize();
    }

    // A sprite frame of that size in the cache until the stage goes.
    void addFrame(const std::string& name, int width, int height) {
        engine::Texture2D* texture = engine::Texture2D::createWithData({}, width, height, name);
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
        frame->setName(name);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        frames_.push_back(name);
    }
    // A picture file of that size in the texture cache (for sprites made from files).
    void addPicture(const std::string& file, int width, int height) {
        engine::Image* image = engine::Image::create();
        std::vector<std::uint8_t> pixels(
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
        image->initWithRawData(pixels.data(), pixels.size(), width, height);
        engine::TextureCache::getInstance()->addImage(image, file);
        pictures_.push_back(file);
    }

    // Shows a dialog in the host under a tag, as openers do (the opener sets the
    // animation type before).
    void show(orvantis::LayerAlertBase* dialog, int z = 1, int tag = engine::Node::INVALID_TAG) {
        if (!dialog) return;
        if (tag != engine::Node::INVALID_TAG) dialog->setTag(tag);
        dialog->showInNode(host_, z, true);
    }
    // Frames at the stage's rate.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            driver_.step(driver_.frameTime());
    }
    void advance(double seconds) {
        driver_.advance(seconds);
    }
    // Steps until the dialog is neither showing nor dismissing (at most `seconds`); false when it never
    // settles.
    bool settle(orvantis::LayerAlertBase* dialog, double seconds = 2.0) {
        const int limit = static_cast<int>(std::lround(seconds * driver_.getFrameRate()));
        for (int i = 0; i < limit && (dialog->getIsShowing() || dialog->getIsDismissing()); ++i)
            step();
        return !dialog->getIsShowing() && !dialog->getIsDismissing();
    }

    // Touches, in world coordinates.
    void tap(engine::Vec2 world) {
        driver_.tap(world);
    }
    // The centre of a node in world coordinates.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tap(const engine::Node* node) {
        driver_.tap(centreOf(node));
    }
    void pressBack() {
        driver_.pressBack();
    }
    // What the back key does (the host's part of the back-key chain).
    void onBack(std::function<void()> handler) {
        host_->onBack = std::move(handler);
    }

    // Effect files played since the last clear, as asset names ("Sound/button.wav").
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        const std::string root = dir_ / "assets/";
        for (const auto& c : audio_.calls()) {
            if (c.name != "playEffect") continue;
            out.push_back(c.path.rfind(root, 0) == 0 ? c.path.substr(root.size()) : c.path);
        }
        return out;
    }
    void clearSounds() {
        audio_.clear();
    }

    // The layout of a subtree (the running scene when null).
    std::string dump(const engine::Node* root = nullptr) const {
        const engine::Node* start = root ? root : scene_;
        return start ? dumpLayout(start) : std::string();
    }

  private:
    testsupport::TempDir dir_;
    ScopedScreenFit fit_;
    engine::SceneDriver driver_;
    engine::RecordingAudioBackend audio_;
    engine::Scene* scene_ = nullptr;
    StageHost* host_ = nullptr;
    std::vector<std::string> frames_;
    std::vector<std::string> pictures_;
};

} // namespace interfacetest
