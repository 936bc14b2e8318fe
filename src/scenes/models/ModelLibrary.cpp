/*
 * Builds the game's models out of coloured primitives, looked up by name. Attach finds a builder
 * in the Builders table and runs it inside a BuildScope; the builder makes a tree of objects under
 * the parent, merges shapes through Kit into meshes and hangs them on nodes with Draw. Humanoids
 * come from one routine fed by a description, while siege engines, props and effects have builders
 * of their own. Meshes and glow materials sit in static caches keyed by string, so a shape or
 * colour that differs needs a different key. Node names matter too, since FindPart searches by
 * them.
 */
#include "scenes/models/ModelLibrary.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <utility>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/LineDrawer.h"
#include "engine/MeshFactory.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "scenes/SceneStyle.h"
#include "scenes/models/ModelMotion.h"

using engine::GameObject;
using engine::MeshFactory;
using engine::MeshPtr;
using glm::vec3;
using glm::vec4;

namespace {

// Palette.
const vec4 SKIN{0.96f, 0.78f, 0.62f, 1.0f};
const vec4 STEEL{0.78f, 0.81f, 0.86f, 1.0f};
const vec4 STEEL_DARK{0.45f, 0.48f, 0.54f, 1.0f};
const vec4 IRON{0.22f, 0.23f, 0.26f, 1.0f};
const vec4 GOLD{1.0f, 0.78f, 0.22f, 1.0f};
const vec4 WOOD{0.58f, 0.38f, 0.2f, 1.0f};
const vec4 WOOD_DARK{0.38f, 0.24f, 0.13f, 1.0f};
const vec4 LEATHER{0.45f, 0.3f, 0.18f, 1.0f};
const vec4 WHITE{0.97f, 0.97f, 0.95f, 1.0f};
const vec4 STONE{0.64f, 0.64f, 0.62f, 1.0f};
const vec4 STONE_DARK{0.48f, 0.48f, 0.47f, 1.0f};
const vec4 GRASS{0.42f, 0.68f, 0.3f, 1.0f};
const vec4 GRASS_DARK{0.33f, 0.56f, 0.25f, 1.0f};
const vec4 LEAF{0.3f, 0.6f, 0.28f, 1.0f};
const vec4 LEAF_DARK{0.2f, 0.46f, 0.24f, 1.0f};
const vec4 DIRT{0.82f, 0.7f, 0.5f, 1.0f};
const vec4 CLOTH_RED{0.85f, 0.25f, 0.22f, 1.0f};

// Both scales go on the Facing node and may be multiplied by a model's own factor: a humanoid with
// scale 0.8 ends at 1.3 * 0.8 = 1.04, one with 1.3 at 1.69.
constexpr float HUMANOID_SCALE = 1.3f;
constexpr float SIEGE_SCALE = 1.15f;

// Scales red, green and blue and leaves alpha alone, so a translucent colour stays as translucent
// as it was. Factors below 1 darken: STONE at 0.9 goes from 0.64 to 0.576 in red. Nothing is
// clamped, so a factor above 1 can push a channel past 1.
vec4 Shade(vec4 c, float f) {
    return vec4(glm::vec3(c) * f, c.a);
}
const vec4 BLUE = SceneStyle::TEAM_PLAYER;
const vec4 BLUE_DARK = Shade(SceneStyle::TEAM_PLAYER, 0.6f);
const vec4 RED = SceneStyle::TEAM_ENEMY;
const vec4 RED_DARK = Shade(SceneStyle::TEAM_ENEMY, 0.55f);

// The product applies right to left: a shape is scaled along its own axes, then turned by Euler
// degrees, then moved. Because of that order a squash is always given in the shape's unturned
// axes, even where the finished piece lies on its side.
glm::mat4 Trs(vec3 p, vec3 euler = vec3(0.0f), vec3 s = vec3(1.0f)) {
    return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(engine::Transform::Euler(euler)) *
           glm::scale(glm::mat4(1.0f), s);
}

// Collects shapes into one mesh.
struct Kit {
    // Each entry pairs a mesh with its place in the kit's space. The same mesh may be added many
    // times with different matrices, as the trees of the environment are.
    std::vector<std::pair<MeshPtr, glm::mat4>> parts;
    Kit& Add(MeshPtr m, vec3 p, vec3 euler = vec3(0.0f), vec3 s = vec3(1.0f)) {
        parts.push_back({std::move(m), Trs(p, euler, s)});
        return *this;
    }
    // Leaves the parts untouched, so a kit can be copied, extended and built under another name.
    MeshPtr Build(const std::string& name) const { return MeshFactory::Combine(parts, name); }
};

MeshPtr Box(vec3 size, vec4 c) {
    return MeshFactory::Box(size, c);
}
// These short forms move the colour in front of the segment counts so that the counts can default
// to low values. The placements below rely on shapes centred on their origin, with cylinders and
// cones running along y: a trunk 0.5 high is put at y 0.25 to stand on the ground, and a turn of
// 90 degrees about x lays a cone along +z.
MeshPtr Cyl(float r, float h, vec4 c, int seg = 8) {
    return MeshFactory::Cylinder(r, h, seg, c);
}
MeshPtr Cone(float r, float h, vec4 c, int seg = 8) {
    return MeshFactory::Cone(r, h, seg, c);
}
MeshPtr Ball(float r, vec4 c, int seg = 8, int rings = 5) {
    return MeshFactory::Sphere(r, seg, rings, c);
}

// Meshes are built once per name and shared by every model that uses them.
MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, MeshPtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // The key alone decides: a later call with the same key gets the first mesh, whatever its own
    // function would have built. Making the mesh finishes before the entry is inserted, so a
    // builder may call Cached itself, as the environment does for its trees and rocks, and the map
    // never holds a half-made entry.
    return cache[key] = make();
}

// Looked up by name only, so a second call with the same name and another colour returns the first
// colour. Callers therefore build the name from the model's key, which keeps the two teams' orbs
// and lightning apart.
engine::MaterialPtr Glow(const std::string& name, vec4 color, bool transparent = false) {
    static std::map<std::string, engine::MaterialPtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto m = engine::MakeMaterial(name, color, true, transparent);
    // The emission is a fixed share of the colour: a channel of 0.95 emits about 0.33. The fourth
    // component stays 0 whatever the alpha is.
    m->emission = vec4(glm::vec3(color) * 0.35f, 0.0f);
    return cache[name] = m;
}

// Position and rotation are local to the parent, so a node moves, turns and scales with everything
// above it. The name is what FindPart matches later.
GameObject* Node(GameObject& parent, const std::string& name, vec3 p = vec3(0.0f), vec3 euler = vec3(0.0f)) {
    GameObject* go = parent.world().CreateObject(name, &parent);
    go->transform().SetLocalPosition(p);
    go->transform().SetLocalRotation(engine::Transform::Euler(euler));
    return go;
}

engine::MeshRenderer* Draw(GameObject& go, MeshPtr mesh, engine::MaterialPtr material = nullptr) {
    auto* r = go.AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    // Without a material of its own the mesh gets the shared white one. Its colours then come from
    // the shapes baked into it, and that is why one material serves differently coloured models.
    r->materials = {material ? material : ModelLibrary::SharedMaterial()};
    return r;
}

// A separate child object is worth it for a part that needs its own material or has to move or be
// found on its own; anything else is cheaper to merge through a Kit.
GameObject* Piece(GameObject& parent, const std::string& name, MeshPtr mesh, vec3 p = vec3(0.0f),
                  vec3 euler = vec3(0.0f), engine::MaterialPtr material = nullptr) {
    GameObject* go = Node(parent, name, p, euler);
    Draw(*go, std::move(mesh), std::move(material));
    return go;
}

// Gives each animated model the same five states. Only Idle and Run are joined by transitions,
// both on the IsRunning parameter; none of the transitions added here leads into Attack,
// TakeDamage or Death, or back out of them. The numbers after the names differ per state, so a
// change here reaches every humanoid, siege engine and static prop that calls this.
engine::Animator* AddAnimator(GameObject& model) {
    auto* a = model.AddComponent<engine::Animator>();
    a->defaultState = "Idle";
    a->AddState({"Idle", 1.0f, true, "", false});
    a->AddState({"Run", 0.4f, true, "", false});
    a->AddState({"Attack", 0.5f, false, "", false});
    a->AddState({"TakeDamage", 0.3f, false, "", false});
    a->AddState({"Death", 0.6f, false, "", true});
    a->AddTransition({"Idle", "Run", "IsRunning", true});
    a->AddTransition({"Run", "Idle", "IsRunning", false});
    return a;
}

// ---------------------------------------------------------------- humanoids

struct Humanoid {
    // Prefix of the cache names of the body, arm, weapon, off-hand and leg meshes. Two looks with
    // one key would share those meshes, so a change of team colour, skin, arm width, robe or any
    // Kit callback calls for a new key. Scale, hunch, shoulder and hip only place nodes and are
    // free to vary under the same key.
    std::string key;
    // The main colour covers the torso and arms, the dark one the legs or the hem of the robe.
    vec4 team, teamDark;
    // Passed on to the motion component. Archer also makes BuildHumanoid add a fire point in the
    // off hand.
    ModelMotion::Style style = ModelMotion::Style::Melee;
    bool facesBack = false;                      // the enemy looks towards -z
    bool robe = false;                           // a robe instead of legs
    std::function<void(Kit&)> head;              // headgear, on the body
    std::function<void(Kit&)> torso;             // extra body pieces
    std::function<void(Kit&)> weapon;            // in the weapon hand (arm space: hand at (0,-0.26,0))
    std::function<void(Kit&)> offHand;           // in the other hand
    std::function<void(GameObject&)> glowParts;  // emissive pieces on the weapon arm
    vec4 skin = SKIN;
    float scale = 1.0f;      // on top of the common humanoid size
    float hunch = 0.0f;      // degrees the body leans forward at rest
    // The pivots have to clear the torso: the brute's chest is 0.23 wide on each side and its
    // shoulders are set to 0.28.
    float shoulder = 0.2f;   // arm pivots either side of the middle
    float hip = 0.08f;       // leg pivots either side of the middle
    float armWidth = 0.08f;  // thicker for the heavy ones
};

