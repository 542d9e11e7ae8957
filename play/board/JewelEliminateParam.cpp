/*
 * Makes the record through createWith with a set-up step that always succeeds.
 */
#include "play/board/JewelEliminateParam.h"

JewelEliminateParam* JewelEliminateParam::create() {
    return engine::createWith<JewelEliminateParam>([](JewelEliminateParam*) { return true; });
}
