#pragma once
// Stand-ins for missing pictures: a colour derived from the name (the same
// name always gives the same colour), a short caption (a trailing number of
// the name's stem, else the stem's first letters) and a size from the
// "placeholder-sizes" table of the assets ("name width height" per line, "#"
// starts a comment), else a default.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Renderer;
class Texture2D;
struct AffineTransform;

class Placeholder {
  public:
    static constexpr Size kDefaultSize{64, 64};
    static constexpr std::size_t kCaptionLength = 6;

    static Color4B colorFor(std::string_view name);
    static std::string captionFor(std::string_view name);
    // The table entry for the name, tried as given, then by its file name, then
    // by that without extension; else kDefaultSize.
    static Size sizeFor(std::string_view name);

    // Replaces the table with the text's entries; returns how many were read.
    // Malformed lines are skipped.
    static int loadSizeTable(std::string_view text);
    // Reads "placeholder-sizes" through the file search paths once, unless a
    // table was loaded already.
    static void ensureSizeTableLoaded();
    static void resetSizeTable(); // next use reads the file again
    // Draws `texture` over the node's content box in its displayed colour: how
    // players without art (armatures, skeletons) show where they stand.
    static void drawOver(Renderer* renderer, const Node& node, const Texture2D* texture,
                         const AffineTransform& nodeToWorld);

  private:
    static std::unordered_map<std::string, Size>& table();
    static bool& loaded();
};

} // namespace engine