// Builds the tree Model, Facing, Body, with the two arms under Body and the legs directly under
// Facing, so a leaning body takes its arms along while the legs stay upright. Facing carries the
// half turn and the scale, which leaves the model's own transform neutral. The motion component
// goes on the model and gets pointers to the moving parts; the model is what the caller receives.
GameObject* BuildHumanoid(GameObject& parent, const Humanoid& h) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), vec3(0.0f, h.facesBack ? 180.0f : 0.0f, 0.0f));
    // Drawn a size larger than life so that a soldier fills its cell on a phone.
    facing->transform().SetLocalScale(vec3(HUMANOID_SCALE * h.scale));
    GameObject* body = Node(*facing, "Body", vec3(0.0f), {h.hunch, 0.0f, 0.0f});
    MeshPtr bodyMesh = Cached(h.key + ".body", [&] {
        Kit k;
        if (h.robe) {
            // The robe is a cone 0.62 high centred at 0.31, so it stands on the ground and needs
            // no legs. The other body is a cylinder from 0.28 to 0.58 that starts where the legs
            // hang.
            k.Add(Cone(0.25f, 0.62f, h.team, 8), {0.0f, 0.31f, 0.0f});
            k.Add(Cyl(0.255f, 0.05f, h.teamDark, 8), {0.0f, 0.03f, 0.0f});
            k.Add(Box({0.2f, 0.05f, 0.2f}, GOLD), {0.0f, 0.42f, 0.0f});
        } else {
            k.Add(Cyl(0.15f, 0.3f, h.team, 8), {0.0f, 0.43f, 0.0f});
            k.Add(Cyl(0.155f, 0.05f, LEATHER, 8), {0.0f, 0.3f, 0.0f});
            k.Add(Box({0.06f, 0.05f, 0.02f}, GOLD), {0.0f, 0.3f, 0.15f});
        }
        k.Add(Ball(0.12f, h.skin, 8, 5), {0.0f, 0.69f, 0.0f});
        // The eyes lie on the +z side of the head, which makes +z the front of a humanoid before
        // Facing turns it.
        k.Add(Box({0.03f, 0.035f, 0.02f}, Shade(h.skin, 0.3f)), {-0.045f, 0.71f, 0.11f});
        k.Add(Box({0.03f, 0.035f, 0.02f}, Shade(h.skin, 0.3f)), {0.045f, 0.71f, 0.11f});
        // Headgear and torso pieces are optional. Calling an empty std::function throws, hence the
        // tests here and before the other callbacks.
        if (h.head) h.head(k);
        if (h.torso) h.torso(k);
        return k.Build(h.key + ".body");
    });
    Draw(*body, bodyMesh);

    MeshPtr armMesh = Cached(h.key + ".arm", [&] {
        Kit k;
        // The arm hangs down from its origin, from just above 0 to -0.23, with the hand at -0.25,
        // so turning the arm node swings it from the shoulder.
        k.Add(Box({h.armWidth, 0.24f, h.armWidth}, h.team), {0.0f, -0.11f, 0.0f});
        // The hand grows with the arm: a width of 0.08 gives a radius of 0.05, the brute's 0.12
        // gives 0.075.
        k.Add(Ball(0.05f * h.armWidth / 0.08f, h.skin, 6, 4), {0.0f, -0.25f, 0.0f});
        return k.Build(h.key + ".arm");
    });
    GameObject* weaponArm = Node(*body, "WeaponArm", {h.shoulder, 0.55f, 0.0f});
    {
        Kit k;
        // The arm goes in as the first part with an identity matrix, so the weapon callback adds
        // its shapes in arm space and arm and weapon come out as one mesh on one node. Without an
        // arm mesh the list starts empty instead of holding a null part.
        k.parts = armMesh ? std::vector<std::pair<MeshPtr, glm::mat4>>{{armMesh, glm::mat4(1.0f)}}
                          : std::vector<std::pair<MeshPtr, glm::mat4>>{};
        MeshPtr mesh = Cached(h.key + ".weapon", [&] {
            // The callback works on a copy, because the lambda only borrows the outer kit by
            // reference.
            Kit w = k;
            if (h.weapon) h.weapon(w);
            return w.Build(h.key + ".weapon");
        });
        Draw(*weaponArm, mesh);
        // Glowing pieces need a material of their own, so they become child objects of the arm and
        // swing with it. This runs for each model built, whereas the Kit callbacks run only when
        // the mesh is first made.
        if (h.glowParts) h.glowParts(*weaponArm);
    }
    GameObject* offArm = Node(*body, "OffArm", {-h.shoulder, 0.55f, 0.0f});
    Draw(*offArm, Cached(h.key + ".off", [&] {
        Kit k;
        k.Add(armMesh, vec3(0.0f));
        if (h.offHand) h.offHand(k);
        return k.Build(h.key + ".off");
    }));
    // The off hand holds the bow, so arrows start there, at hand height and slightly in front. As
    // a child of the arm the point follows the arm's pose.
    if (h.style == ModelMotion::Style::Archer) Node(*offArm, ModelLibrary::FIRE_POINT, {0.0f, -0.26f, 0.1f});

    auto* motion = model->AddComponent<ModelMotion>();
    // The pointers refer to transforms inside this same tree. They are set before the motion's
    // Start runs, because Attach holds lifecycle calls back until the builder has returned.
    motion->style = h.style;
    motion->body = &body->transform();
    motion->weaponArm = &weaponArm->transform();
    motion->offArm = &offArm->transform();
    // A robed figure gets no leg nodes, and the motion's leg pointers are not assigned for it.
    if (!h.robe) {
        MeshPtr leg = Cached(h.key + ".leg", [&] {
            Kit k;
            // The leg hangs from the hip at 0.28 and the boot reaches down to -0.25 - 0.03 =
            // -0.28, so the soles meet the ground at exactly y 0. A change to one of these numbers
            // has to be matched in the others.
            k.Add(Box({0.1f, 0.24f, 0.11f}, h.teamDark), {0.0f, -0.12f, 0.0f});
            k.Add(Box({0.11f, 0.06f, 0.16f}, LEATHER), {0.0f, -0.25f, 0.025f});
            return k.Build(h.key + ".leg");
        });
        GameObject* legL = Piece(*facing, "LegLeft", leg, {-h.hip, 0.28f, 0.0f});
        GameObject* legR = Piece(*facing, "LegRight", leg, {h.hip, 0.28f, 0.0f});
        motion->legLeft = &legL->transform();
        motion->legRight = &legR->transform();
    }
    motion->animator = AddAnimator(*model);
    return model;
}

// Works in arm space with the grip at the hand, 0.26 below the shoulder, and the blade along +z.
// The blade runs from 0.05 to 0.55 and the tip, 0.08 long and centred at 0.59, starts where it
// ends.
void SwordInHand(Kit& k) {
    k.Add(Box({0.045f, 0.018f, 0.5f}, STEEL), {0.0f, -0.26f, 0.3f});
    k.Add(Cone(0.032f, 0.08f, STEEL, 4), {0.0f, -0.26f, 0.59f}, {90.0f, 0.0f, 0.0f});
    k.Add(Box({0.18f, 0.035f, 0.035f}, GOLD), {0.0f, -0.26f, 0.05f});
    k.Add(Box({0.03f, 0.03f, 0.1f}, WOOD_DARK), {0.0f, -0.26f, -0.02f});
    k.Add(Ball(0.03f, GOLD, 6, 3), {0.0f, -0.26f, -0.08f});
}

void BowInHand(Kit& k, vec4 wood) {
    // An arc of staves in front of the hand, opening towards the archer.
    for (int i = -2; i <= 2; ++i) {
        // Five staves at -56, -28, 0, 28 and 56 degrees on a circle of radius 0.3 whose centre
        // lies at z -0.22. The middle one is at z 0.08; the outermost are 0.25 above and below the
        // hand at z -0.05. Turning each by -a sets it along the arc, and since neighbours are
        // about 0.147 apart, staves of 0.16 overlap without gaps.
        float a = float(i) * 28.0f;
        float r = 0.3f;
        float rad = a * 0.0174533f;
        k.Add(Box({0.035f, 0.16f, 0.035f}, wood),
              {0.0f, -0.26f + std::sin(rad) * r, 0.08f + std::cos(rad) * r - r}, {-a, 0.0f, 0.0f});
    }
    k.Add(Box({0.01f, 0.58f, 0.01f}, WHITE), {0.0f, -0.26f, -0.12f});
}

GameObject* Warrior(GameObject& parent) {
    Humanoid h;
    h.key = "Warrior";
    h.team = BLUE;
    h.teamDark = BLUE_DARK;
    h.style = ModelMotion::Style::Melee;
    h.head = [](Kit& k) {
        k.Add(Ball(0.135f, STEEL, 8, 4), {0.0f, 0.74f, 0.0f}, vec3(0.0f), {1.0f, 0.75f, 1.0f});
        k.Add(Box({0.03f, 0.12f, 0.03f}, STEEL), {0.0f, 0.7f, 0.125f});
        k.Add(Cone(0.04f, 0.14f, GOLD, 5), {0.0f, 0.88f, 0.0f});
    };
    h.torso = [](Kit& k) { k.Add(Box({0.34f, 0.08f, 0.2f}, STEEL), {0.0f, 0.56f, 0.0f}); };
    h.weapon = SwordInHand;
    h.offHand = [](Kit& k) {
        // The quarter turn about z points the discs' axes along x, so the shield faces outwards
        // from the arm. The blue disc reaches x -0.07 and the wider gold one only -0.055, which
        // leaves the gold showing as a rim.
        k.Add(Cyl(0.17f, 0.04f, BLUE, 10), {-0.05f, -0.2f, 0.04f}, {0.0f, 0.0f, 90.0f});
        k.Add(Cyl(0.18f, 0.03f, GOLD, 10), {-0.04f, -0.2f, 0.04f}, {0.0f, 0.0f, 90.0f});
        k.Add(Ball(0.05f, GOLD, 6, 3), {-0.08f, -0.2f, 0.04f});
    };
    return BuildHumanoid(parent, h);
}

// Returns a description instead of a model so that another look can start from it and replace
// parts before anything is built. The key has to differ between the teams, or the second archer
// would get the first one's colours.
Humanoid ArcherLook(const std::string& key, vec4 team, vec4 dark, bool enemy) {
    Humanoid h;
    h.key = key;
    h.team = team;
    h.teamDark = dark;
    h.style = ModelMotion::Style::Archer;
    h.facesBack = enemy;
    // Captured by value, because the callback is stored in the description and runs after this
    // function has returned.
    h.head = [team, dark, enemy](Kit& k) {
        k.Add(Cone(0.15f, 0.26f, enemy ? dark : team, 7), {0.0f, 0.8f, -0.02f});
        k.Add(Ball(0.13f, enemy ? dark : team, 7, 4), {0.0f, 0.72f, -0.03f}, vec3(0.0f), {1.0f, 0.9f, 1.0f});
        if (enemy) {
            // A dark mask and horns mark the enemy's archers.
            k.Add(Box({0.2f, 0.05f, 0.04f}, IRON), {0.0f, 0.67f, 0.1f});
            k.Add(Cone(0.035f, 0.14f, WHITE, 5), {-0.11f, 0.86f, 0.0f}, {0.0f, 0.0f, 30.0f});
            k.Add(Cone(0.035f, 0.14f, WHITE, 5), {0.11f, 0.86f, 0.0f}, {0.0f, 0.0f, -30.0f});
        }
    };
    h.torso = [](Kit& k) {
        // Quiver on the back, arrows showing.
        k.Add(Cyl(0.06f, 0.3f, LEATHER, 6), {0.06f, 0.5f, -0.17f}, {-20.0f, 0.0f, 0.0f});
        k.Add(Box({0.02f, 0.1f, 0.02f}, WHITE), {0.04f, 0.69f, -0.24f}, {-20.0f, 0.0f, 0.0f});
        k.Add(Box({0.02f, 0.1f, 0.02f}, WHITE), {0.08f, 0.69f, -0.23f}, {-20.0f, 0.0f, 0.0f});
        k.Add(Box({0.3f, 0.04f, 0.05f}, LEATHER), {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 40.0f});
    };
    // The weapon hand holds only an arrow; the bow goes in the other hand, where the fire point
    // is.
    h.weapon = [](Kit& k) { k.Add(Box({0.02f, 0.02f, 0.34f}, WOOD), {0.0f, -0.26f, 0.12f}); };
    h.offHand = [enemy](Kit& k) { BowInHand(k, enemy ? WOOD_DARK : WOOD); };
    return h;
}

GameObject* Knight(GameObject& parent) {
    Humanoid h;
    h.key = "Knight";
    // The team colour is steel here so that arms and body look armoured. Blue is left to the
    // plume, tabard, lance guard and shield.
    h.team = STEEL;
    h.teamDark = STEEL_DARK;
    h.style = ModelMotion::Style::Lancer;
    h.head = [](Kit& k) {
        k.Add(Box({0.25f, 0.25f, 0.25f}, STEEL), {0.0f, 0.71f, 0.0f});
        k.Add(Box({0.2f, 0.03f, 0.02f}, IRON), {0.0f, 0.72f, 0.125f});
        k.Add(Cone(0.06f, 0.22f, BLUE, 6), {0.0f, 0.92f, -0.03f}, {-25.0f, 0.0f, 0.0f});
    };
    h.torso = [](Kit& k) {
        k.Add(Box({0.38f, 0.3f, 0.28f}, STEEL), {0.0f, 0.45f, 0.0f});
        // The layers on the chest step forwards so that their faces do not coincide: the plate
        // ends at z 0.14, the blue cloth at 0.155 and the gold stripe at 0.162.
        k.Add(Box({0.26f, 0.32f, 0.02f}, BLUE), {0.0f, 0.43f, 0.145f});
        k.Add(Box({0.04f, 0.2f, 0.01f}, GOLD), {0.0f, 0.45f, 0.157f});
        k.Add(Ball(0.1f, STEEL, 6, 3), {0.22f, 0.58f, 0.0f});
        k.Add(Ball(0.1f, STEEL, 6, 3), {-0.22f, 0.58f, 0.0f});
    };
    h.weapon = [](Kit& k) {
        // A lance couched forward.
        k.Add(Cone(0.06f, 0.95f, WHITE, 7), {0.0f, -0.24f, 0.5f}, {90.0f, 0.0f, 0.0f});
        // The guard sits at the wide end of the lance, which is 0.95 long and runs from z 0.025 to
        // 0.975, with the grip behind it.
        k.Add(Cone(0.11f, 0.14f, BLUE, 7), {0.0f, -0.24f, 0.06f}, {90.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.03f, 0.22f, WOOD_DARK, 6), {0.0f, -0.24f, -0.1f}, {90.0f, 0.0f, 0.0f});
    };
    h.offHand = [](Kit& k) {
        // A tall shield with a cross.
        k.Add(Box({0.05f, 0.42f, 0.3f}, BLUE), {-0.06f, -0.16f, 0.08f});
        k.Add(Box({0.055f, 0.44f, 0.04f}, GOLD), {-0.06f, -0.16f, 0.08f});
        k.Add(Box({0.055f, 0.04f, 0.24f}, GOLD), {-0.06f, -0.06f, 0.08f});
    };
    return BuildHumanoid(parent, h);
}

