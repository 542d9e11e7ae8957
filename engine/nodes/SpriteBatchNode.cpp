/*
 * Sets up a batch node on a given texture, or on one fetched from the texture cache by file name,
 * and fails when the texture is null.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/nodes/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    return createWith<SpriteBatchNode>(
        [&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    // Zero stands for no preference and becomes kDefaultCapacity, so the stored hint is at least
    // 1.
    capacity_ = capacity ? capacity : kDefaultCapacity;
    return true;
}

std::string SpriteBatchNode::getDebugInfo() const {
    return texture_ ? texture_->getKey() : std::string();
}

} // namespace engine
