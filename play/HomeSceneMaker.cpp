/*
 * Holds one maker for the whole program in a function-local static, which is built on first use,
 * whichever call comes first.
 */
#include "play/HomeSceneMaker.h"

#include <utility>

namespace {

HomeSceneMaker::Maker& installed() {
    static HomeSceneMaker::Maker maker;
    return maker;
}

} // namespace

HomeSceneMaker::Maker HomeSceneMaker::install(Maker maker) {
    return std::exchange(installed(), std::move(maker));
}

engine::Scene* HomeSceneMaker::createHomeScene() {
    const Maker& maker = installed();
    return maker ? maker() : nullptr;
}