// The grand look (the archmage) wears a taller hat and a mantle and carries a
// longer staff with a bigger orb, so it stands out from the plain mage at a glance.
Humanoid MageLook(const std::string& key, vec4 team, vec4 dark, vec4 orb, bool enemy, bool grand = false) {
    Humanoid h;
    h.key = key;
    h.team = team;
    h.teamDark = dark;
    h.style = ModelMotion::Style::Caster;
    h.facesBack = enemy;
    h.robe = true;
    // Multiplies the common humanoid size, so the grand mage is drawn at 1.3 * 1.1 = 1.43.
    if (grand) h.scale = 1.1f;
    h.head = [dark, enemy, grand](Kit& k) {
        const float hat = grand ? 0.66f : 0.4f;
        const vec4 band = enemy && !grand ? IRON : GOLD;
        k.Add(Cyl(grand ? 0.25f : 0.21f, 0.025f, dark, 10), {0.0f, 0.78f, 0.0f});
        // The hat is centred half its height above the brim, so its base stays at 0.78 for either
        // height: the centre is at 0.98 for the plain hat and 1.11 for the grand one. The negative
        // turn about x leans the tip backwards.
        k.Add(Cone(0.13f, hat, dark, 8), {0.0f, 0.78f + hat * 0.5f, -0.02f - (grand ? 0.03f : 0.0f)},
              {grand ? -14.0f : -10.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.135f, 0.04f, band, 8), {0.0f, 0.81f, 0.0f});
        // The beard is a cone turned upside down. Both lengths start at y 0.66, and the tips hang
        // to 0.5 for the plain mage and 0.4 for the grand one.
        k.Add(Cone(0.08f, grand ? 0.26f : 0.16f, enemy ? IRON : WHITE, 6),
              {0.0f, grand ? 0.53f : 0.58f, 0.07f}, {180.0f, 0.0f, 0.0f});
        if (grand) {
            // Gold stars up the hat and a bright tip.
            k.Add(Box({0.05f, 0.05f, 0.02f}, GOLD), {0.0f, 0.93f, 0.1f}, {-14.0f, 0.0f, 45.0f});
            k.Add(Box({0.035f, 0.035f, 0.02f}, GOLD), {0.03f, 1.08f, 0.05f}, {-14.0f, 0.0f, 45.0f});
            k.Add(Ball(0.035f, GOLD, 6, 3), {0.0f, 1.42f, -0.17f});
        }
    };
    if (grand)
        h.torso = [dark](Kit& k) {
            // A gold-edged mantle over the shoulders and a gold hem.
            k.Add(Cone(0.22f, 0.16f, dark, 8), {0.0f, 0.57f, 0.0f});
            k.Add(Cyl(0.22f, 0.03f, GOLD, 8), {0.0f, 0.5f, 0.0f});
            k.Add(Cyl(0.262f, 0.03f, GOLD, 8), {0.0f, 0.07f, 0.0f});
        };
    // Height of the orb above the shoulder in arm space. The staff, its gold cup and the orb all
    // depend on it, so the grand staff ends near 0.505 and its orb, of radius 0.13 around 0.62,
    // rests just on top.
    const float orbY = grand ? 0.62f : 0.4f;
    const float orbRadius = grand ? 0.13f : 0.085f;
    h.weapon = [grand, orbY](Kit& k) {
        if (grand) {
            // Both staffs reach down to -0.545 in arm space, and with the shoulder at 0.55 the
            // foot of the staff stands just above the ground.
            k.Add(Cyl(0.028f, 1.05f, WOOD_DARK, 6), {0.0f, -0.02f, 0.04f});
            k.Add(Cone(0.08f, 0.12f, GOLD, 6), {0.0f, orbY - 0.12f, 0.04f}, {180.0f, 0.0f, 0.0f});
            // Two gold prongs cradle the orb.
            for (float side : {-1.0f, 1.0f})
                k.Add(Box({0.025f, 0.2f, 0.025f}, GOLD), {side * 0.1f, orbY - 0.02f, 0.04f},
                      {0.0f, 0.0f, side * -18.0f});
        } else {
            k.Add(Cyl(0.022f, 0.85f, WOOD_DARK, 6), {0.0f, -0.12f, 0.04f});
            k.Add(Cone(0.06f, 0.1f, GOLD, 6), {0.0f, 0.31f, 0.04f}, {180.0f, 0.0f, 0.0f});
        }
    };
    h.offHand = [](Kit&) {};
    // Names the orb's mesh as well as its material. It comes from the look's key because both the
    // radius and the colour vary between mages.
    std::string glowName = key + ".orb";
    h.glowParts = [orb, glowName, orbY, orbRadius](GameObject& arm) {
        Piece(arm, "Orb", Cached(glowName, [&] { return Ball(orbRadius, WHITE, 8, 5); }), {0.0f, orbY, 0.04f},
              vec3(0.0f), Glow(glowName, orb));
        // The halo is the same ball 1.65 times as large, about 0.14 around a plain orb of 0.085,
        // in a transparent material that keeps the orb's colour at an alpha of 0.35.
        Piece(arm, "OrbHalo",
              Cached(glowName + ".halo", [&] { return Ball(orbRadius * 1.65f, WHITE, 8, 5); }),
              {0.0f, orbY, 0.04f}, vec3(0.0f), Glow(glowName + ".halo", vec4(glm::vec3(orb), 0.35f), true));
    };
    return h;
}

const vec4 GOBLIN_SKIN{0.52f, 0.74f, 0.3f, 1.0f};
const vec4 BRUTE_SKIN{0.7f, 0.6f, 0.52f, 1.0f};

// A small hunched grunt: green, big-eared, a knobbly club held forward.
GameObject* Goblin(GameObject& parent) {
    Humanoid h;
    h.key = "Goblin";
    h.team = RED;
    h.teamDark = RED_DARK;
    h.skin = GOBLIN_SKIN;
    h.style = ModelMotion::Style::Melee;
    h.facesBack = true;
    h.scale = 0.8f;
    // The lean is applied to the Body node, so head, arms and club tip forwards together while the
    // legs stay straight.
    h.hunch = 18.0f;
    h.head = [](Kit& k) {
        // Multiplying by the side mirrors a part across the middle. For side 1 the turn is -75
        // degrees about z, which points the ear towards +x; for side -1 both the offset and the
        // turn change sign.
        for (float side : {-1.0f, 1.0f})
            k.Add(Cone(0.05f, 0.2f, GOBLIN_SKIN, 5), {side * 0.18f, 0.73f, -0.01f},
                  {0.0f, 0.0f, side * -75.0f});
        k.Add(Cone(0.035f, 0.11f, Shade(GOBLIN_SKIN, 0.85f), 5), {0.0f, 0.68f, 0.15f}, {90.0f, 0.0f, 0.0f});
        // Yellow eyes over the dark ones.
        for (float side : {-1.0f, 1.0f})
            k.Add(Box({0.035f, 0.03f, 0.015f}, GOLD), {side * 0.045f, 0.715f, 0.118f});
        // A small ragged cap flopping back, the green pate showing.
        k.Add(Cone(0.08f, 0.14f, RED_DARK, 6), {0.0f, 0.8f, -0.08f}, {-55.0f, 0.0f, 0.0f});
    };
    h.torso = [](Kit& k) {
        k.Add(Ball(0.13f, RED_DARK, 6, 4), {0.0f, 0.53f, -0.1f});   // the hump
        k.Add(Cone(0.2f, 0.14f, LEATHER, 7), {0.0f, 0.27f, 0.0f});  // a rag skirt
    };
    h.weapon = [](Kit& k) {
        k.Add(Cyl(0.025f, 0.16f, WOOD_DARK, 5), {0.0f, -0.26f, 0.03f}, {90.0f, 0.0f, 0.0f});
        // Turned by -90 degrees the cone's point faces the hand and its wide end faces forwards,
        // so it tapers like a club. It runs from z 0.09 to 0.47, past the end of the short grip.
        k.Add(Cone(0.09f, 0.38f, WOOD, 6), {0.0f, -0.26f, 0.28f}, {-90.0f, 0.0f, 0.0f});
        k.Add(Ball(0.045f, WOOD_DARK, 5, 3), {0.06f, -0.21f, 0.38f});
        k.Add(Ball(0.04f, WOOD_DARK, 5, 3), {-0.06f, -0.31f, 0.42f});
        k.Add(Cone(0.02f, 0.07f, STEEL, 4), {0.0f, -0.17f, 0.4f});
    };
    return BuildHumanoid(parent, h);
}

// A big, heavy bruiser in iron with a great hammer.
GameObject* Brute(GameObject& parent) {
    Humanoid h;
    h.key = "Brute";
    h.team = RED;
    h.teamDark = RED_DARK;
    h.skin = BRUTE_SKIN;
    h.style = ModelMotion::Style::Smash;
    h.facesBack = true;
    h.scale = 1.3f;
    h.hunch = 6.0f;
    // The wide chest box would swallow arms at the default shoulder width, and the thicker arms
    // also enlarge the fists.
    h.shoulder = 0.28f;
    h.hip = 0.1f;
    h.armWidth = 0.12f;
    h.head = [](Kit& k) {
        k.Add(Ball(0.135f, IRON, 8, 4), {0.0f, 0.75f, 0.0f}, vec3(0.0f), {1.0f, 0.65f, 1.0f});
        k.Add(Box({0.04f, 0.1f, 0.03f}, IRON), {0.0f, 0.7f, 0.125f});
        for (float side : {-1.0f, 1.0f}) {
            k.Add(Cone(0.04f, 0.16f, WHITE, 5), {side * 0.15f, 0.84f, 0.0f}, {0.0f, 0.0f, side * -40.0f});
            k.Add(Cone(0.018f, 0.06f, WHITE, 4), {side * 0.05f, 0.62f, 0.11f});  // tusks
        }
    };
    h.torso = [](Kit& k) {
        // Wraps round the plain torso cylinder that BuildHumanoid has already added; extra torso
        // pieces cover the base body and do not replace it.
        k.Add(Box({0.46f, 0.32f, 0.3f}, RED), {0.0f, 0.47f, 0.0f});
        k.Add(Box({0.3f, 0.16f, 0.02f}, IRON), {0.0f, 0.45f, 0.155f});
        k.Add(Box({0.48f, 0.07f, 0.32f}, LEATHER), {0.0f, 0.31f, 0.0f});
        k.Add(Box({0.09f, 0.08f, 0.02f}, GOLD), {0.0f, 0.31f, 0.165f});
        for (float side : {-1.0f, 1.0f})
            k.Add(Ball(0.12f, IRON, 6, 3), {side * 0.27f, 0.61f, 0.0f}, vec3(0.0f), {1.0f, 0.75f, 1.0f});
    };
    h.weapon = [](Kit& k) {
        // The hammer hangs from the fist, head by the feet, ready to be heaved overhead.
        k.Add(Cyl(0.03f, 0.3f, WOOD_DARK, 6), {0.0f, -0.29f, 0.02f});
        // The head ends at -0.52 and its steel faces at -0.53, while the shoulder is 0.55 above
        // the ground, so the hammer hangs just clear of it. A longer handle or a lower shoulder
        // would sink it.
        k.Add(Box({0.17f, 0.16f, 0.3f}, IRON), {0.0f, -0.44f, 0.02f});
        for (float side : {-1.0f, 1.0f})
            k.Add(Box({0.19f, 0.18f, 0.04f}, STEEL), {0.0f, -0.44f, 0.02f + side * 0.15f});
        k.Add(Box({0.18f, 0.04f, 0.18f}, GOLD), {0.0f, -0.35f, 0.02f});
    };
    h.offHand = [](Kit& k) { k.Add(Box({0.14f, 0.06f, 0.14f}, IRON), {0.0f, -0.2f, 0.0f}); };
    return BuildHumanoid(parent, h);
}

