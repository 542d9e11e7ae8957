/*
 * Maps a resolution type to its pixel size, folder name, screen class and content scale through
 * one constant table, which the static lookups read through rowOf. An OVResolution object carries
 * just the type number and looks the rest up on demand.
 */
#include "kit/foundation/OVResolution.h"

#include <array>

#include "kit/foundation/OVResolutionHelper.h"

namespace orvantis {

namespace {

struct TypeRow {
    int width;
    int height;
    int fit;
    float scale;
};

// Resolution types 0..10: size (and folder name), screen class, content scale.
constexpr std::array<TypeRow, 11> kTypes{{
    {480, 720, 0, 1.0f},
    {480, 800, 4, 1.0f},
    {480, 800, 4, 1.0f},
    {480, 800, 4, 1.0f},
    {480, 800, 4, 1.0f},
    {480, 960, 5, 1.0f},
    {768, 1152, 0, 1.6f},
    {768, 1280, 4, 1.6f},
    {768, 1536, 5, 1.6f},
    {768, 1024, 9, 1.0f},
    {1536, 2048, 9, 2.0f},
}};
// Same values as row 4, so an unknown type behaves like 480 x 800 in lookups, though isAppliedType
// still rejects it.
constexpr TypeRow kOther{480, 800, 4, 1.0f};

// Checks both ends of the range, since a type is a plain number and may be negative or above 10.
const TypeRow& rowOf(OVResolutionType type) {
    return type >= 0 && type < static_cast<int>(kTypes.size()) ? kTypes[static_cast<std::size_t>(type)]
                                                               : kOther;
}

} // namespace

OVResolution* OVResolution::create(OVResolutionType type) {
    return engine::createWith<OVResolution>([type](OVResolution* r) {
        r->type_ = type;
        return true;
    });
}

engine::Size OVResolution::portraitSize(OVResolutionType type) {
    const TypeRow& row = rowOf(type);
    return {float(row.width), float(row.height)};
}

// Reads the current frame at each call, so the answer for one type changes when the device turns:
// type 7 gives 768 x 1280 or 1280 x 768.
engine::Size OVResolution::getSizeFromType(OVResolutionType type) {
    engine::Size s = portraitSize(type);
    if (OVResolutionHelper::isLandscapeOrientation()) return {s.height, s.width};
    return s;
}

// Uses the row directly, so the folder name stays portrait in landscape.
engine::EngineString* OVResolution::getDefaultSearchPath(OVResolutionType type) {
    const TypeRow& row = rowOf(type);
    return engine::EngineString::createWithFormat("%dx%d", row.width, row.height);
}

OVFitResolutionType OVResolution::fitTypeOf(OVResolutionType type) {
    return static_cast<OVFitResolutionType>(rowOf(type).fit);
}

float OVResolution::contentScaleOf(OVResolutionType type) {
    return rowOf(type).scale;
}

bool OVResolution::isAppliedType(OVResolutionType type) {
    return type == 0 || (type >= 4 && type <= 10);
}

} // namespace orvantis
