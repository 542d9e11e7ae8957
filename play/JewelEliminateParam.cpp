/*
 * Builds the object through the engine's factory with a set-up that always succeeds.
 */
#include "play/JewelEliminateParam.h"

JewelEliminateParam* JewelEliminateParam::create() {
    return engine::createWith<JewelEliminateParam>([](JewelEliminateParam*) { return true; });
}