// The veteran keeps the archer's build and bow under an iron helmet, a cape and gold trim.
Humanoid VeteranArcherLook() {
    const vec4 team = Shade(RED, 0.72f);
    const vec4 dark = Shade(RED, 0.42f);
    // Starts from the enemy archer's description under a new key, then swaps the callbacks. With
    // the old key the cached plain meshes would be used and none of the changes below would show.
    Humanoid h = ArcherLook("EnemyArcherVeteran", team, dark, true);
    h.head = [](Kit& k) {
        k.Add(Ball(0.14f, IRON, 8, 4), {0.0f, 0.75f, -0.01f}, vec3(0.0f), {1.0f, 0.8f, 1.0f});
        k.Add(Cyl(0.145f, 0.035f, GOLD, 8), {0.0f, 0.72f, -0.01f});
        k.Add(Box({0.03f, 0.1f, 0.03f}, IRON), {0.0f, 0.69f, 0.13f});
        k.Add(Box({0.04f, 0.1f, 0.26f}, GOLD), {0.0f, 0.87f, -0.02f});
        for (float side : {-1.0f, 1.0f})
            k.Add(Cone(0.035f, 0.16f, WHITE, 5), {side * 0.13f, 0.85f, 0.0f}, {0.0f, 0.0f, side * -40.0f});
    };
    // The plain torso callback is copied out before it is overwritten, and the new one holds that
    // copy and calls it last. Capturing the description itself would not do, since by then its
    // torso is the new callback.
    auto quiver = h.torso;
    h.torso = [quiver, dark](Kit& k) {
        k.Add(Box({0.32f, 0.52f, 0.03f}, dark), {0.0f, 0.38f, -0.16f}, {8.0f, 0.0f, 0.0f});
        k.Add(Box({0.33f, 0.04f, 0.035f}, GOLD), {0.0f, 0.13f, -0.2f}, {8.0f, 0.0f, 0.0f});
        for (float side : {-1.0f, 1.0f}) {
            k.Add(Ball(0.08f, IRON, 6, 3), {side * 0.19f, 0.6f, 0.0f}, vec3(0.0f), {1.0f, 0.7f, 1.0f});
            k.Add(Cyl(0.083f, 0.02f, GOLD, 6), {side * 0.19f, 0.585f, 0.0f});
        }
        k.Add(Box({0.06f, 0.05f, 0.02f}, GOLD), {0.0f, 0.47f, 0.155f});
        quiver(k);
    };
    // Replaces the archer's off hand completely, so the bow has to be drawn again before the gold
    // grip is added.
    h.offHand = [](Kit& k) {
        BowInHand(k, WOOD_DARK);
        k.Add(Box({0.05f, 0.07f, 0.05f}, GOLD), {0.0f, -0.26f, 0.08f});
    };
    return h;
}

// ---------------------------------------------------------------- siege and props

GameObject* Ballista(GameObject& parent) {
    // The tree is Model, Facing, Body, then the turret head, so the head can aim without moving
    // the carriage. Only the body is given to the motion component; the head is found by its name.
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("Ballista.base", [] {
        Kit k;
        k.Add(Box({0.7f, 0.1f, 0.6f}, WOOD), {0.0f, 0.14f, 0.0f});
        k.Add(Box({0.72f, 0.04f, 0.1f}, RED), {0.0f, 0.2f, 0.26f});
        for (float x : {-0.38f, 0.38f})
            for (float z : {-0.2f, 0.2f}) {
                // Turned so that the axle lies along x. With a radius of 0.11 and a centre at y
                // 0.11 the wheel just touches the ground.
                k.Add(Cyl(0.11f, 0.05f, WOOD_DARK, 8), {x, 0.11f, z}, {0.0f, 0.0f, 90.0f});
                k.Add(Cyl(0.04f, 0.06f, IRON, 6), {x, 0.11f, z}, {0.0f, 0.0f, 90.0f});
            }
        // The post ends at 0.3 + 0.11 = 0.41, which is where the underside of the stock lies: the
        // head node is at 0.46 and the stock is 0.05 deep below it.
        k.Add(Cyl(0.06f, 0.22f, WOOD_DARK, 6), {0.0f, 0.3f, 0.0f});
        return k.Build("Ballista.base");
    }));
    // The head turns as a whole; its own +z is where it aims.
    GameObject* head = Node(*body, ModelLibrary::TURRET_HEAD, {0.0f, 0.46f, 0.0f});
    Draw(*head, Cached("Ballista.head", [] {
        Kit k;
        k.Add(Box({0.14f, 0.1f, 0.8f}, WOOD), {0.0f, 0.0f, 0.05f});
        k.Add(Box({0.12f, 0.06f, 0.5f}, RED_DARK), {0.0f, 0.06f, -0.05f});
        for (float side : {-1.0f, 1.0f}) {
            // The opposite yaw on the two sides sweeps both limbs back. The outer end of a limb
            // comes to about x 0.4, z 0.23, where the iron cap is placed.
            k.Add(Box({0.4f, 0.06f, 0.06f}, WOOD_DARK), {side * 0.22f, 0.02f, 0.32f},
                  {0.0f, side * 28.0f, 0.0f});
            k.Add(Box({0.06f, 0.1f, 0.06f}, IRON), {side * 0.4f, 0.02f, 0.22f});
            k.Add(Box({0.012f, 0.012f, 0.5f}, WHITE), {side * 0.2f, 0.03f, 0.0f},
                  {0.0f, side * -38.0f, 0.0f});
        }
        k.Add(Box({0.035f, 0.035f, 0.6f}, WOOD), {0.0f, 0.08f, 0.2f});
        k.Add(Cone(0.05f, 0.12f, STEEL, 4), {0.0f, 0.08f, 0.55f}, {90.0f, 0.0f, 0.0f});
        k.Add(Box({0.2f, 0.22f, 0.04f}, RED), {0.0f, 0.1f, 0.42f});
        return k.Build("Ballista.head");
    }));
    // Sits at the point of the loaded bolt, whose tip reaches z 0.61. As a child of the head it
    // turns with the aim.
    Node(*head, ModelLibrary::ARROW_SPAWN, {0.0f, 0.08f, 0.6f});
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Siege;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

// A bigger ballista on an iron-plated carriage with a doubled bow: the same
// parts as the plain one ("Head" turns, "ArrowSpawn" starts the bolts).
GameObject* BallistaHeavy(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    // The extra factor makes the whole engine larger, 1.15 * 1.12 = 1.288, on top of its bigger
    // parts.
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE * 1.12f));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("BallistaHeavy.base", [] {
        Kit k;
        k.Add(Box({0.76f, 0.12f, 0.66f}, WOOD_DARK), {0.0f, 0.15f, 0.0f});
        // The plates are slightly larger than the deck, 0.78 against 0.76 wide and 0.125 against
        // 0.12 high, so they stand out as bands instead of sharing its surface.
        for (float z : {-0.22f, 0.0f, 0.22f}) k.Add(Box({0.78f, 0.125f, 0.05f}, IRON), {0.0f, 0.15f, z});
        // A low iron mantlet towards the squad, red-topped with gold studs.
        k.Add(Box({0.74f, 0.16f, 0.05f}, IRON), {0.0f, 0.29f, 0.31f});
        k.Add(Box({0.76f, 0.04f, 0.06f}, RED), {0.0f, 0.38f, 0.31f});
        for (float x : {-0.27f, 0.0f, 0.27f}) k.Add(Box({0.05f, 0.05f, 0.02f}, GOLD), {x, 0.28f, 0.34f});
        for (float x : {-0.41f, 0.41f})
            for (float z : {-0.22f, 0.22f}) {
                k.Add(Cyl(0.14f, 0.06f, WOOD_DARK, 10), {x, 0.13f, z}, {0.0f, 0.0f, 90.0f});
                // Multiplying x by a factor above 1 moves a part outwards on both sides, whatever
                // the sign. The rim shows because its radius is larger than the wheel's, the hub
                // because it sticks out further.
                k.Add(Cyl(0.145f, 0.03f, IRON, 10), {x * 1.03f, 0.13f, z}, {0.0f, 0.0f, 90.0f});
                k.Add(Cyl(0.05f, 0.07f, GOLD, 6), {x * 1.04f, 0.13f, z}, {0.0f, 0.0f, 90.0f});
            }
        k.Add(Cyl(0.08f, 0.24f, IRON, 6), {0.0f, 0.32f, 0.0f});
        return k.Build("BallistaHeavy.base");
    }));
    // The higher post ends at 0.44, so the head moves up to 0.5 to rest its deeper stock on it.
    // The node name is the same as on the plain ballista, so code that looks parts up by name
    // works with either.
    GameObject* head = Node(*body, ModelLibrary::TURRET_HEAD, {0.0f, 0.5f, 0.0f});
    Draw(*head, Cached("BallistaHeavy.head", [] {
        Kit k;
        k.Add(Box({0.18f, 0.12f, 0.96f}, WOOD), {0.0f, 0.0f, 0.05f});
        k.Add(Box({0.16f, 0.07f, 0.6f}, RED_DARK), {0.0f, 0.08f, -0.06f});
        for (float z : {-0.3f, 0.1f, 0.42f}) k.Add(Box({0.2f, 0.14f, 0.04f}, IRON), {0.0f, 0.0f, z});
        // Two bows, one above the other.
        for (float y : {-0.02f, 0.1f})
            for (float side : {-1.0f, 1.0f}) {
                k.Add(Box({0.46f, 0.07f, 0.07f}, WOOD_DARK), {side * 0.25f, y, 0.38f},
                      {0.0f, side * 28.0f, 0.0f});
                k.Add(Box({0.07f, 0.1f, 0.07f}, IRON), {side * 0.46f, y, 0.27f});
                k.Add(Box({0.012f, 0.012f, 0.56f}, WHITE), {side * 0.23f, y + 0.01f, 0.03f},
                      {0.0f, side * -38.0f, 0.0f});
            }
        k.Add(Box({0.045f, 0.045f, 0.74f}, WOOD), {0.0f, 0.14f, 0.24f});
        k.Add(Cone(0.07f, 0.16f, STEEL, 4), {0.0f, 0.14f, 0.68f}, {90.0f, 0.0f, 0.0f});
        k.Add(Box({0.28f, 0.26f, 0.05f}, RED), {0.0f, 0.1f, 0.5f});
        k.Add(Box({0.3f, 0.04f, 0.055f}, GOLD), {0.0f, 0.23f, 0.5f});
        k.Add(Box({0.3f, 0.04f, 0.055f}, GOLD), {0.0f, -0.03f, 0.5f});
        return k.Build("BallistaHeavy.head");
    }));
    Node(*head, ModelLibrary::ARROW_SPAWN, {0.0f, 0.14f, 0.74f});
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Siege;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

// Shared by the cannon's muzzle and the free-standing smoke effect. It is set not to play on
// awake, which suits a muzzle that has to wait for its shot; the caller that wants smoke at once
// switches that on afterwards.
engine::ParticleSystem* SmokeSystem(GameObject& go) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = 14;
    ps->duration = 0.1f;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 1.2f;
    ps->startSpeedRandomness = 0.6f;
    ps->startSize = 0.28f;
    ps->sizeOverLifetimeEnd = 2.2f;
    ps->startColor = vec4(0.92f, 0.92f, 0.9f, 0.85f);
    ps->fadeToEndColor = true;
    // The end colour has zero alpha, so a puff fades away over its 0.8 seconds instead of
    // vanishing at full strength.
    ps->endColor = vec4(0.6f, 0.6f, 0.6f, 0.0f);
    ps->shape = engine::ParticleSystem::Shape::Cone;
    ps->coneAngle = 25.0f;
    ps->gravity = -0.6f;
    return ps;
}

GameObject* Cannon(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("Cannon.carriage", [] {
        Kit k;
        for (float side : {-1.0f, 1.0f}) {
            k.Add(Box({0.08f, 0.22f, 0.62f}, WOOD), {side * 0.16f, 0.24f, -0.05f});
            k.Add(Box({0.085f, 0.04f, 0.64f}, RED), {side * 0.16f, 0.35f, -0.05f});
            k.Add(Cyl(0.2f, 0.07f, WOOD_DARK, 10), {side * 0.27f, 0.2f, 0.06f}, {0.0f, 0.0f, 90.0f});
            k.Add(Cyl(0.07f, 0.09f, IRON, 6), {side * 0.27f, 0.2f, 0.06f}, {0.0f, 0.0f, 90.0f});
        }
        k.Add(Box({0.5f, 0.05f, 0.05f}, IRON), {0.0f, 0.2f, 0.06f});
        k.Add(Box({0.3f, 0.06f, 0.3f}, WOOD_DARK), {0.0f, 0.1f, -0.35f});
        return k.Build("Cannon.carriage");
    }));
    // A turn of -12 degrees about x lifts the muzzle, which points along +z. The barrel is a node
    // of its own, so it can be moved separately from the carriage.
    GameObject* barrel = Node(*body, ModelLibrary::BARREL, {0.0f, 0.4f, 0.0f}, {-12.0f, 0.0f, 0.0f});
    Draw(*barrel, Cached("Cannon.barrel", [] {
        Kit k;
        k.Add(Cyl(0.12f, 0.72f, IRON, 10), {0.0f, 0.0f, 0.12f}, {90.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.15f, 0.08f, IRON, 10), {0.0f, 0.0f, 0.46f}, {90.0f, 0.0f, 0.0f});
        // The dark bore ends at z 0.51, just in front of the muzzle ring at 0.5, so it is not
        // hidden inside it.
        k.Add(Cyl(0.08f, 0.02f, vec4(0.05f, 0.05f, 0.05f, 1.0f), 10), {0.0f, 0.0f, 0.5f},
              {90.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.14f, 0.06f, GOLD, 10), {0.0f, 0.0f, -0.12f}, {90.0f, 0.0f, 0.0f});
        k.Add(Ball(0.09f, IRON, 8, 4), {0.0f, 0.0f, -0.26f});
        return k.Build("Cannon.barrel");
    }));
    // Placed 0.04 in front of the bore. Being a child of the barrel, the smoke keeps to the muzzle
    // when the barrel moves.
    GameObject* smoke = Node(*barrel, ModelLibrary::SMOKE, {0.0f, 0.0f, 0.55f});
    SmokeSystem(*smoke);
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Siege;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

