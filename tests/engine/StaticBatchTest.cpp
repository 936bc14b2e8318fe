// Still scenery merged into few meshes: what shares a look and a square of the
// ground becomes one mesh placed where its parts were; anything that could be
// told apart when drawn stays on its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MeshFactory.h"
#include "engine/MeshRenderer.h"
#include "engine/StaticBatch.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Side of a ground square. The two parts start out near enough to each other to share one.
constexpr float CELL = 10.0f;

// Builds a coloured box turned by 30 degrees, so a merge that drops a part's own rotation moves
// its corners. Each call makes its own mesh, while the material is shared with the caller.
MeshRenderer* Part(GameObject& parent, glm::vec3 position, MaterialPtr material) {
    GameObject* g = parent.world().CreateObject("part", &parent);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Box({1.0f, 2.0f, 0.5f}, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    r->materials = {std::move(material)};
    return r;
}

// Takes the corners in mesh order, with w = 1 so that the translation applies; two results can
// then be compared index by index.
std::vector<glm::vec3> WorldCorners(const MeshRenderer& r) {
    std::vector<glm::vec3> out;
    const glm::mat4 m = r.transform().LocalToWorld();
    for (const glm::vec3& p : r.mesh->positions) out.emplace_back(m * glm::vec4(p, 1.0f));
    return out;
}

}  // namespace

TEST(StaticBatch, PartsThatLookAlikeInOneSquareBecomeOneMeshInTheirPlace) {
    const MaterialPtr plain = MakeMaterial("plain", glm::vec4(1.0f));
    struct Case {
        std::string name;
        std::function<void(MeshRenderer&)> both;    // how both parts differ from the plain ones
        // Runs after `both` and on the second part alone, so its change comes on top of the common
        // one.
        std::function<void(MeshRenderer&)> second;  // how the second part differs from the first
        bool merged;
    };
    const auto same = [](MeshRenderer&) {};
    // Differs from the defaults in the same way on both parts: they still merge, and the batch has
    // to take over the layer and the shadow setting.
    const auto layered = [](MeshRenderer& r) {
        r.gameObject().SetLayer(3);
        r.castsShadows = false;
    };
    // In each row that must not merge, the first part is left without a partner, and a lone part
    // stays as it is. The "other" material has the same colour as the plain one, yet counts as
    // different.
    const std::vector<Case> cases = {
        {"alike", same, same, true},
        {"both in layer 3, casting nothing", layered, same, true},
        {"another material", same,
         [](MeshRenderer& r) { r.materials = {MakeMaterial("other", glm::vec4(1.0f))}; }, false},
        {"casts no shadow", same, [](MeshRenderer& r) { r.castsShadows = false; }, false},
        {"another layer", same, [](MeshRenderer& r) { r.gameObject().SetLayer(2); }, false},
        {"the next square", same,
         [](MeshRenderer& r) {
             // World x becomes 16, at least 11 from the first part, which is more than a square of
             // side 10 can span.
             r.transform().SetPosition({CELL + 6.0f, 0.0f, 2.0f});
         },
         false},
        {"see-through", same,
         [](MeshRenderer& r) { r.materials = {MakeMaterial("glass", glm::vec4(1.0f), false, true)}; }, false},
        {"hidden", same, [](MeshRenderer& r) { r.visible = false; }, false},
        {"inactive", same, [](MeshRenderer& r) { r.gameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // The root is moved and turned: the merged mesh lies in its space.
        GameObject* root = world.CreateObject("town");
        root->transform().SetPosition({4.0f, 1.0f, -3.0f});
        root->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        MeshRenderer* a = Part(*root, {1.0f, 0.0f, 1.0f}, plain);
        MeshRenderer* b = Part(*root, {2.0f, 0.5f, 3.0f}, plain);
        c.both(*a);
        c.both(*b);
        c.second(*b);
        // Measured before the merge, the first part's corners ahead of the second's, since the
        // merged mesh is expected in that order.
        std::vector<glm::vec3> corners = WorldCorners(*a);
        for (const glm::vec3& p : WorldCorners(*b)) corners.push_back(p);

        // The result counts the parts taken in, not the meshes made: two parts in one batch give
        // 2.
        EXPECT_EQ(CombineStatic(*root, CELL), c.merged ? 2 : 0);
        MeshRenderer* batch = nullptr;
        for (Transform* child : root->transform().Children())
            if (child->gameObject().Name() == "StaticBatch")
                batch = child->gameObject().GetComponent<MeshRenderer>();
        if (!c.merged) {
            EXPECT_EQ(batch, nullptr);
            // Where nothing merged, the part keeps its renderer and stays visible.
            EXPECT_EQ(a->gameObject().GetComponent<MeshRenderer>(), a);
            EXPECT_TRUE(a->visible);
            continue;
        }
        ASSERT_NE(batch, nullptr);
        // The parts are drawn by the batch alone, with their look.
        EXPECT_EQ(a->gameObject().GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(b->gameObject().GetComponent<MeshRenderer>(), nullptr);
        // The detached renderers can still be read through a and b until the frame ends, so the
        // checks on them come before Frame. Being invisible, they are not drawn a second time
        // beside the batch.
        EXPECT_FALSE(a->visible);
        ASSERT_EQ(batch->materials.size(), 1u);
        EXPECT_EQ(batch->materials[0], plain);
        EXPECT_EQ(batch->castsShadows, a->castsShadows);
        EXPECT_EQ(batch->gameObject().Layer(), a->gameObject().Layer());
        const std::vector<glm::vec3> merged = WorldCorners(*batch);
        // Equal sizes are required first, as the loop indexes both lists with one counter.
        ASSERT_EQ(merged.size(), corners.size());
        for (size_t i = 0; i < merged.size(); ++i)
            EXPECT_LT(glm::length(merged[i] - corners[i]), 1e-4f) << "corner " << i;
        // Both boxes have the same number of indices, so the merged mesh holds twice those of one.
        EXPECT_EQ(batch->mesh->indices.size(), a->mesh->indices.size() * 2);
        // Gone for good once the frame ends.
        world.Frame(0.02f);
        // The one renderer left below the root is the batch's.
        EXPECT_EQ(root->GetComponentsInChildren<MeshRenderer>().size(), 1u);
    }
}
