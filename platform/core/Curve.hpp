#pragma once
// Curve: a keyframed curve of one value over time, as authored in configuration assets (easing curves, pacing
// curves). Between two keys the value follows a cubic Hermite segment set by the keys' values and tangents
// (slopes, value per unit of time); before the first key and after the last the curve holds the end value.
// An empty curve evaluates to 0.
//
// JSON form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]} or the short form
// [[time, value, inTangent, outTangent], ...]; tangents default to 0. Keys must be in increasing time; a
// malformed curve is a std::invalid_argument naming the key.
#include <nlohmann/json.hpp>

#include <vector>

namespace plat {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped ease from (t0, v0) to (t1, v1) with flat ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve FromJson(const nlohmann::json& j);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace plat