GameObject* Wall(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    // No Facing node here: the wall is modelled directly in the field's axes, with its front on
    // the -z side.
    GameObject* body = Node(*model, "Body");
    Draw(*body, Cached("Wall", [] {
        Kit k;
        k.Add(Box({0.98f, 0.16f, 0.46f}, STONE_DARK), {0.0f, 0.08f, 0.0f});
        // Courses of blocks in two greys, offset like masonry.
        for (int row = 0; row < 3; ++row) {
            // Rows are 0.14 apart and blocks 0.13 high, so a narrow joint stays open between
            // courses. The last row ends at 0.565, just under the coping that starts at 0.57.
            float y = 0.22f + float(row) * 0.14f;
            float shift = (row % 2) ? 0.12f : 0.0f;
            for (int i = 0; i < 4; ++i) {
                // Blocks of 0.23 are set every 0.245. The even rows start at -0.37; in the odd row
                // the shift takes the last block to 0.485, and the next line moves it to -0.495 at
                // the other end, where it keeps the same spacing to its neighbour.
                float x = -0.37f + float(i) * 0.245f + shift;
                if (x > 0.4f) x -= 0.98f;
                // The parity of column plus row alternates the two greys like a chessboard.
                vec4 c = ((i + row) % 2) ? STONE : Shade(STONE, 0.9f);
                k.Add(Box({0.23f, 0.13f, 0.4f}, c), {x, y, 0.0f});
            }
        }
        k.Add(Box({0.98f, 0.06f, 0.44f}, STONE_DARK), {0.0f, 0.6f, 0.0f});
        for (float x : {-0.36f, 0.0f, 0.36f}) k.Add(Box({0.2f, 0.16f, 0.4f}, STONE), {x, 0.71f, 0.0f});
        // A red pennant towards the squad.
        k.Add(Box({0.22f, 0.3f, 0.02f}, RED), {0.0f, 0.4f, -0.235f});
        // A three-sided cone flattened to a fifth of its depth and turned upside down makes the
        // pennant's triangular tail. It is centred at 0.2 and 0.1 high, so it meets the cloth at
        // 0.25.
        k.Add(Cone(0.11f, 0.1f, RED, 3), {0.0f, 0.2f, -0.235f}, {0.0f, 0.0f, 180.0f}, {1.0f, 1.0f, 0.2f});
        return k.Build("Wall");
    }));
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Static;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

GameObject* Chest(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("Chest", [] {
        Kit k;
        k.Add(Box({0.56f, 0.3f, 0.38f}, WOOD), {0.0f, 0.15f, 0.0f});
        // The lid is a cylinder laid along x with its axis at the top edge of the box, so its
        // lower half is hidden inside and the upper half shows as a rounded lid. The depth is
        // squashed to 0.171 to stay within the box's 0.19.
        k.Add(Cyl(0.19f, 0.56f, WOOD_DARK, 10), {0.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 0.9f});
        for (float x : {-0.2f, 0.2f}) {
            k.Add(Box({0.05f, 0.31f, 0.39f}, GOLD), {x, 0.155f, 0.0f});
            k.Add(Cyl(0.195f, 0.05f, GOLD, 10), {x, 0.3f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 0.92f});
        }
        k.Add(Box({0.1f, 0.12f, 0.04f}, GOLD), {0.0f, 0.28f, 0.2f});
        k.Add(Box({0.03f, 0.04f, 0.02f}, IRON), {0.0f, 0.26f, 0.225f});
        return k.Build("Chest");
    }));
    // Kept out of the chest's mesh because it uses a glowing material.
    Piece(*body, "Sparkle", Cached("Chest.sparkle", [] { return Ball(0.05f, WHITE, 6, 3); }),
          {0.16f, 0.5f, 0.12f}, vec3(0.0f), Glow("Chest.sparkle", vec4(1.0f, 0.95f, 0.6f, 1.0f)));
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Static;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

// Shared ending for props that do not move by themselves. They still get the motion component and
// the animator states, so they carry the same components as the soldiers and engines.
GameObject* StaticProp(GameObject* model, GameObject* body) {
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Static;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

// Taller than the wall, darker stone held by iron bands, with spiked merlons.
GameObject* Rampart(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* body = Node(*model, "Body");
    Draw(*body, Cached("Rampart", [] {
        Kit k;
        const vec4 stone = Shade(STONE, 0.86f);
        k.Add(Box({0.98f, 0.2f, 0.54f}, STONE_DARK), {0.0f, 0.1f, 0.0f});
        // Courses offset like masonry, the odd ones closed with half blocks so the
        // piece keeps to its cell.
        for (int row = 0; row < 5; ++row) {
            // Five courses from 0.27 to 0.83 end at 0.895, under the coping at 0.925. The merlons
            // then reach 1.19 and the spikes 1.31, against 0.79 for the wall.
            float y = 0.27f + float(row) * 0.14f;
            bool odd = row % 2;
            for (int i = 0; i < (odd ? 3 : 4); ++i) {
                // Even rows hold four blocks from -0.37 to 0.365. Odd rows shift by half a step
                // and hold three, at about -0.25, 0 and 0.24, which leaves room for a half block
                // of 0.1 at each end; its outer side stops at 0.48, like the full rows.
                float x = -0.37f + float(i) * 0.245f + (odd ? 0.1225f : 0.0f);
                vec4 c = ((i + row) % 2) ? stone : Shade(stone, 0.9f);
                k.Add(Box({0.23f, 0.13f, 0.46f}, c), {x, y, 0.0f});
            }
            if (odd)
                for (float side : {-1.0f, 1.0f})
                    k.Add(Box({0.1f, 0.13f, 0.46f}, Shade(stone, 0.95f)), {side * 0.43f, y, 0.0f});
        }
        // Iron bands right round, studded.
        for (float y : {0.34f, 0.76f}) {
            // The band is deeper than the blocks, 0.25 against 0.23 to each side, and the studs
            // stand out from it again.
            k.Add(Box({1.0f, 0.07f, 0.5f}, IRON), {0.0f, y, 0.0f});
            for (float x : {-0.36f, -0.12f, 0.12f, 0.36f})
                for (float z : {-0.255f, 0.255f}) k.Add(Box({0.04f, 0.04f, 0.02f}, STEEL_DARK), {x, y, z});
        }
        k.Add(Box({1.0f, 0.07f, 0.52f}, STONE_DARK), {0.0f, 0.96f, 0.0f});
        for (float x : {-0.37f, 0.0f, 0.37f}) {
            k.Add(Box({0.22f, 0.2f, 0.46f}, stone), {x, 1.09f, 0.0f});
            k.Add(Cone(0.04f, 0.12f, STEEL, 4), {x, 1.25f, 0.0f});
        }
        // A long red banner with a gold edge towards the squad.
        k.Add(Box({0.26f, 0.52f, 0.02f}, RED), {0.0f, 0.62f, -0.265f});
        k.Add(Box({0.28f, 0.04f, 0.025f}, GOLD), {0.0f, 0.87f, -0.265f});
        // The same flattened cone as on the wall's pennant: its wide end meets the banner's lower
        // edge at about 0.37.
        k.Add(Cone(0.13f, 0.12f, RED, 3), {0.0f, 0.32f, -0.265f}, {0.0f, 0.0f, 180.0f}, {1.0f, 1.0f, 0.2f});
        return k.Build("Rampart");
    }));
    return StaticProp(model, body);
}

// A wider chest with a red lid, iron corners, gold bands, a jewelled lock and
// coins spilling at its foot.
GameObject* ChestBig(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE * 1.25f));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("ChestBig", [] {
        Kit k;
        k.Add(Box({0.68f, 0.32f, 0.44f}, WOOD_DARK), {0.0f, 0.16f, 0.0f});
        // As on the small chest, a cylinder whose axis lies on the box's top edge, so half of it
        // forms the lid.
        k.Add(Cyl(0.22f, 0.68f, RED, 10), {0.0f, 0.32f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 0.88f});
        for (float x : {-0.26f, 0.0f, 0.26f}) {
            k.Add(Box({0.05f, 0.33f, 0.45f}, GOLD), {x, 0.165f, 0.0f});
            k.Add(Cyl(0.225f, 0.05f, GOLD, 10), {x, 0.32f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 0.9f});
        }
        for (float x : {-0.32f, 0.32f})
            for (float z : {-0.2f, 0.2f}) k.Add(Box({0.07f, 0.34f, 0.07f}, IRON), {x, 0.17f, z});
        k.Add(Box({0.16f, 0.17f, 0.05f}, GOLD), {0.0f, 0.3f, 0.23f});
        k.Add(Ball(0.04f, CLOTH_RED, 6, 3), {0.0f, 0.32f, 0.26f});
        k.Add(Box({0.03f, 0.05f, 0.02f}, IRON), {0.0f, 0.25f, 0.26f});
        // Spilled coins.
        const vec3 coins[] = {{0.18f, 0.015f, 0.3f},
                              {0.26f, 0.015f, 0.36f},
                              {-0.2f, 0.015f, 0.32f},
                              {0.22f, 0.045f, 0.32f},
                              {-0.28f, 0.015f, 0.26f}};
        // Four coins lie flat at y 0.015. The one at 0.045 rests on the pair beside it, since a
        // coin is 0.025 thick and their tops are at 0.0275.
        for (vec3 c : coins) k.Add(Cyl(0.05f, 0.025f, GOLD, 8), c);
        return k.Build("ChestBig");
    }));
    // Two sparkles of one name share the mesh and material of the small chest through the same
    // cache keys. Whichever chest is built first fills the cache, so the shape and colour have to
    // be kept equal in both builders. A search by name finds only one of the two.
    for (vec3 p : {vec3(0.2f, 0.6f, 0.14f), vec3(-0.22f, 0.52f, -0.05f)})
        Piece(*body, "Sparkle", Cached("Chest.sparkle", [] { return Ball(0.05f, WHITE, 6, 3); }), p,
              vec3(0.0f), Glow("Chest.sparkle", vec4(1.0f, 0.95f, 0.6f, 1.0f)));
    return StaticProp(model, body);
}

// The tutorial's target: a straw-stuffed dummy on a pole with a painted target.
GameObject* Scarecrow(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    // Uses the soldiers' scale and not the props' one, so the dummy stands at a soldier's size.
    facing->transform().SetLocalScale(vec3(HUMANOID_SCALE));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("Scarecrow", [] {
        const vec4 straw{0.93f, 0.8f, 0.38f, 1.0f};
        const vec4 sack{0.8f, 0.68f, 0.5f, 1.0f};
        const vec4 shirt = Shade(RED, 0.9f);
        Kit k;
        k.Add(Box({0.4f, 0.04f, 0.08f}, WOOD_DARK), {0.0f, 0.02f, 0.0f});
        k.Add(Box({0.08f, 0.04f, 0.4f}, WOOD_DARK), {0.0f, 0.02f, 0.0f});
        k.Add(Cyl(0.035f, 0.9f, WOOD_DARK, 6), {0.0f, 0.45f, 0.0f});
        k.Add(Box({0.74f, 0.04f, 0.04f}, WOOD_DARK), {0.0f, 0.62f, 0.0f});
        // A patched shirt with straw poking out of the hem and cuffs.
        k.Add(Box({0.27f, 0.3f, 0.15f}, shirt), {0.0f, 0.55f, 0.0f});
        k.Add(Box({0.07f, 0.07f, 0.01f}, sack), {0.08f, 0.47f, 0.08f}, {0.0f, 0.0f, 12.0f});
        for (float side : {-1.0f, 1.0f}) {
            k.Add(Box({0.2f, 0.1f, 0.1f}, shirt), {side * 0.22f, 0.62f, 0.0f});
            k.Add(Cone(0.05f, 0.12f, straw, 5), {side * 0.37f, 0.62f, 0.0f}, {0.0f, 0.0f, side * -90.0f});
        }
        k.Add(Cone(0.12f, 0.14f, straw, 6), {0.0f, 0.37f, 0.0f}, {180.0f, 0.0f, 0.0f});
        // The painted target on the chest.
        k.Add(Cyl(0.1f, 0.01f, WHITE, 12), {0.0f, 0.56f, 0.078f}, {90.0f, 0.0f, 0.0f});
        // Each ring is smaller and stands a little further out than the one below: the fronts are
        // at z 0.083, 0.086 and 0.089, with the shirt at 0.075. At equal depth the discs would
        // flicker through each other.
        k.Add(Cyl(0.065f, 0.012f, CLOTH_RED, 12), {0.0f, 0.56f, 0.08f}, {90.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.025f, 0.014f, WHITE, 8), {0.0f, 0.56f, 0.082f}, {90.0f, 0.0f, 0.0f});
        // A sack head with stitched eyes and smile under a straw hat.
        k.Add(Ball(0.12f, sack, 8, 5), {0.0f, 0.82f, 0.0f});
        for (float side : {-1.0f, 1.0f})
            k.Add(Box({0.035f, 0.012f, 0.02f}, WOOD_DARK), {side * 0.045f, 0.85f, 0.11f},
                  {0.0f, 0.0f, 45.0f});
        k.Add(Box({0.09f, 0.012f, 0.02f}, WOOD_DARK), {0.0f, 0.78f, 0.11f});
        k.Add(Cyl(0.21f, 0.02f, straw, 10), {0.0f, 0.91f, 0.0f});
        k.Add(Cyl(0.105f, 0.035f, CLOTH_RED, 8), {0.0f, 0.935f, 0.0f});
        k.Add(Cone(0.1f, 0.15f, straw, 8), {0.0f, 1.0f, 0.0f});
        return k.Build("Scarecrow");
    }));
    return StaticProp(model, body);
}

