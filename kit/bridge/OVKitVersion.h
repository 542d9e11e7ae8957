#pragma once
// The kit's version text.
namespace orvantis {

extern "C" const char* OVKitVersion(); // "OVKit 3.17.2"

} // namespace orvantis
