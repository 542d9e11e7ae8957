#pragma once

#include "model/DataSource.h"
#include "model/GameUser.h"

// The player's profile, or null before the data source exists (early in
// start-up and in tests that build a screen on its own).
inline GameUser* currentGameUser() {
    DataSource* source = DataSource::sharedDataSource();
    return source ? source->getGameUser() : nullptr;
}
