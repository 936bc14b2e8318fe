/*
 * Supplies the scenery, both as single models and as the complete surroundings of a battle lane.
 * AddScenery registers the single pieces, each a shared mesh wrapped in a new object when its
 * builder runs. AttachEnvironment lays out the ground and then scatters the same meshes beside the
 * lane, merged into one mesh per field size and variant. Scatter drives that layout from a seed,
 * so the result depends on its inputs alone and on the order in which numbers are drawn.
 */
#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "look/LookKit.h"
#include "look/ModelLibrary.h"

// The battlefield's surroundings: trees, rocks, tents, fences, banners and grass.
namespace look {

namespace {

// Kind 0 gives a round leafy tree and any other value a conifer. The kind is part of the cached
// name, because the two shapes would otherwise be taken for one another.
MeshPtr TreeMesh(int kind) {
    return Cached("Tree" + std::to_string(kind), [kind] {
        Kit k;
        k.Add(Cyl(0.1f, 0.5f, WOOD_DARK, 6), {0.0f, 0.25f, 0.0f});
        if (kind == 0) {
            k.Add(Ball(0.5f, LEAF, 7, 4), {0.0f, 0.85f, 0.0f});
            k.Add(Ball(0.34f, LEAF_DARK, 6, 4), {0.25f, 0.7f, 0.15f});
        } else {
            // The three tiers overlap, spanning 0.4 to 1.0, 0.775 to 1.325 and 1.155 to 1.605, so
            // the trunk does not show between them.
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
        // The stones reach below height 0, this one to 0.12 - 0.35 * 0.7 = -0.125, so they look
        // sunk into the ground rather than set on it.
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
        k.Add(Cone(0.77f, 0.35f, CLOTH_RED, 4), {0.0f, 0.18f, 0.0f}, {0.0f, 45.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        k.Add(Cyl(0.025f, 0.4f, WOOD_DARK, 5), {0.0f, 1.15f, 0.0f});
        k.Add(Box({0.2f, 0.12f, 0.01f}, CLOTH_RED), {0.1f, 1.28f, 0.0f});
        return k.Build("Tent");
    });
}

// The fence runs along x; AttachEnvironment turns it a quarter round to follow the lane.
MeshPtr FenceMesh() {
    return Cached("Fence", [] {
        Kit k;
        for (float x : {-0.5f, 0.0f, 0.5f}) k.Add(Box({0.07f, 0.42f, 0.07f}, WOOD_DARK), {x, 0.21f, 0.0f});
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
        k.Add(Box({0.34f, 0.5f, 0.02f}, CLOTH_RED), {0.19f, 1.1f, 0.0f});
        k.Add(Box({0.34f, 0.05f, 0.025f}, GOLD), {0.19f, 1.32f, 0.0f});
        return k.Build("Banner");
    });
}

MeshPtr GroundMesh() {
    return Cached("Ground", [] { return MeshFactory::Plane(10.0f, 10.0f, GRASS); });
}

// Relies on Static putting the MeshRenderer on the object it returns, as the pointer is used
// without a test. Flat ground has nothing below it to shade, so it is left out of the shadow
// casters.
GameObject* StaticGround(GameObject& parent, MeshPtr mesh) {
    GameObject* model = Static(parent, std::move(mesh));
    model->GetComponent<engine::MeshRenderer>()->castsShadows = false;
    return model;
}

// The same variant always looks the same: a fixed linear congruential engine
// (modulus 2^32), its top 24 bits read as a fraction.
struct Scatter {
    // A modulus of 0 means the full range of the 32-bit type. The standard fixes this engine's
    // output but not that of its distributions, which is why the fractions are made by hand.
    std::linear_congruential_engine<uint32_t, 1664525u, 1013904223u, 0u> engine;
    explicit Scatter(uint32_t seed) : engine(seed) {}
    // The low bits of such an engine repeat after short cycles, so they are dropped. The 24 bits
    // kept fit a float exactly, so the result is at least 0 and stays below 1.
    float Next() { return float(engine() >> 8) / float(1u << 24); }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace

// The meshes are asked for inside the lambdas, so registering the names builds nothing yet.
void AddScenery(ModelBuilders& builders) {
    builders.insert({"tree", [](GameObject& p) { return Static(p, TreeMesh(0)); }});
    builders.insert({"pine_tree", [](GameObject& p) { return Static(p, TreeMesh(1)); }});
    builders.insert({"rock", [](GameObject& p) { return Static(p, RockMesh()); }});
    builders.insert({"bush", [](GameObject& p) { return Static(p, BushMesh()); }});
    builders.insert({"tent", [](GameObject& p) { return Static(p, TentMesh()); }});
    builders.insert({"fence", [](GameObject& p) { return Static(p, FenceMesh()); }});
    builders.insert({"banner", [](GameObject& p) { return Static(p, BannerMesh()); }});
    builders.insert({"ground", [](GameObject& p) { return StaticGround(p, GroundMesh()); }});
}

// The lane is the field plus 0.6 on either side, and a zero or negative length is treated as 1.
// With width 5 and length 12.5 the lane is 6.2 wide and the key for variant 2 is
// "Environment.5.1250.2". Lengths are cut to hundredths there, so two that differ by less can
// share a mesh.
GameObject* AttachEnvironment(GameObject& parent, int fieldWidth, float length, int variant) {
    engine::World::BuildScope scope(parent.world());
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    const float lane = float(fieldWidth) + 1.2f;
    const float span = std::max(length, 1.0f);
    const std::string size = std::to_string(fieldWidth) + "." + std::to_string(int(span * 100.0f));
    const std::string key = "Environment." + size + "." + std::to_string(variant);
    // The ground is an object of its own: it takes the sun's shadows but casts
    // none. The grass lies beside the lane, not under it, so that the lane's
    // pixels are shaded once; it reaches a little under the dirt to leave no seam.
    GameObject* ground = Node(*model, "Ground");
    // The variant is left out of this name because the ground does not depend on it. The lambda
    // refers to locals, so it has to run before this function returns.
    Draw(*ground, Cached("Environment.Ground." + size, [&] {
        Kit k;
        const float width = 30.0f, under = 0.3f;
        // For a lane of 6.2 this gives 15 - 3.1 + 0.3 = 12.2, so each grass strip runs from 2.8 to
        // 15 and passes 0.3 under the dirt. Grass at -0.12, dirt at -0.11 and the dark border at
        // -0.105 keep the overlaps apart in height.
        const float grass = width * 0.5f - lane * 0.5f + under;
        for (float side : {-1.0f, 1.0f}) {
            k.Add(MeshFactory::Plane(grass, span, GRASS),
                  {side * (width * 0.5f - grass * 0.5f), -0.12f, 0.0f});
            k.Add(MeshFactory::Plane(0.25f, span, GRASS_DARK), {side * (lane * 0.5f + 0.12f), -0.105f, 0.0f});
        }
        k.Add(MeshFactory::Plane(lane, span, DIRT), {0.0f, -0.11f, 0.0f});
        return k.Build("Ground");
    }))->castsShadows = false;
    // This builder calls TreeMesh and the others, so Cached is entered again while it is still at
    // work on this key.
    Draw(*model, Cached(key, [&] {
        Kit k;
        Scatter rng{uint32_t(variant * 7919 + fieldWidth * 131 + 17)};
        const int count = int(span * 2.2f);
        for (int i = 0; i < count; ++i) {
            float side = (i % 2) ? 1.0f : -1.0f;
            // Each value is drawn in its own statement to fix the order; one more draw anywhere
            // would change everything placed after it. For a lane of 6.2, x lies between 3.7 and
            // 9.1 from the middle, leaving room for the fences at 3.55.
            float x = side * rng.Range(lane * 0.5f + 0.6f, lane * 0.5f + 6.0f);
            float z = rng.Range(-span * 0.5f, span * 0.5f);
            float turn = rng.Range(0.0f, 360.0f);
            float s = rng.Range(0.8f, 1.3f);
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
            k.Add(m, {x, -0.11f, z}, {0.0f, turn, 0.0f}, vec3(s));
        }
        // Fences line the lane in places.
        for (float z = -span * 0.5f + 1.0f; z < span * 0.5f; z += 3.3f)
            for (float side : {-1.0f, 1.0f})
                if (rng.Next() < 0.5f)
                    k.Add(FenceMesh(), {side * (lane * 0.5f + 0.45f), -0.11f, z}, {0.0f, 90.0f, 0.0f});
        return k.Build(key);
    }));
    return model;
}

}  // namespace look
