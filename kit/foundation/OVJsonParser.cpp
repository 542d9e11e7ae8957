/*
 * Reads JSON by recursive descent: the cursor c_ moves over a zero-terminated text, scanObject
 * picks a scan by the first byte, and the array and dictionary scans call it again for their
 * contents. Finished values wait on one scratch stack, where each nesting level owns the part
 * above its base, until the closing bracket turns them into a container. A failure returns null up
 * through the levels, each enclosing container adding its own error. Cursor, depth and scratch are
 * members, so a parser handles one read at a time.
 */
#include "kit/foundation/OVJsonParser.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"

namespace orvantis {

namespace {

// isspace in the default locale.
constexpr std::array<bool, 256> kSpace = [] {
    std::array<bool, 256> t{};
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        t[static_cast<unsigned char>(c)] = true;
    return t;
}();

// A plain range test takes negative char values too, for which std::isdigit is undefined.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The parser builds its objects without the autorelease pool: each scan hands
// its caller one owned reference, and only the finished top level is
// autoreleased. This keeps a large document from filling the pool.
template <class T> T* createOwned() {
    // A failed allocation gives null rather than an exception, so each caller tests the result.
    return new (std::nothrow) T();
}

// Holds one owned reference until it is handed on.
template <class T> class Owned {
  public:
    explicit Owned(T* p) : p_(p) {}
    // A copy would release the same reference a second time.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (p_) p_->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Clears p_ so that the destructor leaves the reference alone; from here on the caller has to
    // release it.
    T* take() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }

  private:
    T* p_;
};

// The size of the code point decides between one and four bytes. Example: 0x20AC lies below
// 0x10000 and gives 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C, that is E2 82 AC. Surrogates are not
// tested here; scanUnicodeChar has to keep them out.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

OVJsonParser* OVJsonParser::create() {
    return engine::createWith<OVJsonParser>([](OVJsonParser*) { return true; });
}

// The zero byte is not in the table, so the loop stops at the end of the text. The unsigned cast
// keeps bytes from 0x80 up from giving a negative index.
inline void OVJsonParser::skipWhitespace() {
    while (kSpace[static_cast<unsigned char>(*c_)])
        ++c_;
}

engine::EngineObject* OVJsonParser::objectWithString(const char* text) {
    clearErrorTrace();
    if (!text) {
        addErrorWithCode(12, "Json string is NULL");
        return nullptr;
    }
    // Only a closing bracket lowers the depth, so a failed read leaves it raised and the next one
    // has to start afresh.
    depth_ = 0;
    c_ = text;
    sharedInts_ = OVNumber::sharedInts();
    // Holds the whole tree while the checks below run; an early return releases it.
    Owned<engine::EngineObject> top(scanObject());
    if (!top) return nullptr;
    skipWhitespace();
    if (*c_ != '\0') {
        addErrorWithCode(10, "Garbage after JSON");
        return nullptr;
    }
    // Tested after the read, so a lone 12 is parsed in full and then refused with code 4, while
    // "12 x" already failed above with code 10.
    if (!engine::objectCast<engine::EngineDictionary>(top.get()) &&
        !engine::objectCast<engine::EngineArray>(top.get())) {
        addErrorWithCode(4, "Valid fragment, but not JSON");
        return nullptr;
    }
    return top.take()->autorelease();
}

// Consumes an opening quote or bracket before it calls the matching scanRest method, which expects
// c_ just behind it. A number keeps its first byte, because scanNumber has to see the sign or the
// leading zero.
engine::EngineObject* OVJsonParser::scanObject() {
    skipWhitespace();
    switch (*c_) {
    case '\0':
        addErrorWithCode(11, "Unexpected end of string");
        return nullptr;
    case '"':
        ++c_;
        return scanRestOfString();
    case '+':
        addErrorWithCode(2, "Leading + disallowed in number");
        return nullptr;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return scanNumber();
    case '[':
        ++c_;
        return scanRestOfArray();
    case '{':
        ++c_;
        return scanRestOfDictionary();
    case 't':
        // strncmp stops at a terminator, so a text that ends after "tr" is not read beyond its
        // end.
        if (std::strncmp(c_ + 1, "rue", 3) == 0) {
            c_ += 4;
            return OVNumber::sharedBool(true);
        }
        addErrorWithCode(3, "Expected 'true'");
        return nullptr;
    case 'f':
        if (std::strncmp(c_ + 1, "alse", 4) == 0) {
            c_ += 5;
            return OVNumber::sharedBool(false);
        }
        addErrorWithCode(3, "Expected 'false'");
        return nullptr;
    case 'n':
        if (std::strncmp(c_ + 1, "ull", 3) == 0) {
            c_ += 4;
            return OVNull::shared();
        }
        addErrorWithCode(3, "Expected 'null'");
        return nullptr;
    default:
        addErrorWithCode(3, "Unrecognised leading character");
        return nullptr;
    }
}

// Values below base belong to containers that are still open further out and must stay.
void OVJsonParser::dropScratch(std::size_t base) {
    for (std::size_t i = base; i < values_.size(); ++i)
        values_[i]->release();
    values_.resize(base);
}

engine::EngineDictionary* OVJsonParser::scanRestOfDictionary() {
    if (!enterContainer()) return nullptr;
    // Members gather on the scratch stacks, so that the dictionary is made
    // once, at its exact size, when the closing brace is reached.
    const std::size_t base = values_.size();
    // Keys and values need separate bases, since a key is stored before its value. In
    // {"a":1,"b":{"c":2}} the inner object starts with one value (1) but two keys (a, b) stacked,
    // so base is 1 and keyBase is 2.
    const std::size_t keyBase = keyCount_;
    // Puts both stacks back to where this level found them, so the enclosing level can clean up
    // its own part in the same way. The strings beyond keyCount_ stay allocated for later keys.
    auto fail = [&](int code, std::string_view message) -> engine::EngineDictionary* {
        dropScratch(base);
        keyCount_ = keyBase;
        addErrorWithCode(code, message);
        return nullptr;
    };
    for (;;) {
        if (*c_ == '\0') return fail(11, "End of input while parsing object");
        skipWhitespace();
        // Reached for an empty object as well as after the last member; with no members n is 0 and
        // the dictionary stays empty.
        if (*c_ == '}') {
            ++c_;
            leaveContainer();
            auto* dict = createOwned<engine::EngineDictionary>();
            const std::size_t n = values_.size() - base;
            if (dict) {
                dict->reserve(n);
                for (std::size_t i = 0; i < n; ++i)
                    dict->setObjectLast(values_[base + i], keys_[keyBase + i]);
            }
            // Gives up the scratch references whether or not the dictionary was made, so it has to
            // hold its own to the values. The array scan differs: there the references are handed
            // over.
            dropScratch(base);
            keyCount_ = keyBase;
            return dict;
        }
        if (*c_ != '"') return fail(3, "Object key string expected");
        ++c_;
        if (keyCount_ == keys_.size()) keys_.emplace_back();
        std::string& key = keys_[keyCount_];
        key.clear();
        if (!scanRestOfStringInto(key)) return fail(3, "Object key string expected");
        // Counted before the value is read, so that a nested object places its keys behind this
        // one instead of overwriting it.
        ++keyCount_;
        skipWhitespace();
        if (*c_ != ':') return fail(3, "Expected ':' separating key and value");
        ++c_;
        engine::EngineObject* value = scanObject();
        if (!value) {
            // The key may move in keys_ while the value is read: take it by its place.
            std::string message = "Object value expected for key: " + keys_[keyCount_ - 1];
            return fail(3, message);
        }
        values_.push_back(value);
        skipWhitespace();
        if (*c_ == ',') {
            ++c_;
            skipWhitespace();
            // Without this test the head of the loop would take the brace as a normal end and
            // accept {"a":1,}.
            if (*c_ == '}') return fail(9, "Trailing comma disallowed in object");
        }
    }
}

engine::EngineArray* OVJsonParser::scanRestOfArray() {
    if (!enterContainer()) return nullptr;
    // Elements gather on the scratch stack; the array is made at its exact size at the end.
    const std::size_t base = values_.size();
    auto fail = [&](int code, std::string_view message) -> engine::EngineArray* {
        dropScratch(base);
        addErrorWithCode(code, message);
        return nullptr;
    };
    for (;;) {
        if (*c_ == '\0') return fail(11, "End of input while parsing array");
        skipWhitespace();
        if (*c_ == ']') {
            ++c_;
            leaveContainer();
            auto* array = createOwned<engine::EngineArray>();
            if (array) {
                // The array takes over the scratch references, so the stack is merely shortened;
                // dropScratch here would release them once too often.
                array->adoptObjects(values_.data() + base, values_.size() - base);
                values_.resize(base);
            } else {
                dropScratch(base);
            }
            return array;
        }
        engine::EngineObject* value = scanObject();
        if (!value) return fail(3, "Expected value while parsing array");
        values_.push_back(value);
        skipWhitespace();
        if (*c_ == ',') {
            ++c_;
            skipWhitespace();
            if (*c_ == ']') return fail(9, "Trailing comma disallowed in array");
        }
    }
}

engine::EngineString* OVJsonParser::scanRestOfString() {
    // Most strings have no escape: take the run straight into the string object.
    const char* p = c_;
    // The zero byte counts as special, so the run ends at the terminator at the latest.
    while (!kJsonStringSpecial[static_cast<unsigned char>(*p)])
        ++p;
    if (*p == '"') {
        engine::EngineString* s = createOwned<engine::EngineString>();
        if (s) s->setString(std::string_view(c_, std::size_t(p - c_)));
        c_ = p + 1;
        return s;
    }
    // c_ has not moved yet, so the slow path reads the string again from its first byte. One
    // shared buffer is enough because strings do not nest.
    scratch_.clear();
    if (!scanRestOfStringInto(scratch_)) return nullptr;
    engine::EngineString* s = createOwned<engine::EngineString>();
    if (s) s->setString(scratch_);
    return s;
}

// Alternates between copying a plain run whole and decoding one escape, until the closing quote,
// which it steps over. It appends to out without clearing it, so callers pass an empty string;
// after a failure out holds the part decoded so far.
bool OVJsonParser::scanRestOfStringInto(std::string& out) {
    for (;;) {
        const char* p = c_;
        while (!kJsonStringSpecial[static_cast<unsigned char>(*p)])
            ++p;
        out.append(c_, std::size_t(p - c_));
        c_ = p;
        const char ch = *c_;
        if (ch == '"') {
            ++c_;
            return true;
        }
        // What remains is a control byte. The terminator is one of them, so a string cut off in
        // plain text reports code 5 with '0x0', and one cut off right after a backslash reports
        // code 11.
        if (ch != '\\') {
            char msg[48];
            std::snprintf(msg, sizeof msg, "Unescaped control character '0x%x'",
                          unsigned(static_cast<unsigned char>(ch)));
            addErrorWithCode(5, msg);
            return false;
        }
        ++c_;
        const char e = *c_;
        if (e == '\0') {
            addErrorWithCode(11, "Unexpected EOF while parsing string");
            return false;
        }
        switch (e) {
        case '"':
        case '/':
        case '\\':
            out.push_back(e);
            break;
        case 'b':
            out.push_back('\b');
            break;
        case 'f':
            out.push_back('\f');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'u':
            ++c_;
            if (!scanUnicodeChar(out)) {
                addErrorWithCode(6, "Broken unicode character");
                return false;
            }
            continue; // scanUnicodeChar left c_ after the escape
        default: {
            // The byte read as signed and widened to 16 bits, as the messages always showed it.
            char msg[48];
            // Byte 0xE9 becomes -23 and shows as '0xffe9'; the letter x shows as '0x78'.
            std::snprintf(
                msg, sizeof msg, "Illegal escape sequence '0x%x'",
                unsigned(static_cast<unsigned short>(static_cast<short>(static_cast<signed char>(e)))));
            addErrorWithCode(8, msg);
            return false;
        }
        }
        ++c_;
    }
}

// Takes exactly four digits, in either case: 20AC builds up as 2, 32, 522, 8364. The terminator is
// no hex digit, so a text that is cut off fails before c_ can pass its end.
bool OVJsonParser::scanHexQuad(unsigned& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        const char h = *c_;
        unsigned d;
        if (h >= '0' && h <= '9')
            d = unsigned(h - '0');
        else if (h >= 'a' && h <= 'f')
            d = unsigned(h - 'a' + 10);
        else if (h >= 'A' && h <= 'F')
            d = unsigned(h - 'A' + 10);
        else {
            addErrorWithCode(6, "Missing hex digit in quad");
            return false;
        }
        unit = unit * 16 + d;
        ++c_;
    }
    return true;
}