GameObject* Cell(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model, Cached("Cell", [] {
        Kit k;
        // The top face lies at y 0, the height at which the models stand. The slab underneath is
        // 0.02 wider on every side and shows as a border between neighbouring cells.
        k.Add(Box({0.96f, 0.08f, 0.96f}, vec4(0.93f, 0.88f, 0.76f, 1.0f)), {0.0f, -0.04f, 0.0f});
        k.Add(Box({1.0f, 0.06f, 1.0f}, vec4(0.62f, 0.54f, 0.42f, 1.0f)), {0.0f, -0.09f, 0.0f});
        return k.Build("Cell");
    }));
    return model;
}

GameObject* TutorialMarker(GameObject& parent) {
    // An arrow pointing down at the cell, its tip at the origin; the marker's holder bobs it.
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model,
         Cached("TutorialMarker",
                [] {
                    Kit k;
                    // Turned over, the cone covers y 0 to 0.32 with its point at the bottom, and
                    // the shaft starts at 0.31 so that the two overlap. The yellow is in the mesh
                    // here and the glow material is plain white, the reverse of the other glowing
                    // pieces.
                    k.Add(Cone(0.24f, 0.32f, vec4(1.0f, 0.86f, 0.2f, 1.0f), 4), {0.0f, 0.16f, 0.0f},
                          {180.0f, 0.0f, 0.0f});
                    k.Add(Box({0.14f, 0.34f, 0.14f}, vec4(1.0f, 0.86f, 0.2f, 1.0f)), {0.0f, 0.48f, 0.0f});
                    return k.Build("TutorialMarker");
                }),
         Glow("TutorialMarker", vec4(1.0f)));
    return model;
}

// ---------------------------------------------------------------- projectiles and effects

GameObject* Arrow(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model, Cached("Arrow", [] {
        Kit k;
        k.Add(Box({0.03f, 0.03f, 0.55f}, WOOD), {0.0f, 0.0f, 0.0f});
        // Projectiles point along +z with their middle at the origin; this tip reaches 0.38.
        k.Add(Cone(0.045f, 0.12f, STEEL, 4), {0.0f, 0.0f, 0.32f}, {90.0f, 0.0f, 0.0f});
        k.Add(Box({0.12f, 0.01f, 0.12f}, WHITE), {0.0f, 0.0f, -0.24f});
        k.Add(Box({0.01f, 0.12f, 0.12f}, CLOTH_RED), {0.0f, 0.0f, -0.24f});
        return k.Build("Arrow");
    }));
    return model;
}

GameObject* Bolt(GameObject& parent) {
    // The particle stream comes first: the ballista sets the first child's lifetime.
    GameObject* trail = Node(parent, ModelLibrary::TRAIL);
    auto* ps = trail->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.35f;
    // A single particle at the start and then 30 a second.
    ps->burstCount = 1;
    ps->emissionRate = 30.0f;
    // Speed × lifetime = 1, so a lifetime multiplier of d carries the stream d units.
    ps->startSpeed = 10.0f;
    ps->startLifetime = 0.1f;
    ps->startSize = 0.16f;
    ps->sizeOverLifetimeEnd = 0.6f;
    ps->startColor = vec4(1.0f, 0.85f, 0.45f, 1.0f);
    ps->fadeToEndColor = true;
    ps->endColor = vec4(1.0f, 0.45f, 0.2f, 0.6f);
    ps->shape = engine::ParticleSystem::Shape::Cone;
    ps->coneAngle = 1.5f;
    ps->shapeRadius = 0.02f;
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model, Cached("Bolt", [] {
        Kit k;
        k.Add(Box({0.05f, 0.05f, 0.5f}, WOOD_DARK), {0.0f, 0.0f, 0.0f});
        k.Add(Cone(0.07f, 0.16f, STEEL, 4), {0.0f, 0.0f, 0.32f}, {90.0f, 0.0f, 0.0f});
        k.Add(Box({0.16f, 0.01f, 0.12f}, CLOTH_RED), {0.0f, 0.0f, -0.2f});
        return k.Build("Bolt");
    }));
    // The trail and the model are siblings under the parent, and the trail is what the caller gets
    // back. Code that needs the bolt's mesh has to look for the Model node.
    return trail;
}

GameObject* CannonBall(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    // In the table this model is called Ball; the function has another name because Ball is
    // already the sphere helper.
    Draw(*model, Cached("Ball", [] { return Ball(0.13f, IRON, 10, 6); }));
    Piece(*model, "Glint", Cached("Ball.glint", [] { return Ball(0.03f, WHITE, 5, 3); }),
          {-0.05f, 0.08f, -0.08f}, vec3(0.0f), Glow("Ball.glint", vec4(1.0f)));
    return model;
}

// The white core and halo meshes are shared by both teams under fixed cache keys. Only the
// materials use the key passed in, so a new colour pair needs a new key but no new mesh.
GameObject* LightningBall(GameObject& parent, vec4 core, vec4 halo, const std::string& key) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* body = Node(*model, "Body");
    Piece(*body, "Core", Cached("LightningBall.core", [] { return Ball(0.13f, WHITE, 8, 5); }), vec3(0.0f),
          vec3(0.0f), Glow(key + ".core", core));
    Piece(*body, "Halo", Cached("LightningBall.halo", [] { return Ball(0.24f, WHITE, 8, 5); }), vec3(0.0f),
          vec3(0.0f), Glow(key + ".halo", halo, true));
    auto* ps = model->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->duration = 1.0f;
    ps->burstCount = 4;
    // With a life of 0.35 seconds this rate keeps about 14 particles alive round the ball, and
    // looping lets it last for as long as the ball flies.
    ps->emissionRate = 40.0f;
    ps->startLifetime = 0.35f;
    ps->startSpeed = 0.5f;
    ps->startSize = 0.12f;
    ps->sizeOverLifetimeEnd = 0.2f;
    ps->startColor = core;
    ps->fadeToEndColor = true;
    // Sparks take on the halo's colour as they fade to nothing.
    ps->endColor = vec4(glm::vec3(halo), 0.0f);
    ps->shapeRadius = 0.15f;
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Spin;
    motion->body = &body->transform();
    return model;
}

GameObject* LightningStrike(GameObject& parent, vec4 color, const std::string& key) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* body = Node(*model, "Body");
    Piece(*body, "Bolt",
          Cached("LightningStrike",
                 [] {
                     Kit k;
                     // A zigzag from the sky to the ground.
                     const vec3 points[] = {{0.0f, 2.6f, 0.0f},
                                            {0.18f, 1.9f, 0.05f},
                                            {-0.12f, 1.3f, -0.04f},
                                            {0.14f, 0.7f, 0.03f},
                                            {0.0f, 0.0f, 0.0f}};
                     // Five points make four segments, hence the limit of 4 with a look at the
                     // next point.
                     for (int i = 0; i < 4; ++i) {
                         vec3 a = points[i], b = points[i + 1];
                         vec3 mid = (a + b) * 0.5f;
                         float len = glm::length(b - a);
                         // Turns an upright box to lie along the segment. From (0, 2.6) to (0.18,
                         // 1.9) this is atan2(0.18, 0.7), about 14.4 degrees, which leans the top
                         // to the left. The small differences in z count towards the length but
                         // not the tilt.
                         float tilt = glm::degrees(std::atan2(b.x - a.x, a.y - b.y));
                         // The extra 0.04 lets neighbouring segments overlap at the corners of the
                         // zigzag.
                         k.Add(Box({0.07f, len + 0.04f, 0.07f}, WHITE), mid, {0.0f, 0.0f, tilt});
                     }
                     return k.Build("LightningStrike");
                 }),
          vec3(0.0f), vec3(0.0f), Glow(key, color));
    Piece(*body, "Splash",
          Cached("LightningStrike.splash", [] { return MeshFactory::Ring(0.38f, 0.05f, 16, 4); }),
          {0.0f, 0.03f, 0.0f}, vec3(0.0f), Glow(key + ".splash", vec4(glm::vec3(color), 0.7f), true));
    auto* ps = model->AddComponent<engine::ParticleSystem>();
    // One burst of 18 sparks at the foot of the bolt, in the caster's colour, fading through white
    // to nothing.
    ps->burstCount = 18;
    ps->duration = 0.1f;
    ps->startLifetime = 0.4f;
    ps->startSpeed = 2.2f;
    ps->startSpeedRandomness = 0.5f;
    ps->startSize = 0.1f;
    ps->startColor = color;
    ps->fadeToEndColor = true;
    ps->endColor = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps->gravity = 3.0f;
    ps->shapeRadius = 0.2f;
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Spin;
    return model;
}

GameObject* Beam(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    auto* line = model->AddComponent<engine::LineDrawer>();
    // The count comes before the positions it makes room for. The two points give a line one unit
    // long on +z, the direction the arrow and bolt models also point in.
    line->SetPositionCount(2);
    line->SetPosition(0, vec3(0.0f));
    line->SetPosition(1, vec3(0.0f, 0.0f, 1.0f));
    line->startWidth = 0.09f;
    line->endWidth = 0.05f;
    line->startColor = vec4(1.0f, 0.55f, 0.3f, 1.0f);
    line->endColor = vec4(1.0f, 0.2f, 0.15f, 0.9f);
    return model;
}

GameObject* ShotFlash(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Piece(*model, "Flash", Cached("ShotFlash", [] { return Ball(0.12f, WHITE, 8, 4); }), vec3(0.0f),
          vec3(0.0f), Glow("ShotFlash", vec4(1.0f, 0.8f, 0.4f, 0.8f), true));
    auto* ps = model->AddComponent<engine::ParticleSystem>();
    // A short burst that is over after about 0.3 seconds. Unlike the death puff, this builder does
    // not ask the system to destroy its object when done.
    ps->burstCount = 10;
    ps->duration = 0.05f;
    ps->startLifetime = 0.25f;
    ps->startSpeed = 1.6f;
    ps->startSize = 0.08f;
    ps->startColor = vec4(1.0f, 0.9f, 0.5f, 1.0f);
    ps->fadeToEndColor = true;
    ps->endColor = vec4(1.0f, 0.4f, 0.1f, 0.0f);
    return model;
}

GameObject* DeathPuff(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    auto* ps = model->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 16;
    ps->duration = 0.1f;
    // With the emission of 0.1 seconds the effect lasts about 0.8 seconds before it is removed.
    ps->startLifetime = 0.7f;
    ps->startSpeed = 1.4f;
    ps->startSpeedRandomness = 0.6f;
    ps->startSize = 0.3f;
    ps->sizeOverLifetimeEnd = 1.8f;
    ps->startColor = vec4(1.0f, 1.0f, 1.0f, 0.9f);
    ps->fadeToEndColor = true;
    ps->endColor = vec4(0.75f, 0.72f, 0.68f, 0.0f);
    ps->gravity = -0.8f;
    ps->shapeRadius = 0.2f;
    // The effect ends and removes itself: nobody else will.
    ps->destroyWhenDone = true;
    return model;
}

