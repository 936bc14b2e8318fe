/*
 * Checks a tool that replaces tagged objects in a world with instances of a template. The fixture
 * supplies the world, a helper that makes tagged objects, and a template whose instances carry a
 * marker component, so the tests count replacements by type and originals by name. The second test
 * covers the awkward case in which the swap destroys the tool itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefabSwitch.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

// Has no behaviour; it only makes replacements findable by type.
class Marker : public engine::Component {};

class PrefabSwitchTest : public ::testing::Test {
protected:
    PrefabSwitchTest()
        : replacement("Crate", [](engine::GameObject& root) {
              root.AddComponent<Marker>();
              return &root;
          }) {}

    engine::GameObject* Tree(const std::string& name, engine::GameObject* parent, glm::vec3 position) {
        engine::GameObject* g = world.CreateObject(name, parent);
        g->SetTag("Tree");
        g->transform().SetPosition(position);
        return g;
    }

    engine::World world;
    engine::Template<engine::GameObject> replacement;
};

}  // namespace

TEST_F(PrefabSwitchTest, ReplacementsTakeTheOldPlaceRotationScaleAndParent) {
    engine::GameObject* parent = world.CreateObject("Grove");
    // The parent is off the origin so that world and local positions differ: the oak at world x 12
    // is 2 from its parent, and mixing the two up would show.
    parent->transform().SetPosition({10, 0, 0});
    engine::GameObject* tree = Tree("Oak", parent, {12, 1, 3});
    tree->transform().SetRotation(engine::Transform::Euler({0, 90, 0}));
    tree->transform().SetLocalScale({2, 2, 2});
    Tree("Pine", nullptr, {-4, 0, 0});
    // Carries another tag and so has to survive the swap.
    world.CreateObject("Rock")->SetTag("Stone");

    auto* tool = world.CreateObject("Tool")->AddComponent<PrefabSwitch>();
    tool->newPrefab = replacement;
    tool->searchByTag = "Tree";
    tool->SwapAllByTag();

    EXPECT_EQ(world.Find("Oak"), nullptr) << "destroyed at once, not at the end of the frame";
    EXPECT_EQ(world.Find("Pine"), nullptr);
    EXPECT_NE(world.Find("Rock"), nullptr);
    auto crates = world.FindObjectsOfType<Marker>();
    ASSERT_EQ(crates.size(), 2u);
    // The first crate stands in for the oak, which was made first; the second, for the pine, has
    // no parent.
    engine::Transform& made = crates[0]->transform();
    EXPECT_EQ(made.Parent(), &parent->transform());
    EXPECT_NEAR(glm::distance(made.Position(), glm::vec3(12, 1, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(made.LocalScale(), glm::vec3(2, 2, 2)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(made.Rotation(), engine::Transform::Euler({0, 90, 0}))), 1.0f, 1e-4f);
    EXPECT_EQ(crates[1]->transform().Parent(), nullptr);
}

TEST_F(PrefabSwitchTest, TheToolsOwnObjectGoesLastAndEmptyTagMeansItsOwn) {
    engine::GameObject* holder = Tree("Holder", nullptr, {0, 0, 0});
    engine::GameObject* child =
        world.CreateObject("ToolObject", holder);  // the tool sits inside a listed object
    auto* tool = child->AddComponent<PrefabSwitch>();
    child->SetTag("Tree");
    // The search tag is left unset here, which makes the tool fall back on the tag of its own
    // object.
    tool->newPrefab = replacement;
    Tree("A", nullptr, {1, 0, 0});
    Tree("B", nullptr, {2, 0, 0});

    tool->SwapAllByTag();  // the tag of its own object: "Tree"; the tool is freed by the last swap
    EXPECT_EQ(world.Find("Holder"), nullptr);
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("B"), nullptr);
    // Holder, A, B and the tool's own object were listed; the tool's object went with its holder.
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 3u);
    // The world has to get through a frame with the tool already freed.
    world.Frame(1.0f / 60);
}