// Expects c_ on the first hex digit and leaves it behind the last one. Characters above 0xFFFF
// come as two escapes, a high and a low surrogate, which are joined here; half a pair is an error.
bool OVJsonParser::scanUnicodeChar(std::string& out) {
    unsigned high = 0;
    if (!scanHexQuad(high)) {
        addErrorWithCode(6, "Missing hex quad");
        return false;
    }
    unsigned cp = high;
    if (high >= 0xD800 && high <= 0xDBFF) {
        unsigned low = 0;
        // c_[1] is looked at only when c_[0] is a backslash, so the test does not read past the
        // terminator.
        if (c_[0] != '\\' || c_[1] != 'u') {
            addErrorWithCode(6, "Missing low character in surrogate pair");
            return false;
        }
        c_ += 2;
        if (!scanHexQuad(low)) {
            addErrorWithCode(6, "Missing low character in surrogate pair");
            return false;
        }
        if (low < 0xDC00 || low > 0xDFFF) {
            addErrorWithCode(6, "Invalid low surrogate char");
            return false;
        }
        // Each half carries ten bits. D83D with DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 =
        // 0x1F600.
        cp = 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00);
    } else if (high >= 0xDC00 && high <= 0xDFFF) {
        addErrorWithCode(6, "Invalid high character in surrogate pair");
        return false;
    }
    appendUtf8(out, cp);
    return true;
}

