/*
 * Turns analytics calls into text records for the current OVAnalyticsSink. Each helper method
 * converts its arguments to strings in declaration order and passes them to send() with an
 * operation name. The C functions forward to the helper methods, except the last, which calls
 * send() itself. Reports from OVEventReporter join the same path once connectKitEvents() has
 * installed the forwarder. No call gives a result back.
 */
#include "kit/bridge/OVUmengHelper.h"

#include <initializer_list>
#include <string>

#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/foundation/OVEventReporter.h"

namespace orvantis {

namespace {

// Null becomes the visible text "(null)", which avoids building a std::string from a null pointer
// and keeps the argument count of an operation constant.
std::string text(const char* s) {
    return s ? std::string(s) : std::string("(null)");
}
std::string num(int v) {
    return std::to_string(v);
}
// %g keeps six significant digits and drops trailing zeros: 0.99 gives "0.99", 2.0 gives "2" and
// 1234567 gives "1.23457e+06", so large amounts lose precision in the record.
std::string num(float v) {
    return engine::formatString("%g", static_cast<double>(v));
}

// Tries the known value types one after another. Strings go out without quotes, and an object of
// another type becomes "(object)".
std::string describe(const engine::EngineObject* o) {
    if (!o) return "(null)";
    if (auto* s = engine::objectCast<engine::EngineString>(o)) return s->getString();
    if (auto* i = engine::objectCast<engine::EngineInteger>(o)) return num(i->getValue());
    if (auto* f = engine::objectCast<engine::EngineFloat>(o)) return num(f->getValue());
    if (auto* d = engine::objectCast<engine::EngineDouble>(o))
        return engine::formatString("%g", d->getValue());
    if (auto* b = engine::objectCast<engine::EngineBool>(o)) return b->getValue() ? "true" : "false";
    return "(object)";
}

// {key: value, ...} in the dictionary's order.
std::string describe(const engine::EngineDictionary* d) {
    // A null dictionary gives "(null)" and an empty one "{}", so the two stay distinct in the
    // record.
    if (!d) return "(null)";
    std::string out = "{";
    bool first = true;
    d->forEachUnsafe([&](const engine::DictKey& key, const engine::EngineObject* value) {
        if (!first) out += ", ";
        first = false;
        // Integer keys are written in decimal, so key 3 with value 7 gives "{3: 7}".
        out += key.isInt() ? num(key.intKey()) : key.strKey();
        out += ": ";
        // The value's static type is EngineObject, so this picks the object overload; a nested
        // dictionary is therefore shown as "(object)" and not expanded.
        out += describe(value);
    });
    return out + "}";
}

// The arguments are copied into a vector because the strings of an initializer list end with the
// calling statement. The sink is looked up on each call, so a newly installed one takes effect at
// once.
void send(const char* operation, std::initializer_list<std::string> args) {
    OVAnalyticsSink::current()->record({operation, std::vector<std::string>(args)});
}

} // namespace

void OVUmengHelper::setUserLevel(int level) {
    send("setUserLevel", {num(level)});
}
void OVUmengHelper::startLevel(int level) {
    send("startLevel", {num(level)});
}
void OVUmengHelper::failLevel(int level) {
    send("failLevel", {num(level)});
}
void OVUmengHelper::exitLevel(int level) {
    send("exitLevel", {num(level)});
}
// For example, level 12 with 3 stars is recorded as "finishLevel" with the arguments "12" and "3".
void OVUmengHelper::finishLevel(int level, int stars) {
    send("finishLevel", {num(level), num(stars)});
}
void OVUmengHelper::pay(float cash, float coins) {
    send("pay", {num(cash), num(coins)});
}
// Shares the operation name "pay" with the two-number form; a reader of the records tells them
// apart by argument count, four against two.
void OVUmengHelper::pay(const char* item, float cash, float price, int amount) {
    send("pay", {text(item), num(cash), num(price), num(amount)});
}
void OVUmengHelper::buy(const char* item, float price, int amount) {
    send("buy", {text(item), num(price), num(amount)});
}
void OVUmengHelper::use(const char* item, float price, int amount) {
    send("use", {text(item), num(price), num(amount)});
}
void OVUmengHelper::bonus(float coins, OVUmengBonusType type) {
    send("bonus", {num(coins), num(static_cast<int>(type))});
}
// As with pay, the item form has four arguments and the plain form two under one name. The type is
// recorded as its number.
void OVUmengHelper::bonus(const char* item, float price, int amount, OVUmengBonusType type) {
    send("bonus", {text(item), num(price), num(amount), num(static_cast<int>(type))});
}
void OVUmengHelper::beginLogPageView(const char* page) {
    send("beginLogPageView", {text(page)});
}
void OVUmengHelper::endLogPageView(const char* page) {
    send("endLogPageView", {text(page)});
}
void OVUmengHelper::event(const char* name) {
    send("event", {text(name)});
}
void OVUmengHelper::event(const char* name, const char* label) {
    send("event", {text(name), text(label)});
}
// The attributes are flattened to text before this returns. Label and attribute events both have
// two arguments, and only the braces hint at which one was used. A bare nullptr as second argument
// is ambiguous between the two overloads and does not compile.
void OVUmengHelper::event(const char* name, engine::EngineDictionary* attributes) {
    send("event", {text(name), describe(attributes)});
}
void OVUmengHelper::beginEvent(const char* name) {
    send("beginEvent", {text(name)});
}
void OVUmengHelper::beginEvent(const char* name, const char* label) {
    send("beginEvent", {text(name), text(label)});
}
void OVUmengHelper::endEvent(const char* name) {
    send("endEvent", {text(name)});
}
void OVUmengHelper::endEvent(const char* name, const char* label) {
    send("endEvent", {text(name), text(label)});
}
// The reason goes out as its enum number, so kGoldExpendHammer with -50 is recorded as "8" and
// "-50". Renumbering GoldExpend would change the meaning of recorded data.
void OVUmengHelper::goldExpendEvent(GoldExpend reason, int amount) {
    send("goldExpendEvent", {num(static_cast<int>(reason)), num(amount)});
}

namespace {

// Adapts a kit event to the attribute form of event() by wrapping its key and value in a one-entry
// dictionary.
class KitEventForwarder final : public OVEventSink {
  public:
    void onEvent(std::string_view name, std::string_view key, std::string_view value) override {
        engine::EngineDictionary* attributes = engine::EngineDictionary::create();
        attributes->setObject(engine::EngineString::create(value), key);
        // A string_view need not end in a null character, so the name is copied to a std::string
        // first; that temporary lives until event() returns.
        OVUmengHelper::event(std::string(name).c_str(), attributes);
    }
};

} // namespace

void OVUmengHelper::connectKitEvents() {
    // Static, so the address given to the reporter stays valid after this function returns.
    // Calling it again installs the same object.
    static KitEventForwarder forwarder;
    OVEventReporter::installSink(&forwarder);
}

extern "C" {
// C linkage allows no overloads, so the variants below carry their own names, such as OVUmengPay
// and OVUmengPayItem, and each picks the matching C++ overload.
void OVUmengSetUserLevel(int level) {
    OVUmengHelper::setUserLevel(level);
}
void OVUmengStartLevel(int level) {
    OVUmengHelper::startLevel(level);
}
void OVUmengFinishLevel(int level, int stars) {
    OVUmengHelper::finishLevel(level, stars);
}
void OVUmengFailLevel(int level) {
    OVUmengHelper::failLevel(level);
}
void OVUmengExitLevel(int level) {
    OVUmengHelper::exitLevel(level);
}
void OVUmengPay(float cash, float coins) {
    OVUmengHelper::pay(cash, coins);
}
void OVUmengPayItem(const char* item, float cash, float price, int amount) {
    OVUmengHelper::pay(item, cash, price, amount);
}
void OVUmengBuy(const char* item, float price, int amount) {
    OVUmengHelper::buy(item, price, amount);
}
void OVUmengUse(const char* item, float price, int amount) {
    OVUmengHelper::use(item, price, amount);
}
void OVUmengBonus(float coins, int type) {
    OVUmengHelper::bonus(coins, static_cast<OVUmengBonusType>(type));
}
void OVUmengBonusItem(const char* item, float price, int amount, int type) {
    OVUmengHelper::bonus(item, price, amount, static_cast<OVUmengBonusType>(type));
}
void OVUmengBeginLogPageView(const char* page) {
    OVUmengHelper::beginLogPageView(page);
}
void OVUmengEndLogPageView(const char* page) {
    OVUmengHelper::endLogPageView(page);
}
void OVUmengEvent(const char* name) {
    OVUmengHelper::event(name);
}
void OVUmengEventLabel(const char* name, const char* label) {
    OVUmengHelper::event(name, label);
}
void OVUmengEventAttributes(const char* name, engine::EngineDictionary* attributes) {
    OVUmengHelper::event(name, attributes);
}
void OVUmengBeginEvent(const char* name) {
    OVUmengHelper::beginEvent(name);
}
void OVUmengEndEvent(const char* name) {
    OVUmengHelper::endEvent(name);
}
void OVUmengBeginEventLabel(const char* name, const char* label) {
    OVUmengHelper::beginEvent(name, label);
}
void OVUmengEndEventLabel(const char* name, const char* label) {
    OVUmengHelper::endEvent(name, label);
}
// Recorded as "reportEvent" with three separate texts, unlike a forwarded kit event, which becomes
// "event" with a name and a braced pair.
void OVJniUmengReportEvent(const char* name, const char* key, const char* value) {
    send("reportEvent", {text(name), text(key), text(value)});
}
}

} // namespace orvantis
