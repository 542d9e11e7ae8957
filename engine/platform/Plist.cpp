/*
 * Turns XML property list text into a tree of engine containers and back again. For reading,
 * pugixml builds a document, then readValue picks a reader by element name and recurses through
 * dict and array; a null from a nested value travels up and fails the whole parse. Writing runs
 * the matching recursion over the objects and appends markup to one string, with false as its
 * failure signal. Both directions count depth from 0 at the root and give up past the same limit.
 */
#include "engine/platform/Plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"

namespace engine::plist {

namespace {

// Boxed values only offer an autoreleasing create(); a reader that may run off
// the engine thread must not touch the shared pool, so it fills the value in
// directly (explicit instantiation may name private members).
template <class Tag, typename Tag::type Member> struct MemberAccess {
    // Because the function is defined inside the template, instantiating the template also defines
    // memberOf for that tag. The private fields are named only in the explicit instantiations
    // below, where access checks do not apply.
    friend typename Tag::type memberOf(Tag) { return Member; }
};
// The friend declaration lets memberOf be found through its argument type. The alias must match
// the field's declared type exactly, or the instantiation for this tag will not compile.
struct IntValueTag {
    using type = int EngineInteger::*;
    friend type memberOf(IntValueTag);
};
struct DoubleValueTag {
    using type = double EngineDouble::*;
    friend type memberOf(DoubleValueTag);
};
struct BoolValueTag {
    using type = bool EngineBool::*;
    friend type memberOf(BoolValueTag);
};
template struct MemberAccess<IntValueTag, &EngineInteger::value_>;
template struct MemberAccess<DoubleValueTag, &EngineDouble::value_>;
template struct MemberAccess<BoolValueTag, &EngineBool::value_>;

// Owned object with no autorelease: the Ref holds the only reference.
template <class T> Ref<T> makeOwned() {
    // The new object starts with one reference and the Ref adds its own, so a single release
    // leaves just the Ref's. Releasing before the Ref holds the object would destroy it. A failed
    // allocation gives a null Ref.
    Ref<T> ref(new (std::nothrow) T());
    if (ref) ref->release();
    return ref;
}

// A null result means the allocation failed; readers hand it up exactly as they do for malformed
// input.
Ref<EngineObject> makeString(std::string_view text) {
    Ref<EngineString> s = makeOwned<EngineString>();
    if (s) s->setString(text);
    return s;
}

// Bounds the recursion of readValue and writeValue. Depth 256 is still accepted and 257 is
// refused, so a container that holds itself makes write fail instead of recursing without end.
constexpr int kMaxDepth = 256;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Applied to numbers only; the text of strings, dates and keys keeps its surrounding spaces. The
// result is a view into the caller's text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Gathers 6 bits per character and emits a byte whenever 8 are ready. For "TQ==", T is 19 and Q is
// 16, so acc is 19 * 64 + 16 = 1232 with 12 bits; shifting right by 4 gives 77, the letter M, and
// the 4 spare bits are dropped. On failure, out may already hold some bytes.
bool decodeBase64(std::string_view in, std::string& out) {
    unsigned acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : in) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = base64Value(c);
        // Once a '=' has been seen, only further '=' or white space may follow.
        if (v < 0 || padding) return false;
        // Old bits are not masked off: they drift out of the top of the unsigned value, and the
        // 0xFF mask below hides them from the output.
        acc = (acc << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((acc >> bits) & 0xFF));
        }
    }
    return true;
}

Ref<EngineObject> readValue(const pugi::xml_node& node, int depth);

// Expects strict key and value pairs. A key without a value, a value without a key or an
// unreadable value rejects the whole dictionary, so a partly filled one is not returned.
Ref<EngineObject> readDict(const pugi::xml_node& node, int depth) {
    Ref<EngineDictionary> dict = makeOwned<EngineDictionary>();
    if (!dict) return {};
    pugi::xml_node child = node.first_child();
    // Steps over text nodes, so line breaks or stray text between the elements do not upset the
    // pairing.
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element)
            n = n.next_sibling();
        return n;
    };
    for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
        if (std::string_view(child.name()) != "key") return {};
        std::string key = child.child_value();
        pugi::xml_node valueNode = nextElement(child.next_sibling());
        if (!valueNode) return {};
        Ref<EngineObject> value = readValue(valueNode, depth + 1);
        if (!value) return {};
        dict->setObject(value.get(), key);
        // Moves onto the value so that the loop's own advance lands on the next key.
        child = valueNode;
    }
    return dict;
}

