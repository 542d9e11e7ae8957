/*
 * Turns a tree of engine objects into JSON text. stringWithObject resets the state and accepts
 * only a dictionary or an array at the top; appendValue then picks the output by kind and recurses
 * through the two container methods, all appending to the one buffer out_. A false return means
 * that an error has been added and that out_ holds incomplete text, which stringWithObject
 * discards. Buffer and depth are members, so a writer handles one call at a time.
 */
#include "kit/foundation/OVJsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <typeinfo>

#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"

namespace orvantis {

namespace {

// The value kinds the writer knows. Matching the exact dynamic type by its
// type_info address is much cheaper than a chain of dynamic_casts (whose
// misses compare type names); subclasses take the dynamic_cast road.
enum class ValueKind { kString, kNumber, kDictionary, kArray, kNull, kOther };

// Needs a non-null object, which appendValue makes sure of. One type can have several type_info
// objects when shared libraries are involved; the address tests then miss and the casts below
// still find the kind.
ValueKind kindOf(engine::EngineObject* o) {
    const std::type_info* t = &typeid(*o);
    if (t == &typeid(engine::EngineString)) return ValueKind::kString;
    if (t == &typeid(OVNumber)) return ValueKind::kNumber;
    if (t == &typeid(engine::EngineDictionary)) return ValueKind::kDictionary;
    if (t == &typeid(engine::EngineArray)) return ValueKind::kArray;
    if (t == &typeid(OVNull)) return ValueKind::kNull;
    if (engine::objectCast<engine::EngineString>(o)) return ValueKind::kString;
    if (engine::objectCast<OVNumber>(o)) return ValueKind::kNumber;
    if (engine::objectCast<engine::EngineDictionary>(o)) return ValueKind::kDictionary;
    if (engine::objectCast<engine::EngineArray>(o)) return ValueKind::kArray;
    if (engine::objectCast<OVNull>(o)) return ValueKind::kNull;
    return ValueKind::kOther;
}

} // namespace

OVJsonWriter* OVJsonWriter::create() {
    return engine::createWith<OVJsonWriter>([](OVJsonWriter*) { return true; });
}

engine::EngineString* OVJsonWriter::stringWithObject(engine::EngineObject* object) {
    clearErrorTrace();
    // An earlier failure may have returned between enterContainer and leaveContainer and left the
    // depth raised.
    depth_ = 0;
    out_.clear();
    const bool container = object && (engine::objectCast<engine::EngineDictionary>(object) ||
                                      engine::objectCast<engine::EngineArray>(object));
    // Code 4 is added after the errors of a nested value too, so lastError() gives this general
    // message and the cause stands first in the trace.
    if (!container || !appendValue(object)) {
        addErrorWithCode(4, "Not valid type for JSON");
        out_.clear();
        return nullptr;
    }
    engine::EngineString* s = engine::EngineString::create(out_);
    out_.clear();
    return s;
}

bool OVJsonWriter::appendValue(engine::EngineObject* object) {
    // A null pointer is an error, not a JSON null; that has to be an OVNull object.
    if (!object) {
        addErrorWithCode(1, "JSON serialisation not supported");
        return false;
    }
    switch (kindOf(object)) {
    case ValueKind::kString:
        appendString(static_cast<engine::EngineString*>(object)->getString());
        return true;
    case ValueKind::kNumber:
        return appendNumber(static_cast<OVNumber*>(object));
    case ValueKind::kDictionary:
        return appendDictionary(static_cast<engine::EngineDictionary*>(object));
    case ValueKind::kArray:
        return appendArray(static_cast<engine::EngineArray*>(object));
    case ValueKind::kNull:
        out_ += "null";
        return true;
    case ValueKind::kOther:
        break;
    }
    addErrorWithCode(1, "JSON serialisation not supported");
    return false;
}

// Two spaces for each open container: a member at depth 2 starts after four.
void OVJsonWriter::appendNewlineIndent() {
    out_.push_back('\n');
    out_.append(std::size_t(depth_ > 0 ? depth_ : 0) * 2, ' ');
}

bool OVJsonWriter::appendDictionary(engine::EngineDictionary* dictionary) {
    if (!enterContainer()) return false;
    out_.push_back('{');
    // The values lie scattered over the heap: start fetching them all before
    // the first is written, so the memory waits overlap.
    dictionary->forEachUnsafe(
        [](const engine::DictKey&, engine::EngineObject* value) { __builtin_prefetch(value); });
    bool ok = true;
    bool first = true;
    dictionary->forEachUnsafe([&](const engine::DictKey& key, engine::EngineObject* value) {
        // The callback cannot end the walk, so after a failure the remaining members are passed
        // over one by one.
        if (!ok) return;
        if (!first) out_.push_back(',');
        first = false;
        // An integer key is not turned into text; it fails the whole call.
        if (key.isInt()) {
            addErrorWithCode(1, "JSON object key must be string");
            ok = false;
            return;
        }
        if (humanReadable_) appendNewlineIndent();
        appendString(key.strKey());
        out_ += humanReadable_ ? " : " : ":";
        if (!appendValue(value)) {
            // Each enclosing dictionary adds its key, so an unsupported value at {"a":{"b":...}}
            // leaves a trace that names b first and then a. Arrays add no entry of their own.
            addErrorWithCode(1, "Unsupported value for key " + key.strKey() + " in object");
            ok = false;
        }
    });
    if (!ok) return false;
    // Has to come before the indent, so that the closing brace stands one level further out than
    // the members.
    leaveContainer();
    // If first is still true there were no members, and the result is {} in the readable form too.
    if (humanReadable_ && !first) appendNewlineIndent();
    out_.push_back('}');
    return true;
}

bool OVJsonWriter::appendArray(engine::EngineArray* array) {
    if (!enterContainer()) return false;
    out_.push_back('[');
    for (engine::EngineObject* item : *array)
        __builtin_prefetch(item);
    bool first = true;
    for (engine::EngineObject* item : *array) {
        if (!first) out_.push_back(',');
        first = false;
        if (humanReadable_) appendNewlineIndent();
        if (!appendValue(item)) return false;
    }
    leaveContainer();
    if (humanReadable_ && !first) appendNewlineIndent();
    out_.push_back(']');
    return true;
}

void OVJsonWriter::appendString(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_.push_back('"');
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (p < end && !kJsonStringSpecial[static_cast<unsigned char>(*p)])
            ++p;
        out_.append(run, std::size_t(p - run));
        if (p == end) break;
        const unsigned char c = static_cast<unsigned char>(*p++);
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case 0x08:
            out_ += "\\b";
            break;
        case 0x09:
            out_ += "\\t";
            break;
        case 0x0A:
            out_ += "\\n";
            break;
        case 0x0C:
            out_ += "\\f";
            break;
        case 0x0D:
            out_ += "\\r";
            break;
        default: {
            const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out_.append(esc, sizeof esc);
        }
        }
    }
    out_.push_back('"');
}

