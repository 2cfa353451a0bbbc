#pragma once
// Material: what a custom-drawn graphic reads its shader parameters from — a shader name and named float and
// vector properties (ids from PropertyToID, shared by every material). Copies are independent: a component
// that changes its material's properties works on its own copy. Main thread only.
#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <string_view>

namespace plat {

class Material {
public:
    explicit Material(std::string shader = {}) : shader_(std::move(shader)) {}

    static int PropertyToID(std::string_view name);

    const std::string& shader() const { return shader_; }
    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetVector(int id, glm::vec4 value) { vectors_[id] = value; }
    // The property's value, or `fallback` when it was never set.
    float GetFloat(int id, float fallback = 0) const;
    glm::vec4 GetVector(int id, glm::vec4 fallback = glm::vec4(0)) const;
    bool HasProperty(int id) const { return floats_.count(id) || vectors_.count(id); }

private:
    std::string shader_;
    std::map<int, float> floats_;
    std::map<int, glm::vec4> vectors_;
};

}  // namespace plat
