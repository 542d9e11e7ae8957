#include "kit/interface/OVDashLine.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

using namespace engine;

namespace orvantis {

OVDashLine* OVDashLine::create(const Vec2& from, const Vec2& to, float width, float length, float stipple,
                               float speed) {
    return createWith<OVDashLine>(
        [&](OVDashLine* l) { return l->init(from, to, width, length, stipple, speed); });
}

OVDashLine* OVDashLine::create(float width, float length, float stipple, float speed) {
    return createWith<OVDashLine>([&](OVDashLine* l) { return l->init(width, length, stipple, speed); });
}

bool OVDashLine::init(const Vec2& from, const Vec2& to, float width, float length, float stipple,
                      float speed) {
    if (!init(width, length, stipple, speed)) return false;
    addPath(from);
    addPath(to);
    return true;
}

bool OVDashLine::init(float width, float length, float stipple, float speed) {
    if (!Node::init()) return false;
    width_ = width;
    length_ = length;
    stipple_ = stipple;
    speed_ = speed;
    return true;
}

void OVDashLine::addPath(const Vec2& point) {
    points_.push_back(point);
}

void OVDashLine::update(float dt) {
    // Wrapped into [0, 100) however far one step goes; a speed that is no number stops at 0.
    phase_ = std::fmod(phase_ + speed_ * dt, 100.0f);
    if (phase_ < 0) phase_ += 100;
    if (!(phase_ >= 0 && phase_ < 100)) phase_ = 0;
}

void OVDashLine::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || points_.size() < 2) return;
    const double period = static_cast<double>(length_) + stipple_;
    if (!(period > 0) || !std::isfinite(period)) return; // no period to walk
    renderer->drawCustom(t, "OVDashLine");

    // The width is in pixels: bring it into node units through the node's
    // scale and the view's pixels per world unit.
    const double pixelsPerUnit =
        std::sqrt(std::fabs(static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c)) *
        std::fabs(renderer->getPixelScale().x);
    const float radius = pixelsPerUnit > 0 ? static_cast<float>(width_ / 2 / pixelsPerUnit) : width_ / 2;
    const Color4F white{1, 1, 1, 1};

    const double dashEnd = length_ * 100.0 / period; // the dash covers [0, dashEnd) of the period
    double f = std::clamp(static_cast<double>(phase_), 0.0, 100.0);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec2 a = points_[i];
        const Vec2 b = points_[i + 1];
        const double m = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
        if (!(m > 0) || !std::isfinite(m)) continue; // an empty segment draws nothing and ends nothing
        const double ux = (b.x - a.x) / m, uy = (b.y - a.y) / m;
        auto pointAt = [&](double s) {
            return Vec2(static_cast<float>(a.x + ux * s), static_cast<float>(a.y + uy * s));
        };
        double walked = 0;
        int stalls = 0; // a gap of nothing at a period's end is one step without progress
        while (walked < m) {
            const double rest = m - walked;
            double next;
            if (f >= dashEnd) {
                // In a gap: skip to the end of the period or of the segment.
                const double skip = (100 - f) * period / 100;
                if (skip >= rest) {
                    next = m;
                    f = std::min(f + rest * 100 / period, 100.0);
                } else {
                    next = walked + skip;
                    f = 100;
                }
                if (f >= 100) f = 0;
            } else {
                // In a dash: draw to its end or to the end of the segment.
                const double dash = (dashEnd - f) * period / 100;
                if (dash >= rest) {
                    next = m;
                    f = std::min(f + rest * 100 / period, 100.0);
                } else {
                    next = walked + dash;
                    f = std::min(dashEnd, 100.0);
                }
                renderer->drawSegment(t, pointAt(walked), pointAt(next), radius, white);
            }
            if (next > walked) {
                walked = next;
                stalls = 0;
            } else if (++stalls > 1) {
                break; // no progress left in double precision
            }
        }
    }
}

} // namespace orvantis
