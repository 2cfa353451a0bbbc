/*
 * Builds keyframed curves and samples them by cubic Hermite interpolation. Linear, EaseInOut and
 * FromJson all pass through the one constructor, whose check of strictly rising times lets
 * Evaluate binary-search the keys and divide by the gap between two of them. The keys do not
 * change after that, so sampling repeats no checks.
 */
#include "platform/core/Curve.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace plat {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    for (size_t i = 1; i < keys_.size(); ++i) {
        // Written as a negated test so that a NaN time next to another key fails too, as do two
        // equal times.
        if (!(keys_[i].time > keys_[i - 1].time)) {
            throw std::invalid_argument(fmt::format("curve key {}: times must increase", i));
        }
    }
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // With the same slope at both ends the cubic reduces to a line: (0, 0) to (2, 10) gives slope
    // 5 and value 5 at time 1.
    float slope = (v1 - v0) / (t1 - t0);
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::FromJson(const nlohmann::json& j) {
    // An object without "keys" falls through to the list check and is refused.
    const nlohmann::json& list = j.is_object() && j.contains("keys") ? j["keys"] : j;
    if (!list.is_array()) throw std::invalid_argument("curve: expected a list of keys");
    std::vector<CurveKey> keys;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& k = list[i];
        auto num = [&](const nlohmann::json& v, const char* what) {
            if (!v.is_number())
                throw std::invalid_argument(fmt::format("curve key {}: {} must be a number", i, what));
            return v.get<float>();
        };
        CurveKey key;
        if (k.is_array()) {
            if (k.size() < 2 || k.size() > 4) {
                throw std::invalid_argument(fmt::format("curve key {}: expected [time, value, in, out]", i));
            }
            key.time = num(k[0], "time");
            key.value = num(k[1], "value");
            if (k.size() > 2) key.inTangent = num(k[2], "inTangent");
            if (k.size() > 3) key.outTangent = num(k[3], "outTangent");
        } else if (k.is_object()) {
            if (!k.contains("time") || !k.contains("value")) {
                throw std::invalid_argument(fmt::format("curve key {}: needs a time and a value", i));
            }
            key.time = num(k["time"], "time");
            key.value = num(k["value"], "value");
            if (k.contains("inTangent")) key.inTangent = num(k["inTangent"], "inTangent");
            if (k.contains("outTangent")) key.outTangent = num(k["outTangent"], "outTangent");
        } else {
            throw std::invalid_argument(fmt::format("curve key {}: expected an object or a list", i));
        }
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // For a time strictly between the first and last key, the first later key exists and has a
    // neighbour before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float dt = b.time - a.time;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor dt below.
    // EaseInOut from (0, 0) to (1, 10) at 0.25 gives h01 = 0.15625, so 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace plat