GameObject* Smoke(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    auto* ps = SmokeSystem(*model);
    // Overrides the cannon's settings: this smoke plays as soon as it exists and then removes
    // itself. The muzzle smoke must not do so, because the same node is used for every shot.
    // Setting the flag here is early enough, since lifecycle calls wait for the end of the build.
    ps->playOnAwake = true;
    ps->destroyWhenDone = true;
    return model;
}

// ---------------------------------------------------------------- scenery

MeshPtr TreeMesh(int kind) {
    // The kind is part of the key, so each has a mesh of its own. Kind 0 is the round tree and any
    // other value the pine; only 0 and 1 are used here.
    return Cached("Tree" + std::to_string(kind), [kind] {
        Kit k;
        k.Add(Cyl(0.1f, 0.5f, WOOD_DARK, 6), {0.0f, 0.25f, 0.0f});
        if (kind == 0) {
            k.Add(Ball(0.5f, LEAF, 7, 4), {0.0f, 0.85f, 0.0f});
            k.Add(Ball(0.34f, LEAF_DARK, 6, 4), {0.25f, 0.7f, 0.15f});
        } else {
            // Three cones that overlap: the first covers 0.4 to 1.0, the next starts at 0.775 and
            // the last at 1.155, so no trunk shows between them.
            k.Add(Cone(0.5f, 0.6f, LEAF_DARK, 7), {0.0f, 0.7f, 0.0f});
            k.Add(Cone(0.4f, 0.55f, LEAF, 7), {0.0f, 1.05f, 0.0f});
            k.Add(Cone(0.28f, 0.45f, LEAF_DARK, 7), {0.0f, 1.38f, 0.0f});
        }
        return k.Build("Tree");
    });
}

MeshPtr RockMesh() {
    return Cached("Rock", [] {
        Kit k;
        // Squashed to a half height of 0.245 around y 0.12, the stone reaches 0.125 below the
        // ground and looks embedded even when it is scaled or turned.
        k.Add(Ball(0.35f, STONE, 6, 3), {0.0f, 0.12f, 0.0f}, {0.0f, 20.0f, 0.0f}, {1.2f, 0.7f, 1.0f});
        k.Add(Ball(0.2f, STONE_DARK, 5, 3), {0.3f, 0.06f, 0.15f}, {0.0f, 50.0f, 0.0f}, {1.0f, 0.8f, 1.1f});
        return k.Build("Rock");
    });
}

MeshPtr BushMesh() {
    return Cached("Bush", [] {
        Kit k;
        k.Add(Ball(0.25f, LEAF, 6, 4), {0.0f, 0.15f, 0.0f});
        k.Add(Ball(0.18f, LEAF_DARK, 6, 4), {0.22f, 0.1f, 0.05f});
        k.Add(Ball(0.16f, LEAF, 6, 4), {-0.2f, 0.09f, -0.05f});
        return k.Build("Bush");
    });
}

MeshPtr TentMesh() {
    return Cached("Tent", [] {
        Kit k;
        k.Add(Cone(0.75f, 1.0f, WHITE, 4), {0.0f, 0.5f, 0.0f}, {0.0f, 45.0f, 0.0f});
        // Slightly wider than the canvas but much flatter, this cone lies outside it only near the
        // ground, so it shows as a thin red hem.
        k.Add(Cone(0.77f, 0.35f, CLOTH_RED, 4), {0.0f, 0.18f, 0.0f}, {0.0f, 45.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        k.Add(Cyl(0.025f, 0.4f, WOOD_DARK, 5), {0.0f, 1.15f, 0.0f});
        k.Add(Box({0.2f, 0.12f, 0.01f}, CLOTH_RED), {0.1f, 1.28f, 0.0f});
        return k.Build("Tent");
    });
}

MeshPtr FenceMesh() {
    return Cached("Fence", [] {
        Kit k;
        for (float x : {-0.5f, 0.0f, 0.5f}) k.Add(Box({0.07f, 0.42f, 0.07f}, WOOD_DARK), {x, 0.21f, 0.0f});
        // The rails are 1.1 long and pass the outer posts, so a panel runs along x and has to be
        // turned by 90 degrees to follow the lane.
        k.Add(Box({1.1f, 0.06f, 0.04f}, WOOD), {0.0f, 0.3f, 0.0f});
        k.Add(Box({1.1f, 0.06f, 0.04f}, WOOD), {0.0f, 0.14f, 0.0f});
        return k.Build("Fence");
    });
}

MeshPtr BannerMesh() {
    return Cached("Banner", [] {
        Kit k;
        k.Add(Cyl(0.03f, 1.4f, WOOD_DARK, 6), {0.0f, 0.7f, 0.0f});
        k.Add(Ball(0.05f, GOLD, 6, 3), {0.0f, 1.42f, 0.0f});
        // The cloth runs from x 0.02 to 0.36, on one side of the pole only, with its inner edge
        // inside the pole.
        k.Add(Box({0.34f, 0.5f, 0.02f}, CLOTH_RED), {0.19f, 1.1f, 0.0f});
        k.Add(Box({0.34f, 0.05f, 0.025f}, GOLD), {0.19f, 1.32f, 0.0f});
        return k.Build("Banner");
    });
}

MeshPtr GroundMesh() {
    return Cached("Ground", [] { return MeshFactory::Plane(10.0f, 10.0f, GRASS); });
}

// Scenery gets a mesh and nothing else: no motion component and no animator, unlike the props that
// go through StaticProp.
GameObject* Static(GameObject& parent, MeshPtr mesh) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model, std::move(mesh));
    return model;
}

// ---------------------------------------------------------------- world map

GameObject* CarModel(GameObject& parent, bool police) {
    // Faces +z, wheels on the ground at y = 0.
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* body = Node(*model, "Body");
    // Separate keys are needed because the paint, trim and extra boxes are baked into the mesh.
    const std::string key = police ? "PoliceCar" : "Car";
    Draw(*body, Cached(key, [police] {
        Kit k;
        vec4 paint = police ? WHITE : BLUE;
        vec4 trim = police ? IRON : Shade(BLUE, 0.7f);
        k.Add(Box({0.9f, 0.32f, 1.7f}, paint), {0.0f, 0.34f, 0.0f});
        k.Add(Box({0.8f, 0.3f, 0.85f}, paint), {0.0f, 0.64f, -0.12f});
        // The glass is a little wider than the cabin, 0.82 against 0.8, but shorter, so it shows
        // as windows on the sides and not at the front or back.
        k.Add(Box({0.82f, 0.22f, 0.6f}, vec4(0.55f, 0.8f, 0.95f, 1.0f)), {0.0f, 0.66f, -0.12f});
        k.Add(Box({0.92f, 0.08f, 1.72f}, trim), {0.0f, 0.2f, 0.0f});
        if (police) {
            k.Add(Box({0.92f, 0.14f, 0.7f}, IRON), {0.0f, 0.38f, 0.0f});
            k.Add(Box({0.5f, 0.06f, 0.2f}, IRON), {0.0f, 0.81f, -0.12f});
        } else {
            k.Add(Box({0.12f, 0.33f, 1.72f}, WHITE), {0.0f, 0.345f, 0.0f});
        }
        for (float x : {-0.46f, 0.46f})
            for (float z : {-0.55f, 0.55f}) {
                k.Add(Cyl(0.17f, 0.14f, IRON, 10), {x, 0.17f, z}, {0.0f, 0.0f, 90.0f});
                k.Add(Cyl(0.08f, 0.15f, STEEL, 8), {x, 0.17f, z}, {0.0f, 0.0f, 90.0f});
            }
        // Pale lamps on the +z end and red ones on the -z end mark front and back. They reach z
        // 0.88, just past the trim at 0.86.
        k.Add(Box({0.2f, 0.08f, 0.04f}, vec4(1.0f, 0.95f, 0.7f, 1.0f)), {-0.28f, 0.38f, 0.86f});
        k.Add(Box({0.2f, 0.08f, 0.04f}, vec4(1.0f, 0.95f, 0.7f, 1.0f)), {0.28f, 0.38f, 0.86f});
        k.Add(Box({0.2f, 0.08f, 0.04f}, CLOTH_RED), {-0.3f, 0.38f, -0.86f});
        k.Add(Box({0.2f, 0.08f, 0.04f}, CLOTH_RED), {0.3f, 0.38f, -0.86f});
        return k.Build(police ? "PoliceCar" : "Car");
    }));
    if (police) {
        // The two lamps are objects of their own because each needs its own glow; they share one
        // white mesh and can be found by name.
        Piece(*body, "LightRed",
              Cached("PoliceCar.light",
                     [] {
                         return Box({0.22f, 0.1f, 0.16f}, WHITE);
                     }),
              {-0.13f, 0.88f, -0.12f}, vec3(0.0f), Glow("PoliceCar.red", vec4(1.0f, 0.2f, 0.2f, 1.0f)));
        Piece(*body, "LightBlue",
              Cached("PoliceCar.light",
                     [] {
                         return Box({0.22f, 0.1f, 0.16f}, WHITE);
                     }),
              {0.13f, 0.88f, -0.12f}, vec3(0.0f), Glow("PoliceCar.blue", vec4(0.25f, 0.5f, 1.0f, 1.0f)));
    }
    return model;
}

GameObject* MissionMarker(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Piece(*model, "Ring", Cached("MissionMarker.ring", [] { return MeshFactory::Ring(1.1f, 0.09f, 28, 4); }),
          {0.0f, 0.05f, 0.0f}, vec3(0.0f), Glow("MissionMarker.ring", vec4(1.0f, 0.82f, 0.2f, 1.0f)));
    // Transparent and lower than the ring, so the ground shows through inside the circle.
    Piece(*model, "Pad", Cached("MissionMarker.pad", [] { return Cyl(1.05f, 0.02f, WHITE, 28); }),
          {0.0f, 0.02f, 0.0f}, vec3(0.0f), Glow("MissionMarker.pad", vec4(1.0f, 0.85f, 0.3f, 0.3f), true));
    GameObject* body = Node(*model, "Body", {0.0f, 1.6f, 0.0f});
    Draw(*body, Cached("MissionMarker.swords", [] {
        Kit k;
        for (float side : {-1.0f, 1.0f}) {
            k.Add(Box({0.1f, 0.9f, 0.04f}, STEEL), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, side * 35.0f});
            // Guard and grip are placed along the tilted blade, about 0.31 and 0.5 from its middle
            // towards the lower end. A change of the 35 degrees means working out these offsets
            // again.
            k.Add(Box({0.36f, 0.07f, 0.06f}, GOLD), {side * 0.17f, -0.26f, 0.0f}, {0.0f, 0.0f, side * 35.0f});
            k.Add(Box({0.07f, 0.22f, 0.06f}, WOOD_DARK), {side * 0.26f, -0.41f, 0.0f},
                  {0.0f, 0.0f, side * 35.0f});
        }
        return k.Build("MissionMarker.swords");
    }));
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Hover;
    // Only the swords are handed to the hovering motion; ring and pad hang on the model and stay
    // on the ground.
    motion->body = &body->transform();
    return model;
}

GameObject* DirectionArrow(GameObject& parent) {
    // A flat chevron lying on the ground, pointing along +z.
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model,
         Cached("DirectionArrow",
                [] {
                    Kit k;
                    // The squash to 0.15 applies to the cone's own z before the turn lays it down,
                    // so it ends up as the vertical thickness. The point reaches z 0.65.
                    k.Add(Cone(0.5f, 0.6f, WHITE, 3), {0.0f, 0.05f, 0.35f}, {90.0f, 0.0f, 0.0f},
                          {1.0f, 1.0f, 0.15f});
                    k.Add(Box({0.34f, 0.06f, 0.6f}, WHITE), {0.0f, 0.05f, -0.2f});
                    return k.Build("DirectionArrow");
                }),
         Glow("DirectionArrow", vec4(1.0f, 0.85f, 0.2f, 1.0f)));
    return model;
}

MeshPtr HouseMesh(int kind) {
    return Cached("House" + std::to_string(kind), [kind] {
        Kit k;
        vec4 wall = kind % 2 ? vec4(0.95f, 0.9f, 0.8f, 1.0f) : vec4(0.9f, 0.8f, 0.65f, 1.0f);
        vec4 roof = kind % 2 ? CLOTH_RED : Shade(BLUE, 0.8f);
        k.Add(Box({1.6f, 1.1f, 1.4f}, wall), {0.0f, 0.55f, 0.0f});
        // Two wedges back to back form the gable roof, one turned by half a circle. Each is 0.78
        // deep and set 0.37 from the middle, so they overlap by 0.04 at the ridge and stand out
        // 0.06 beyond the walls at the eaves.
        k.Add(MeshFactory::Wedge({1.7f, 0.6f, 0.78f}, roof), {0.0f, 1.4f, 0.37f}, {0.0f, 180.0f, 0.0f});
        k.Add(MeshFactory::Wedge({1.7f, 0.6f, 0.78f}, roof), {0.0f, 1.4f, -0.37f});
        k.Add(Box({0.32f, 0.55f, 0.04f}, WOOD_DARK), {0.0f, 0.28f, 0.71f});
        for (float x : {-0.5f, 0.5f})
            k.Add(Box({0.3f, 0.28f, 0.04f}, vec4(0.55f, 0.8f, 0.95f, 1.0f)), {x, 0.7f, 0.71f});
        k.Add(Box({0.22f, 0.5f, 0.22f}, STONE_DARK), {0.5f, 1.55f, -0.2f});
        return k.Build("House");
    });
}

