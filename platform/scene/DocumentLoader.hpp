#pragma once
// Builds object trees from template and scene documents.
//
// Format (JSON). An object:
//   {
//     "name": "Miner",                      default "GameObject"
//     "tag": "Player",                      default "Untagged"
//     "layer": "UI" | 5,                    a layer name (Layers) or index; default 0
//     "active": true,                       default true
//     "transform": { "position": [x,y,z], "rotation": [x,y,z,w] | "euler": [x,y,z] (degrees), "scale":
//     [x,y,z] }, "rectTransform": { "anchorMin": [x,y], "anchorMax": [x,y], "pivot": [x,y],
//     "anchoredPosition": [x,y],
//                        "sizeDelta": [w,h], "z": 0, "rotation" | "euler", "scale" },   (instead of
//                        "transform")
//     "components": [ { "$type": "Updatable", "$enabled": true, "UpdateLmt": 5, ... } ],
//     "children": [ <object>, ... ]
//   }
// A component names its registered type in "$type"; every other member is one of its declared fields
// (ComponentRegistry.hpp): numbers, true/false, strings, [x,y(,z,w)] vectors, colours as "#RRGGBB(AA)" or
// [r,g,b(,a)], enums as integers, lists as arrays, and references as a path inside the same document —
// "Body/Label" or {"path": "Body/Label", "type": "Label"} (the type picks a component by registered name when
// the field's own type is a base or interface); null is no reference.
// A template document is one object (its root; an optional "$type": "Template" is allowed); paths in it are
// relative to the root ("" is the root itself). A scene document is
//   { "$type": "Scene", "name": "Game", "objects": [ <object>, ... ] }
// and its paths start with a root object's name ("World/Grid").
// Anything unknown (a member, a component type, a field, a layer name) or a reference that does not resolve
// is a DocumentError: "<document>: <object path>: field '<field>': <problem>".
#include "platform/scene/GameObject.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace plat {

class DocumentLoader {
public:
    // A detached, never-awake tree.
    static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& document,
                                                     const std::string& documentName);

    struct SceneDocument {
        std::string name;
        std::vector<std::unique_ptr<GameObject>> roots;  // detached, never awake
    };
    static SceneDocument BuildScene(const nlohmann::json& document, const std::string& documentName);
};

}  // namespace plat