bool OVJsonWriter::appendNumber(const OVNumber* number) {
    char buf[400]; // room for "%f" of the largest double
    std::to_chars_result r{};
    switch (number->valueType()) {
    case OVNumber::kBool:
        out_ += number->boolValue() ? "true" : "false";
        return true;
    case OVNumber::kInt:
        r = std::to_chars(buf, buf + sizeof buf, number->intValue());
        break;
    case OVNumber::kInt64:
        r = std::to_chars(buf, buf + sizeof buf, number->int64Value());
        break;
    default: {
        // Kind double prints its double view, every other kind its float view widened.
        const double v = number->valueType() == OVNumber::kDouble ? number->doubleValue()
                                                                  : static_cast<double>(number->floatValue());
        if (!std::isfinite(v)) {
            // Would write text the reader refuses: fail now rather than at the next load.
            addErrorWithCode(1, "JSON serialisation not supported");
            return false;
        }
        // The fixed "%f" form (six decimals), with a '.' whatever the process locale.
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
        break;
    }
    }
    // to_chars writes no terminator, so r.ptr gives the length. The longest result, a sign, 309
    // digits, a point and six decimals, takes 317 characters, so the buffer cannot run out.
    out_.append(buf, std::size_t(r.ptr - buf));
    return true;
}

} // namespace orvantis