MeshPtr RoadMesh() {
    return Cached("Road", [] {
        Kit k;
        k.Add(MeshFactory::Plane(3.0f, 4.0f, vec4(0.36f, 0.37f, 0.4f, 1.0f)), {0.0f, 0.01f, 0.0f});
        // Dashes cover -1.75 to -0.75 and 0.25 to 1.25, so road pieces laid end to end every 4
        // units continue the pattern of one unit painted and one bare. The markings lie 0.005
        // above the asphalt so that they do not flicker into it.
        for (float z : {-1.25f, 0.75f}) k.Add(MeshFactory::Plane(0.14f, 1.0f, WHITE), {0.0f, 0.015f, z});
        for (float x : {-1.45f, 1.45f}) k.Add(MeshFactory::Plane(0.1f, 4.0f, WHITE), {x, 0.015f, 0.0f});
        return k.Build("Road");
    });
}

using Builder = std::function<GameObject*(GameObject&)>;

const std::map<std::string, Builder>& Builders() {
    // Made on the first call and kept for the rest of the run. These names are the ones Attach,
    // Has and Names work with; a new model needs its entry here. Variants of one shape, such as
    // the two teams' archers, are small lambdas that bind the colours and the cache key.
    static const std::map<std::string, Builder> builders = {
        {"Warrior", Warrior},
        {"Archer",
         [](GameObject& p) { return BuildHumanoid(p, ArcherLook("Archer", BLUE, BLUE_DARK, false)); }},
        {"Knight", Knight},
        {"Mage",
         [](GameObject& p) {
             return BuildHumanoid(
                 p, MageLook("Mage", BLUE, Shade(BLUE, 0.55f), vec4(0.5f, 0.95f, 1.0f, 1.0f), false));
         }},
        {"EnemyArcher",
         [](GameObject& p) { return BuildHumanoid(p, ArcherLook("EnemyArcher", RED, RED_DARK, true)); }},
        {"EnemyMage",
         [](GameObject& p) {
             return BuildHumanoid(
                 p, MageLook("EnemyMage", vec4(0.55f, 0.16f, 0.3f, 1.0f), vec4(0.25f, 0.08f, 0.16f, 1.0f),
                             vec4(1.0f, 0.35f, 0.85f, 1.0f), true));
         }},
        {"Ballista", Ballista},
        {"BallistaHeavy", BallistaHeavy},
        {"Goblin", Goblin},
        {"Brute", Brute},
        {"Scarecrow", Scarecrow},
        {"Rampart", Rampart},
        {"ChestBig", ChestBig},
        {"EnemyArcherVeteran", [](GameObject& p) { return BuildHumanoid(p, VeteranArcherLook()); }},
        {"EnemyArchmage",
         [](GameObject& p) {
             return BuildHumanoid(
                 p, MageLook("EnemyArchmage", vec4(0.62f, 0.1f, 0.24f, 1.0f), vec4(0.3f, 0.05f, 0.13f, 1.0f),
                             vec4(1.0f, 0.3f, 0.75f, 1.0f), true, true));
         }},
        {"Cannon", Cannon},
        {"Wall", Wall},
        {"Chest", Chest},
        {"Cell", Cell},
        {"TutorialMarker", TutorialMarker},
        {"Arrow", Arrow},
        {"Bolt", Bolt},
        {"Ball", CannonBall},
        {"LightningBall",
         [](GameObject& p) {
             return LightningBall(p, vec4(0.75f, 1.0f, 1.0f, 1.0f), vec4(0.3f, 0.75f, 1.0f, 0.45f),
                                  "LightningBall");
         }},
        {"EnemyLightningBall",
         [](GameObject& p) {
             return LightningBall(p, vec4(1.0f, 0.75f, 0.95f, 1.0f), vec4(0.95f, 0.25f, 0.7f, 0.45f),
                                  "EnemyLightningBall");
         }},
        {"LightningStrike",
         [](GameObject& p) { return LightningStrike(p, vec4(0.6f, 0.95f, 1.0f, 1.0f), "LightningStrike"); }},
        {"EnemyLightningStrike",
         [](GameObject& p) {
             return LightningStrike(p, vec4(1.0f, 0.5f, 0.9f, 1.0f), "EnemyLightningStrike");
         }},
        {"Beam", Beam},
        {"ShotFlash", ShotFlash},
        {"DeathPuff", DeathPuff},
        {"Smoke", Smoke},
        {"Tree", [](GameObject& p) { return Static(p, TreeMesh(0)); }},
        {"PineTree", [](GameObject& p) { return Static(p, TreeMesh(1)); }},
        {"Rock", [](GameObject& p) { return Static(p, RockMesh()); }},
        {"Bush", [](GameObject& p) { return Static(p, BushMesh()); }},
        {"Tent", [](GameObject& p) { return Static(p, TentMesh()); }},
        {"Fence", [](GameObject& p) { return Static(p, FenceMesh()); }},
        {"Banner", [](GameObject& p) { return Static(p, BannerMesh()); }},
        {"Ground", [](GameObject& p) { return Static(p, GroundMesh()); }},
        {"Car", [](GameObject& p) { return CarModel(p, false); }},
        {"PoliceCar", [](GameObject& p) { return CarModel(p, true); }},
        {"MissionMarker", MissionMarker},
        {"DirectionArrow", DirectionArrow},
        {"House", [](GameObject& p) { return Static(p, HouseMesh(0)); }},
        {"HouseRed", [](GameObject& p) { return Static(p, HouseMesh(1)); }},
        {"Road", [](GameObject& p) { return Static(p, RoadMesh()); }},
    };
    return builders;
}

// A small deterministic generator: the same variant always looks the same.
struct Lcg {
    // The whole generator is this number. Equal seeds give equal sequences, so adding, dropping or
    // reordering a draw changes everything drawn after it.
    uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps at 32 bits, which is what this recurrence counts on.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including
        // 1.
        return float(state >> 8) / float(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace

// Every caller gets the same object, so changing it would recolour all the models drawn with it.
// It is white because the colours are in the meshes.
engine::MaterialPtr ModelLibrary::SharedMaterial() {
    static engine::MaterialPtr material = engine::MakeMaterial("Model", vec4(1.0f));
    return material;
}

engine::MaterialPtr ModelLibrary::FlashMaterial() {
    // Created once by the lambda and shared like the model material. Its strong emission makes a
    // mesh drawn with it look almost uniformly white.
    static engine::MaterialPtr material = [] {
        auto m = engine::MakeMaterial("Flash", vec4(1.0f, 1.0f, 1.0f, 1.0f));
        m->emission = vec4(0.85f, 0.85f, 0.85f, 0.0f);
        return m;
    }();
    return material;
}

bool ModelLibrary::Has(const std::string& name) {
    return Builders().count(name) > 0;
}

const std::vector<std::string>& ModelLibrary::Names() {
    // Collected once from the table. The map keeps its keys sorted, so the names come out in
    // alphabetical order, not in the order written above.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, builder] : Builders()) out.push_back(name);
        return out;
    }();
    return names;
}

GameObject* ModelLibrary::Attach(const std::string& name, GameObject& parent) {
    // An unknown name leaves the parent untouched and gives null, so callers with names from data
    // have to check the result.
    auto it = Builders().find(name);
    if (it == Builders().end()) return nullptr;
    // Parts and their wiring first, lifecycle calls after (the motion reads its rest pose in Start).
    engine::World::BuildScope scope(parent.world());
    // The builder finishes before the scope is closed, so components find all their pointers set
    // when their lifecycle calls begin. A second Attach adds another model beside the first;
    // nothing already there is removed.
    return it->second(parent);
}

// Goes depth first and includes the root itself, returning the first exact match. With several
// nodes of one name, such as Body in two attached models, the answer depends on where the search
// starts. Null means that no node has the name.
engine::Transform* ModelLibrary::FindPart(GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root.transform();
    for (engine::Transform* child : root.transform().Children())
        if (engine::Transform* found = FindPart(child->gameObject(), name)) return found;
    return nullptr;
}

GameObject* ModelLibrary::AttachEnvironment(GameObject& parent, int fieldWidth, float length, int variant) {
    engine::World::BuildScope scope(parent.world());
    GameObject* model = Node(parent, MODEL);
    // The dirt is wider than the field by 0.6 on each side: five cells give a lane of 6.2.
    const float lane = float(fieldWidth) + 1.2f;
    const float span = std::max(length, 1.0f);
    // Everything the mesh depends on goes into the key: width 5, length 24.5 and variant 2 give
    // Environment.5.2450.2. The length counts in hundredths, so lengths that agree to that
    // precision share one mesh.
    std::string key = "Environment." + std::to_string(fieldWidth) + "." + std::to_string(int(span * 100.0f)) +
                      "." + std::to_string(variant);
    Draw(*model, Cached(key, [&] {
        Kit k;
        const float width = 30.0f;
        // Grass, dirt and the darker edge strips lie at -0.12, -0.11 and -0.105, each above the
        // last so that they do not flicker, and all below the cells' top at 0.
        k.Add(MeshFactory::Plane(width, span, GRASS), {0.0f, -0.12f, 0.0f});
        k.Add(MeshFactory::Plane(lane, span, DIRT), {0.0f, -0.11f, 0.0f});
        for (float side : {-1.0f, 1.0f})
            k.Add(MeshFactory::Plane(0.25f, span, GRASS_DARK), {side * (lane * 0.5f + 0.12f), -0.105f, 0.0f});
        // The seed depends on variant and width but not on the length. Width 5 and variant 2 give
        // 15838 + 655 + 17 = 16510. The scattered props draw from it first and the fences
        // afterwards, so a change in the number of props also moves the fences.
        Lcg rng{uint32_t(variant * 7919 + fieldWidth * 131 + 17)};
        // About 2.2 props for each unit of length, rounded down: a span of 24.5 gives 53.
        const int count = int(span * 2.2f);
        for (int i = 0; i < count; ++i) {
            // Sides alternate, so both get the same number of props, or differ by one.
            float side = (i % 2) ? 1.0f : -1.0f;
            // Keeps props at least 0.6 away from the lane's edge; for a lane of 6.2 they land
            // between 3.7 and 9.1 from the middle, well inside the grass.
            float x = side * rng.Range(lane * 0.5f + 0.6f, lane * 0.5f + 6.0f);
            float z = rng.Range(-span * 0.5f, span * 0.5f);
            float turn = rng.Range(0.0f, 360.0f);
            float s = rng.Range(0.8f, 1.3f);
            // One number chooses the prop by rising thresholds: 35% the variant's main tree, 20%
            // the other tree, 17% rocks, 16% bushes and 6% each for tents and banners. Even
            // variants favour round trees, odd ones pines.
            float pick = rng.Next();
            MeshPtr m;
            if (pick < 0.35f)
                m = TreeMesh(variant % 2 == 0 ? 0 : 1);
            else if (pick < 0.55f)
                m = TreeMesh(variant % 2 == 0 ? 1 : 0);
            else if (pick < 0.72f)
                m = RockMesh();
            else if (pick < 0.88f)
                m = BushMesh();
            else if (pick < 0.94f)
                m = TentMesh();
            else
                m = BannerMesh();
            // Adds a shared mesh under a new matrix, so a prop costs only an entry here until the
            // kit is built. The scale of 0.8 to 1.3 is the same on all axes and keeps its
            // proportions.
            k.Add(m, {x, -0.11f, z}, {0.0f, turn, 0.0f}, vec3(s));
        }
        // Fences line the lane in places.
        for (float z = -span * 0.5f + 1.0f; z < span * 0.5f; z += 3.3f)
            for (float side : {-1.0f, 1.0f})
                if (rng.Next() < 0.5f)
                    k.Add(FenceMesh(), {side * (lane * 0.5f + 0.45f), -0.11f, z}, {0.0f, 90.0f, 0.0f});
        // Ground, props and fences become a single mesh on one object, so nothing in the scenery
        // can be moved or hidden on its own.
        return k.Build(key);
    }));
    return model;
}
