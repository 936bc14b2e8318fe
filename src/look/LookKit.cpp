/*
 * Makes the shapes, cached meshes and materials, and scene nodes that models are put together
 * from. Piece is Node followed by Draw, and Static does the same for a whole model. Both caches
 * are static maps that keep their entries until the program ends. AddAnimator and StaticProp equip
 * a model node that already exists.
 */
#include "look/LookKit.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "look/ModelLibrary.h"
#include "look/ModelMotion.h"

namespace look {

// The product applies right to left: scale, then turn, then move, so p is neither scaled nor
// turned.
glm::mat4 Trs(vec3 p, vec3 euler, vec3 s) {
    return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(engine::Transform::Euler(euler)) *
           glm::scale(glm::mat4(1.0f), s);
}
MeshPtr Box(vec3 size, vec4 c) {
    return MeshFactory::Box(size, c);
}
MeshPtr Cyl(float r, float h, vec4 c, int seg) {
    return MeshFactory::Cylinder(r, h, seg, c);
}
MeshPtr Cone(float r, float h, vec4 c, int seg) {
    return MeshFactory::Cone(r, h, seg, c);
}
MeshPtr Ball(float r, vec4 c, int seg, int rings) {
    return MeshFactory::Sphere(r, seg, rings, c);
}

// Meshes are built once per name and shared by every model that uses them.
MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, MeshPtr> cache;
    // A hit ignores make, so a key must stand for one exact shape and colour. A null result is
    // stored too and is not retried.
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache[key] = make();
}

engine::MaterialPtr Glow(const std::string& name, vec4 color, bool transparent) {
    static std::map<std::string, engine::MaterialPtr> cache;
    // As with meshes, the first call decides: a later colour or transparency under the same name
    // is ignored.
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto m = engine::MakeMaterial(name, color, true, transparent);
    // Emission is 0.35 of the colour, so (0.4, 0.8, 1.0) gives (0.14, 0.28, 0.35); its last
    // component is 0 whatever the alpha.
    m->emission = vec4(glm::vec3(color) * 0.35f, 0.0f);
    return cache[name] = m;
}

GameObject* Node(GameObject& parent, const std::string& name, vec3 p, vec3 euler) {
    GameObject* go = parent.world().CreateObject(name, &parent);
    go->transform().SetLocalPosition(p);
    go->transform().SetLocalRotation(engine::Transform::Euler(euler));
    return go;
}

engine::MeshRenderer* Draw(GameObject& go, MeshPtr mesh, engine::MaterialPtr material) {
    auto* r = go.AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    // Falling back to the shared material lets ordinary pieces leave the argument out.
    r->materials = {material ? material : ModelLibrary::SharedMaterial()};
    return r;
}

GameObject* Piece(GameObject& parent, const std::string& name, MeshPtr mesh, vec3 p, vec3 euler,
                  engine::MaterialPtr material) {
    GameObject* go = Node(parent, name, p, euler);
    Draw(*go, std::move(mesh), std::move(material));
    return go;
}

engine::Animator* AddAnimator(GameObject& model) {
    auto* a = model.AddComponent<engine::Animator>();
    a->defaultState = "Idle";
    a->AddState({"Idle", 1.0f, true, "", false});
    a->AddState({"Run", 0.4f, true, "", false});
    a->AddState({"Attack", 0.5f, false, "", false});
    a->AddState({"TakeDamage", 0.3f, false, "", false});
    a->AddState({"Death", 0.6f, false, "", true});
    // Idle and Run switch on IsRunning; the other three states get no transition here.
    a->AddTransition({"Idle", "Run", "IsRunning", true});
    a->AddTransition({"Run", "Idle", "IsRunning", false});
    return a;
}

GameObject* Static(GameObject& parent, MeshPtr mesh) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model, std::move(mesh));
    return model;
}

// Neither pointer may be null. Arms and legs are not handed to the motion, only the body.
GameObject* StaticProp(GameObject* model, GameObject* body) {
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Static;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

}  // namespace look