// Checks the grammar with a local pointer and moves c_ only once a number is ready, so the
// conversion gets text that is already known to be well formed.
engine::EngineObject* OVJsonParser::scanNumber() {
    const char* p = c_;
    if (*p == '-') ++p;
    if (*p == '0') {
        ++p;
        // A leading zero may be followed by a point or an exponent but not by a digit: 0.5 passes,
        // 012 fails.
        if (isDigit(*p)) {
            addErrorWithCode(2, "Leading 0 disallowed in number");
            return nullptr;
        }
    } else if (isDigit(*p)) {
        while (isDigit(*p))
            ++p;
    } else {
        addErrorWithCode(2, "No digits after initial minus");
        return nullptr;
    }
    bool fraction = false;
    if (*p == '.') {
        ++p;
        fraction = true;
        if (!isDigit(*p)) {
            addErrorWithCode(2, "No digits after decimal point");
            return nullptr;
        }
        while (isDigit(*p))
            ++p;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        // An exponent counts as a fraction, so 1e2 skips the shared integers although its value is
        // whole.
        fraction = true;
        if (*p == '+' || *p == '-') ++p;
        if (!isDigit(*p)) {
            addErrorWithCode(2, "No digits after exponent");
            return nullptr;
        }
        while (isDigit(*p))
            ++p;
    }
    // Small plain integers (board values, counters, flags) are shared. "-0"
    // is not: its bool view is true.
    if (!fraction && p - c_ <= 5 && !(c_[0] == '-' && c_[1] == '0')) {
        // At most five characters were let in, so v stays between -9999 and 99999 and cannot
        // overflow.
        int v = 0;
        for (const char* d = *c_ == '-' ? c_ + 1 : c_; d < p; ++d)
            v = v * 10 + (*d - '0');
        if (*c_ == '-') v = -v;
        // A value outside the shared range goes on to the general path, which still finds c_ at
        // the start of the number.
        if (v >= OVNumber::kSharedMin && v <= OVNumber::kSharedMax) {
            c_ = p;
            // The table begins at kSharedMin, so that value has index 0 and zero has index
            // -kSharedMin.
            return sharedInts_[v - OVNumber::kSharedMin];
        }
    }
    OVNumber* n = createOwned<OVNumber>();
    if (!n) {
        addErrorWithCode(2, "Failed creating decimal instance");
        return nullptr;
    }
    n->setFromText(std::string_view(c_, std::size_t(p - c_)));
    // Beyond the double range the number would read as infinite, which the writer (rightly)
    // refuses: a document that loaded could never be saved again.
    if (!std::isfinite(n->doubleValue())) {
        // Nothing else holds the refused number yet, so its one reference is given up here.
        n->release();
        addErrorWithCode(2, "Failed creating decimal instance");
        return nullptr;
    }
    c_ = p;
    return n;
}

} // namespace orvantis
