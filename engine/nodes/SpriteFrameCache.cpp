/*
 * Reads sprite sheets into a table of frames by name and remembers which names each sheet brought
 * in. loadSheet finds the dictionary and the texture, then addSpriteFramesWithDictionary decodes
 * the entries according to the sheet's format number. Each table entry carries the key of the
 * sheet that last set it, while sheets_ keeps the list of names per sheet. The two can drift apart
 * when names are replaced or removed, so code that walks a sheet's list checks the owner in the
 * table first.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The slot is built on first use. destroyInstance empties it, and the next getInstance fills it
// with a new, empty cache, so pointers to the old one must not be kept.
std::unique_ptr<SpriteFrameCache>& instanceSlot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// Plist numbers arrive as integers, reals or text.
double numberOf(const EngineObject* o) {
    if (auto* i = objectCast<EngineInteger>(o)) return i->getValue();
    if (auto* d = objectCast<EngineDouble>(o)) return d->getValue();
    if (auto* f = objectCast<EngineFloat>(o)) return f->getValue();
    if (auto* s = objectCast<EngineString>(o)) return s->doubleValue();
    if (auto* b = objectCast<EngineBool>(o)) return b->getValue() ? 1 : 0;
    // Any other kind of object counts as 0.
    return 0;
}

// Booleans and text give their own truth value; numbers are true when they are not 0.
bool boolOf(const EngineObject* o) {
    if (auto* b = objectCast<EngineBool>(o)) return b->getValue();
    if (auto* s = objectCast<EngineString>(o)) return s->boolValue();
    return numberOf(o) != 0;
}

std::string textOf(const EngineObject* o) {
    auto* s = objectCast<EngineString>(o);
    return s ? s->getString() : std::string();
}

// Reads up to n numbers out of "{{1,2},{3,4}}"-style text; missing ones are 0.
template <std::size_t N> std::array<float, N> numbersIn(const std::string& text) {
    // Starts zeroed, so text with too few numbers leaves the rest at 0.
    std::array<float, N> out{};
    std::size_t k = 0;
    std::size_t i = 0;
    while (i < text.size() && k < N) {
        char c = text[i];
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            std::size_t j = i + 1;
            // A sign belongs to the number only right after an exponent letter: "1e-3" is read as
            // one number, while "5-3" gives 5 and then -3.
            while (j < text.size() &&
                   ((text[j] >= '0' && text[j] <= '9') || text[j] == '.' || text[j] == 'e' ||
                    text[j] == 'E' ||
                    ((text[j] == '-' || text[j] == '+') && (text[j - 1] == 'e' || text[j - 1] == 'E'))))
                ++j;
            double v = textToDouble(std::string_view(text).substr(i, j - i));
            // An infinite or NaN value becomes 0 but still takes its place, so the numbers after
            // it do not shift.
            out[k++] = std::isfinite(v) ? static_cast<float>(v) : 0.f;
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

Rect rectIn(const std::string& t) {
    auto n = numbersIn<4>(t);
    return {n[0], n[1], n[2], n[3]};
}
Vec2 pointIn(const std::string& t) {
    auto n = numbersIn<2>(t);
    return {n[0], n[1]};
}
Size sizeIn(const std::string& t) {
    auto n = numbersIn<2>(t);
    return {n[0], n[1]};
}

// Keeps the final slash so a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// a bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new SpriteFrameCache());
    return slot.get();
}

void SpriteFrameCache::destroyInstance() {
    instanceSlot().reset();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadSheet(plist, nullptr, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadSheet(plist, nullptr, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    return loadSheet(plist, texture, {});
}

bool SpriteFrameCache::loadSheet(const std::string& plist, Texture2D* texture,
                                 const std::string& textureFile) {
    if (plist.empty()) return false;
    // A loaded sheet is a success without reading it again; a texture or texture file passed this
    // time is then ignored.
    if (isSheetLoaded(plist)) {
        AssetInventory::note(AssetInventory::Kind::Sheet, plist, true);
        return true;
    }
    auto* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(plist);
    Ref<EngineDictionary> dict = full.empty() ? nullptr : fu->createDictionaryWithContentsOfFile(full);
    // The test for "frames" comes before any texture is fetched, so an unusable sheet does not
    // load a picture.
    if (!dict || !dict->objectForKeyAs<EngineDictionary>("frames")) {
        std::fprintf(stderr, "SpriteFrameCache: missing or unreadable sheet %s\n", plist.c_str());
        record_.add(CacheRecord::Kind::MissingSheet, plist);
        AssetInventory::note(AssetInventory::Kind::Sheet, plist, false);
        return false;
    }
    // The texture comes from the first source that has one: the caller's texture, the caller's
    // file, the sheet's metadata, then the sheet's own name.
    Ref<Texture2D> tex = texture;
    if (!tex) {
        std::string file = textureFile;
        if (file.empty()) {
            if (auto* meta = dict->objectForKeyAs<EngineDictionary>("metadata")) {
                file = textOf(meta->objectForKey("textureFileName"));
                if (file.empty()) file = textOf(meta->objectForKey("realTextureFileName"));
                // A relative name in the metadata is taken from the sheet's directory: "menu.png"
                // in "ui/menu.plist" becomes "ui/menu.png".
                if (!file.empty() && file.front() != '/') file = directoryOf(plist) + file;
            }
        }
        if (file.empty()) {
            // Swaps the extension, so "ui/menu.plist" looks for "ui/menu.png".
            auto dot = plist.find_last_of('.');
            file = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        }
        tex = TextureCache::getInstance()->addImage(file);
    }
    bool added = addSpriteFramesWithDictionary(dict.get(), tex.get(), plist);
    AssetInventory::note(AssetInventory::Kind::Sheet, plist, added);
    return added;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const EngineDictionary* dict, Texture2D* texture,
                                                     const std::string& sheetKey) {
    if (!dict || !texture) return false;
    auto* frames = dict->objectForKeyAs<EngineDictionary>("frames");
    if (!frames) return false;
    int format = 0;
    if (auto* meta = dict->objectForKeyAs<EngineDictionary>("metadata"))
        format = static_cast<int>(numberOf(meta->objectForKey("format")));
    // Refused before sheets_ is touched, so a sheet of unknown format leaves no entry behind. A
    // sheet without a format number is read as format 0.
    if (format < 0 || format > 3) {
        std::fprintf(stderr, "SpriteFrameCache: sheet %s has unknown format %d\n", sheetKey.c_str(), format);
        return false;
    }
    auto& names = sheets_[sheetKey];
    for (const auto& entry : frames->entries()) {
        auto* fd = objectCast<EngineDictionary>(entry.object.get());
        // Frames need a text name and a dictionary; other entries are skipped without failing the
        // sheet.
        if (!fd || entry.key.isInt()) continue;
        const std::string& name = entry.key.strKey();
        Rect rect;
        Vec2 offset;
        Size source;
        bool rotated = false;
        std::vector<std::string> aliases;
        // Format 0 stores each number under its own key; the later formats pack them into text
        // that numbersIn takes apart.
        if (format == 0) {
            rect = {static_cast<float>(numberOf(fd->objectForKey("x"))),
                    static_cast<float>(numberOf(fd->objectForKey("y"))),
                    static_cast<float>(numberOf(fd->objectForKey("width"))),
                    static_cast<float>(numberOf(fd->objectForKey("height")))};
            offset = {static_cast<float>(numberOf(fd->objectForKey("offsetX"))),
                      static_cast<float>(numberOf(fd->objectForKey("offsetY")))};
            // The sign of the original size is dropped, so -64 counts as 64.
            source = {std::fabs(static_cast<float>(numberOf(fd->objectForKey("originalWidth")))),
                      std::fabs(static_cast<float>(numberOf(fd->objectForKey("originalHeight"))))};
        } else if (format == 3) {
            rect = rectIn(textOf(fd->objectForKey("textureRect")));
            offset = pointIn(textOf(fd->objectForKey("spriteOffset")));
            source = sizeIn(textOf(fd->objectForKey("spriteSourceSize")));
            rotated = boolOf(fd->objectForKey("textureRotated"));
            if (auto* al = fd->objectForKeyAs<EngineArray>("aliases"))
                for (auto* a : al->data())
                    if (auto s = textOf(a); !s.empty()) aliases.push_back(s);
        } else {
            // Formats 1 and 2 share these keys, but rotation is read only for format 2.
            rect = rectIn(textOf(fd->objectForKey("frame")));
            offset = pointIn(textOf(fd->objectForKey("offset")));
            source = sizeIn(textOf(fd->objectForKey("sourceSize")));
            if (format == 2) rotated = boolOf(fd->objectForKey("rotated"));
        }
        // Without a usable source size the frame counts as untrimmed and takes the region's size.
        if (source.width <= 0 || source.height <= 0) source = rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
        if (!frame) continue;
        frame->setName(name);
        // The main name and its aliases share one frame object, so a frame looked up by an alias
        // still reports the main name from getName().
        aliases.insert(aliases.begin(), name);
        for (const auto& n : aliases) {
            // A name already in the table goes to this sheet. The earlier sheet still lists it,
            // which is why unloading compares the owner.
            frames_[n] = Entry{frame, sheetKey};
            names.push_back(n);
        }
    }
    record_.add(CacheRecord::Kind::LoadSheet, sheetKey);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // The empty sheet key keeps a frame added by hand from being dropped when a named sheet is
    // unloaded.
    frames_[name] = Entry{frame, {}};
}

// Gives null for an unknown name without logging. The pointer is borrowed: a caller that keeps the
// frame must hold its own reference, as the cache may drop it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const auto& name : it->second) {
        auto f = frames_.find(name);
        // Skips names that were removed singly or have since been taken over by another sheet.
        if (f != frames_.end() && f->second.sheet == plist) frames_.erase(f);
    }
    // Erased after the loop, which reads the name list stored in this entry.
    sheets_.erase(it);
    record_.add(CacheRecord::Kind::UnloadSheet, plist);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    if (!texture) return;
    // erase returns the following iterator, so the walk goes on correctly after a removal.
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second.frame->getTexture() == texture ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means the table entry holds the only reference, so nobody else is using the
    // frame.
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second.frame->getReferenceCount() == 1 ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // The unloads are recorded while sheets_ still holds the keys.
    for (const auto& s : sheets_)
        record_.add(CacheRecord::Kind::UnloadSheet, s.first);
    sheets_.clear();
}

// Lists the names the sheet still owns, in the order they were read; an unknown sheet gives an
// empty list.
std::vector<std::string> SpriteFrameCache::getFrameNamesOfSheet(const std::string& plist) const {
    std::vector<std::string> out;
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return out;
    for (const auto& name : it->second) {
        auto f = frames_.find(name);
        if (f != frames_.end() && f->second.sheet == plist) out.push_back(name);
    }
    return out;
}

} // namespace engine
