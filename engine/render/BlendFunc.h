#pragma once
// A source and destination blend factor pair, kept by nodes that draw in
// batches. The renderers here blend every picture the same way; the pair is
// stored and reported for callers that set it.
namespace engine {

struct BlendFunc {
    // The usual factor values.
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSrcAlpha = 0x0302;
    static constexpr unsigned kOneMinusSrcAlpha = 0x0303;

    unsigned src = kOne;
    unsigned dst = kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
};

} // namespace engine