Ref<EngineObject> readArray(const pugi::xml_node& node, int depth) {
    Ref<EngineArray> array = makeOwned<EngineArray>();
    if (!array) return {};
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        Ref<EngineObject> value = readValue(child, depth + 1);
        // One unreadable element rejects the array; skipping it would shift the indexes of those
        // after it.
        if (!value) return {};
        array->addObject(value.get());
    }
    return array;
}

// Falls back to a string, trimmed, when the text is not a plain decimal number or does not fit an
// int. With a 32-bit int, "42" is boxed as 42, while "3000000000" stays text and keeps its digits.
Ref<EngineObject> readInteger(std::string_view text) {
    std::string_view t = trim(text);
    std::string_view digits = t;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    bool allDigits = !digits.empty();
    for (char c : digits)
        allDigits = allDigits && c >= '0' && c <= '9';
    if (!allDigits) return makeString(t);
    int v = 0;
    // from_chars takes a leading minus but not a plus, so "+5" is parsed as "5". Reading the front
    // is fine here because the digit check has ruled out empty text.
    std::string_view parse = t.front() == '+' ? t.substr(1) : t;
    auto res = std::from_chars(parse.data(), parse.data() + parse.size(), v);
    if (res.ec != std::errc() || res.ptr != parse.data() + parse.size()) return makeString(t);
    Ref<EngineInteger> boxed = makeOwned<EngineInteger>();
    if (boxed) boxed.get()->*memberOf(IntValueTag{}) = v;
    return boxed;
}

// Chooses the reader by element name. Null stands for too much depth, an unknown element, bad
// base64 or a failed allocation, and the callers do not tell these apart.
Ref<EngineObject> readValue(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) return {};
    std::string_view name = node.name();
    if (name == "dict") return readDict(node, depth);
    if (name == "array") return readArray(node, depth);
    // Dates are kept as their text, so writing one back produces a string element.
    if (name == "string" || name == "date") return makeString(node.child_value());
    if (name == "integer") return readInteger(node.child_value());
    if (name == "real") {
        Ref<EngineDouble> boxed = makeOwned<EngineDouble>();
        if (boxed) boxed.get()->*memberOf(DoubleValueTag{}) = textToDouble(trim(node.child_value()));
        return boxed;
    }
    if (name == "true" || name == "false") {
        Ref<EngineBool> boxed = makeOwned<EngineBool>();
        if (boxed) boxed.get()->*memberOf(BoolValueTag{}) = (name == "true");
        return boxed;
    }
    // Decoded bytes are boxed as a string too. Writing them back gives a string element, or fails
    // if the bytes are not text that XML can carry.
    if (name == "data") {
        std::string bytes;
        if (!decodeBase64(node.child_value(), bytes)) return {};
        return makeString(bytes);
    }
    return {};
}

// --- writing ---

// Text XML 1.0 can carry: well-formed UTF-8 without control characters other
// than tab, line feed and carriage return, and without U+FFFE / U+FFFF.
bool isXmlText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            ++i;
            continue;
        }
        int len = 0;
        std::uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else
            return false;
        // Checked before the continuation bytes are read, so a sequence cut off at the end is
        // refused without reading past the view.
        if (i + std::size_t(len) > s.size()) return false;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by len; it refuses overlong forms.
        // The bytes C0 80 decode to 0 with length 2, which is below 0x80, so they fail.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
            return false;
        i += std::size_t(len);
    }
    return true;
}

// Validates the whole text before appending, so a refused string adds nothing of its own to out.
bool appendEscaped(std::string_view s, std::string& out) {
    if (!isXmlText(s)) return false;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // A raw carriage return would be folded into a line feed by any reader.
        case '\r':
            out += "&#13;";
            break;
        default:
            out.push_back(c);
        }
    }
    return true;
}

void indent(int depth, std::string& out) {
    out.append(std::size_t(depth), '\t');
}

bool appendReal(double v, std::string& out) {
    // XML text for infinity or NaN would not be a plain number, so the value is refused before
    // to_chars can spell it out.
    if (!std::isfinite(v)) return false;
    char buf[64];
    // Without a precision, to_chars gives the shortest text that converts back to the same double,
    // whatever the locale: 0.1 is written as "0.1".
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec != std::errc()) return false;
    out += "<real>";
    out.append(buf, res.ptr);
    out += "</real>\n";
    return true;
}

