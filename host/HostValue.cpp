/*
 * Typed reads and text forms of a value held in a variant. The scalar and string readers test the
 * stored alternative and never convert, so an int read as a float gives 0.0f, not its number. The
 * letter and the readable form both branch on the kind first, which means the reader they then
 * call always matches.
 */
#include "host/HostValue.h"

#include <cstdio>

namespace host {

bool HostValue::asBool() const {
    const bool* v = std::get_if<bool>(&value_);
    return v ? *v : false;
}

int HostValue::asInt() const {
    const int* v = std::get_if<int>(&value_);
    return v ? *v : 0;
}

float HostValue::asFloat() const {
    const float* v = std::get_if<float>(&value_);
    return v ? *v : 0.0f;
}

double HostValue::asDouble() const {
    const double* v = std::get_if<double>(&value_);
    return v ? *v : 0.0;
}

const std::string& HostValue::asString() const {
    // The result is a reference, so the fallback must outlive the call; a local string would leave
    // it dangling.
    static const std::string empty;
    const std::string* v = std::get_if<std::string>(&value_);
    return v ? *v : empty;
}

char HostValue::typeLetter() const {
    switch (kind()) {
    case Kind::None:
        return 'V';
    case Kind::Bool:
        return 'Z';
    case Kind::Int:
        return 'I';
    case Kind::Float:
        return 'F';
    case Kind::Double:
        return 'D';
    case Kind::String:
        return 'S';
    }
    return 'V';
}

std::string HostValue::describe() const {
    char buf[64];
    switch (kind()) {
    case Kind::None:
        return "void";
    case Kind::Bool:
        return asBool() ? "true" : "false";
    case Kind::Int:
        return std::to_string(asInt());
    case Kind::Float:
        std::snprintf(buf, sizeof buf, "%gf", static_cast<double>(asFloat()));
        return buf;
    case Kind::Double:
        // %g keeps six significant digits: 1234567.0 prints as 1.23457e+06, so equal texts don't
        // prove equal values.
        std::snprintf(buf, sizeof buf, "%g", asDouble());
        return buf;
    case Kind::String:
        return "\"" + asString() + "\"";
    }
    return "void";
}

} // namespace host
