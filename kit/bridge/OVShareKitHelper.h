#pragma once
// The share kit: it accepts share requests and does nothing with them on
// this platform.
#include "engine/base/Geometry.h"
#include "engine/platform/Image.h"

namespace orvantis {

// Share target; the four-argument share uses 0.
enum OVShareKitPlatform { kOVShareKitPlatformDefault = 0 };

class OVShareKitHelper {
  public:
    static void initShareKit();
    static void shareContent(OVShareKitPlatform platform, const char* title, const char* text,
                             engine::Image* image, const char* url);
    static void shareContent(const char* title, const char* text, engine::Image* image, const char* url);
    static void setShareFromRect(const engine::Rect& rect);
};

extern "C" {
void OVShareKitInit();
void OVShareKitShare();
void OVShareKitSharePlatform(int platform, const char* title, const char* text, engine::Image* image,
                             const char* url);
const char* OVJniShareKitGetShareImageFilePath(); // null
}

} // namespace orvantis
