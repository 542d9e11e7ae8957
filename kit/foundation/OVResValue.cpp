/*
 * Turns per-type values into one value for the device by writing them all into a temporary
 * OVResNumber, OVResPoint or OVResSize and reading back what it kept. The shorter overloads fill
 * an OVResChoice and end in the same path.
 */
#include "kit/foundation/OVResValue.h"

#include "kit/foundation/OVResNumber.h"
#include "kit/foundation/OVResPoint.h"
#include "kit/foundation/OVResSize.h"

namespace orvantis {

namespace {

// Writes the choice into a fresh value object in the order 8, 7, 6, then 10.
template <typename Obj, typename T, typename Set> Obj* written(const OVResChoice<T>& c, Set set) {
    // Types 8, 7, 6 and 10 belong to classes 5, 4, 0 and 9, so at most one write is kept. On class
    // 9 only t10 can match; without it the object's initial value is returned.
    Obj* obj = Obj::create();
    if (!obj) return nullptr;
    set(obj, c.t8, OVResolutionType(8));
    set(obj, c.t7, OVResolutionType(7));
    set(obj, c.t6, OVResolutionType(6));
    if (c.t10) set(obj, *c.t10, OVResolutionType(10));
    return obj;
}

} // namespace

float resNumber(const OVResChoice<float>& c) {
    auto* n =
        written<OVResNumber>(c, [](OVResNumber* o, float v, OVResolutionType t) { o->setNumber(v, t); });
    // If no object could be made, the type 8 value is returned undivided.
    return n ? n->floatValue() : c.t8;
}
float resNumber(float t8, float t7, float t6) {
    return resNumber(OVResChoice<float>{t8, t7, t6});
}
float resNumber(float all) {
    return resNumber(all, all, all);
}

// On a class 4 device resInt(100) stores 100 / 1.6 = 62.5 and returns 62.
int resInt(const OVResChoice<int>& c) {
    auto* n = written<OVResNumber>(c, [](OVResNumber* o, int v, OVResolutionType t) { o->setNumber(v, t); });
    return n ? n->intValue() : c.t8;
}
int resInt(int t8, int t7, int t6) {
    return resInt(OVResChoice<int>{t8, t7, t6});
}
int resInt(int all) {
    return resInt(all, all, all);
}

engine::Vec2 resPoint(const OVResChoice<engine::Vec2>& c) {
    auto* p = written<OVResPoint>(
        c, [](OVResPoint* o, const engine::Vec2& v, OVResolutionType t) { o->setPoint(v, t); });
    return p ? p->getPoint() : c.t8;
}
engine::Vec2 resPoint(engine::Vec2 t8, engine::Vec2 t7, engine::Vec2 t6) {
    return resPoint(OVResChoice<engine::Vec2>{t8, t7, t6});
}
engine::Vec2 resPoint(engine::Vec2 all) {
    return resPoint(all, all, all);
}

engine::Size resSize(const OVResChoice<engine::Size>& c) {
    auto* s = written<OVResSize>(
        c, [](OVResSize* o, const engine::Size& v, OVResolutionType t) { o->setSize(v, t); });
    return s ? s->getSize() : c.t8;
}
engine::Size resSize(engine::Size t8, engine::Size t7, engine::Size t6) {
    return resSize(OVResChoice<engine::Size>{t8, t7, t6});
}
engine::Size resSize(engine::Size all) {
    return resSize(all, all, all);
}

} // namespace orvantis