bool writeValue(const EngineObject* obj, int depth, std::string& out);

// The caller has already indented the opening tag; this indents the entries and the closing tag. A
// false return leaves unfinished markup in out, which write discards.
bool writeDict(const EngineDictionary* dict, int depth, std::string& out) {
    if (dict->count() == 0) {
        out += "<dict/>\n";
        return true;
    }
    out += "<dict>\n";
    bool ok = true;
    dict->forEachUnsafe([&](const DictKey& key, const EngineObject* value) {
        // The callback has no way to end the iteration, so after a failure the remaining entries
        // are passed over here.
        if (!ok) return;
        indent(depth + 1, out);
        out += "<key>";
        // An integer key becomes decimal text, 7 giving "7"; the markup does not record which kind
        // of key it was.
        if (key.isInt())
            out += std::to_string(key.intKey());
        else
            ok = appendEscaped(key.strKey(), out);
        out += "</key>\n";
        indent(depth + 1, out);
        ok = ok && writeValue(value, depth + 1, out);
    });
    if (!ok) return false;
    indent(depth, out);
    out += "</dict>\n";
    return true;
}

// Appends one value with its line break, starting at the current position, so containers indent
// before calling it. Null items and kinds not listed here fail the write.
bool writeValue(const EngineObject* obj, int depth, std::string& out) {
    if (depth > kMaxDepth || !obj) return false;
    if (auto* s = objectCast<EngineString>(obj)) {
        out += "<string>";
        if (!appendEscaped(s->getString(), out)) return false;
        out += "</string>\n";
        return true;
    }
    if (auto* i = objectCast<EngineInteger>(obj)) {
        out += "<integer>" + std::to_string(i->getValue()) + "</integer>\n";
        return true;
    }
    if (auto* d = objectCast<EngineDouble>(obj)) return appendReal(d->getValue(), out);
    // Formatted as a float rather than through appendReal, since widening 0.1f first would print
    // 0.10000000149011612 instead of 0.1. Reading the element back yields an EngineDouble.
    if (auto* f = objectCast<EngineFloat>(obj)) {
        // Shortest text that reads back as the same float, widened exactly.
        float v = f->getValue();
        if (!std::isfinite(v)) return false;
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        if (res.ec != std::errc()) return false;
        out += "<real>";
        out.append(buf, res.ptr);
        out += "</real>\n";
        return true;
    }
    if (auto* b = objectCast<EngineBool>(obj)) {
        out += b->getValue() ? "<true/>\n" : "<false/>\n";
        return true;
    }
    if (auto* a = objectCast<EngineArray>(obj)) {
        if (a->count() == 0) {
            out += "<array/>\n";
            return true;
        }
        out += "<array>\n";
        for (const EngineObject* item : *a) {
            indent(depth + 1, out);
            if (!writeValue(item, depth + 1, out)) return false;
        }
        indent(depth, out);
        out += "</array>\n";
        return true;
    }
    if (auto* d = objectCast<EngineDictionary>(obj)) return writeDict(d, depth, out);
    return false;
}

} // namespace

// Accepts a dict inside a plist element or a bare dict as the document root. Within plist only the
// first child element is looked at.
Ref<EngineDictionary> parse(std::string_view text) {
    if (text.empty()) return {};
    pugi::xml_document doc;
    // Keep whitespace-only strings ("<string> </string>") and leave entities and
    // line ends to the XML rules.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer works on its own copy, so the caller's text is neither modified nor needed
    // afterwards.
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) return {};
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node first = root.first_child();
        while (first && first.type() != pugi::node_element)
            first = first.next_sibling();
        root = first;
    }
    if (!root || std::string_view(root.name()) != "dict") return {};
    Ref<EngineObject> value = readValue(root, 0);
    // The returned Ref takes its own reference before the local one is dropped, which keeps the
    // dictionary alive.
    return Ref<EngineDictionary>(objectCast<EngineDictionary>(value.get()));
}

bool write(const EngineDictionary* dict, std::string& out) {
    if (!dict) return false;
    // Built in a local string and appended only once complete, so a failure deep in the tree
    // leaves out unchanged.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<plist version=\"1.0\">\n";
    if (!writeDict(dict, 0, text)) return false;
    text += "</plist>\n";
    out.append(text);
    return true;
}

} // namespace engine::plist
