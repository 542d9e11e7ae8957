/*
 * Funnels both shareContent forms into one C function whose body is empty, so a share request ends
 * there without any result or report to the caller.
 */
#include "kit/bridge/OVShareKitHelper.h"

namespace orvantis {

void OVShareKitHelper::initShareKit() {}

void OVShareKitHelper::shareContent(OVShareKitPlatform platform, const char* title, const char* text,
                                    engine::Image* image, const char* url) {
    OVShareKitSharePlatform(static_cast<int>(platform), title, text, image, url);
}

// Fills in the default platform, 0, and joins the five-argument path.
void OVShareKitHelper::shareContent(const char* title, const char* text, engine::Image* image,
                                    const char* url) {
    shareContent(kOVShareKitPlatformDefault, title, text, image, url);
}

void OVShareKitHelper::setShareFromRect(const engine::Rect&) {}

extern "C" {
void OVShareKitInit() {}
void OVShareKitShare() {}
// The image is not touched, so its ownership stays with the caller.
void OVShareKitSharePlatform(int, const char*, const char*, engine::Image*, const char*) {}
// Callers must be ready for null, as no image file is written.
const char* OVJniShareKitGetShareImageFilePath() {
    return nullptr;
}
}

} // namespace orvantis
