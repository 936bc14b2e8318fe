/*
 * Builds the models of things that do not fight back, plus the floor cell and the tutorial arrow.
 * AddProps enters each builder function under a model name; when one runs, it hangs a model node
 * under the given parent, gathers coloured primitives in a Kit and draws the resulting mesh, which
 * Cached holds under a name of its own. Walls, chests and the scarecrow draw on an inner Body
 * node, handed to ModelMotion directly or through StaticProp, so the body can move while the model
 * node stays put. The cell and the arrow have no such node.
 */
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "look/LookKit.h"
#include "look/ModelLibrary.h"
#include "look/ModelMotion.h"

// What stands on an enemy field without fighting back (walls, chests, the training dummy) and the field's own
// pieces.
namespace look {

namespace {

// Parts are placed by their centres and stack up from the ground: the base ends at 0.16, the
// courses are centred at 0.22, 0.36 and 0.50, the cap runs from 0.57 to 0.63 and the merlons from
// there to 0.79. A change to one height has to be carried through everything above it.
GameObject* Wall(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* body = Node(*model, "Body");
    Draw(*body, Cached("Wall", [] {
        Kit k;
        k.Add(Box({0.98f, 0.16f, 0.46f}, STONE_DARK), {0.0f, 0.08f, 0.0f});
        // Courses of blocks in two greys, offset like masonry.
        for (int row = 0; row < 3; ++row) {
            // Blocks are 0.13 high on a step of 0.14, which leaves a joint of 0.01 between
            // courses.
            float y = 0.22f + float(row) * 0.14f;
            float shift = (row % 2) ? 0.12f : 0.0f;
            for (int i = 0; i < 4; ++i) {
                float x = -0.37f + float(i) * 0.245f + shift;
                // In the shifted middle course the last block would land at -0.37 + 0.735 + 0.12 =
                // 0.485; taking off 0.98 puts it at -0.495 instead, filling the gap the shift
                // opened on the left.
                if (x > 0.4f) x -= 0.98f;
                vec4 c = ((i + row) % 2) ? STONE : Shade(STONE, 0.9f);
                k.Add(Box({0.23f, 0.13f, 0.4f}, c), {x, y, 0.0f});
            }
        }
        k.Add(Box({0.98f, 0.06f, 0.44f}, STONE_DARK), {0.0f, 0.6f, 0.0f});
        for (float x : {-0.36f, 0.0f, 0.36f}) k.Add(Box({0.2f, 0.16f, 0.4f}, STONE), {x, 0.71f, 0.0f});
        // A red pennant towards the squad.
        k.Add(Box({0.22f, 0.3f, 0.02f}, RED), {0.0f, 0.4f, -0.235f});
        // The pennant's tail is a three-sided cone turned point down and flattened to a fifth in
        // z. It spans 0.15 to 0.25 in height, so its wide end meets the lower edge of the cloth.
        k.Add(Cone(0.11f, 0.1f, RED, 3), {0.0f, 0.2f, -0.235f}, {0.0f, 0.0f, 180.0f}, {1.0f, 1.0f, 0.2f});
        return k.Build("Wall");
    }));
    // Body is the one part handed over; the arm and leg pointers keep their null default.
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Static;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

// The chest is modelled with its lock towards +z, and the Facing node turns it half round so the
// lock looks to -z, the side the wall's pennant is on. Size sits on Facing too, which leaves
// Body's own transform free for the motion.
GameObject* Chest(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("Chest", [] {
        Kit k;
        k.Add(Box({0.56f, 0.3f, 0.38f}, WOOD), {0.0f, 0.15f, 0.0f});
        // The lid is a cylinder laid along x with its axis at 0.3, the top of the box, so its
        // lower half is hidden inside. Flattening z to 0.9 gives a half depth of 0.171, within the
        // box's 0.19.
        k.Add(Cyl(0.19f, 0.56f, WOOD_DARK, 10), {0.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 0.9f});
        for (float x : {-0.2f, 0.2f}) {
            // The bands are 0.005 larger than the wood on the sides that show; equal sizes would
            // put both surfaces in one plane and make them flicker.
            k.Add(Box({0.05f, 0.31f, 0.39f}, GOLD), {x, 0.155f, 0.0f});
            k.Add(Cyl(0.195f, 0.05f, GOLD, 10), {x, 0.3f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 0.92f});
        }
        k.Add(Box({0.1f, 0.12f, 0.04f}, GOLD), {0.0f, 0.28f, 0.2f});
        k.Add(Box({0.03f, 0.04f, 0.02f}, IRON), {0.0f, 0.26f, 0.225f});
        return k.Build("Chest");
    }));
    // The sparkle is a piece of its own because it takes a glow material, unlike the chest mesh.
    // As a child of Body it follows the chest's movement.
    Piece(*body, "Sparkle", Cached("Chest.sparkle", [] { return Ball(0.05f, WHITE, 6, 3); }),
          {0.16f, 0.5f, 0.12f}, vec3(0.0f), Glow("Chest.sparkle", vec4(1.0f, 0.95f, 0.6f, 1.0f)));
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
            float y = 0.27f + float(row) * 0.14f;
            bool odd = row % 2;
            for (int i = 0; i < (odd ? 3 : 4); ++i) {
                // Even courses hold four blocks. Odd ones hold three, centred at -0.2475, -0.0025
                // and 0.2425; a fourth would reach 0.6025, beyond the 0.5 half width of a cell, so
                // half blocks at 0.43 either side close the row at 0.48.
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
            // The bands are deeper than the blocks, 0.25 against 0.23 from the middle, so they
            // stand out on both faces. The studs reach 0.265 and show in front of them.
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
        // The edge is 0.025 thick against the cloth's 0.02, so it shows in front of it. Both hang
        // far enough out to clear the iron bands, which end at z -0.25.
        k.Add(Box({0.28f, 0.04f, 0.025f}, GOLD), {0.0f, 0.87f, -0.265f});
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
    // Same arrangement as Chest, with the size raised by a quarter on top of the larger parts.
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE * 1.25f));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("ChestBig", [] {
        Kit k;
        k.Add(Box({0.68f, 0.32f, 0.44f}, WOOD_DARK), {0.0f, 0.16f, 0.0f});
        k.Add(Cyl(0.22f, 0.68f, RED, 10), {0.0f, 0.32f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 0.88f});
        for (float x : {-0.26f, 0.0f, 0.26f}) {
            k.Add(Box({0.05f, 0.33f, 0.45f}, GOLD), {x, 0.165f, 0.0f});
            k.Add(Cyl(0.225f, 0.05f, GOLD, 10), {x, 0.32f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 0.9f});
        }
        // The corner irons stick out 0.015 past the box in both x and z, and rise to 0.34, just
        // over its top at 0.32.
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
        // Coins are 0.025 thick, so those centred at 0.015 lie on the ground and the one at 0.045
        // sits as a second layer over the first two.
        for (vec3 c : coins) k.Add(Cyl(0.05f, 0.025f, GOLD, 8), c);
        return k.Build("ChestBig");
    }));
    // Mesh and glow use the same names as in Chest. A change to the ball or the glow colour here
    // has to be made there as well, since one name must stand for one look.
    for (vec3 p : {vec3(0.2f, 0.6f, 0.14f), vec3(-0.22f, 0.52f, -0.05f)})
        Piece(*body, "Sparkle", Cached("Chest.sparkle", [] { return Ball(0.05f, WHITE, 6, 3); }), p,
              vec3(0.0f), Glow("Chest.sparkle", vec4(1.0f, 0.95f, 0.6f, 1.0f)));
    return StaticProp(model, body);
}

// The tutorial's target: a straw-stuffed dummy on a pole with a painted target.
GameObject* Scarecrow(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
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
            // Multiplying the turn by side points each straw tip outwards: -90 degrees about z
            // takes up to +x, and +90 takes it to -x. The wide end starts at 0.31, hidden in the
            // sleeve that ends at 0.32.
            k.Add(Cone(0.05f, 0.12f, straw, 5), {side * 0.37f, 0.62f, 0.0f}, {0.0f, 0.0f, side * -90.0f});
        }
        k.Add(Cone(0.12f, 0.14f, straw, 6), {0.0f, 0.37f, 0.0f}, {180.0f, 0.0f, 0.0f});
        // The painted target on the chest.
        k.Add(Cyl(0.1f, 0.01f, WHITE, 12), {0.0f, 0.56f, 0.078f}, {90.0f, 0.0f, 0.0f});
        // The three discs lie flat against the chest with fronts at 0.083, 0.086 and 0.089. Each
        // smaller disc must stay in front of the larger one or its ring disappears.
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
                    k.Add(Cone(0.24f, 0.32f, vec4(1.0f, 0.86f, 0.2f, 1.0f), 4), {0.0f, 0.16f, 0.0f},
                          {180.0f, 0.0f, 0.0f});
                    // The shaft begins at 0.31, a touch below the head's top at 0.32, so no gap
                    // opens between them.
                    k.Add(Box({0.14f, 0.34f, 0.14f}, vec4(1.0f, 0.86f, 0.2f, 1.0f)), {0.0f, 0.48f, 0.0f});
                    return k.Build("TutorialMarker");
                }),
         Glow("TutorialMarker", vec4(1.0f)));
    return model;
}

}  // namespace

// The builders are local to this source, so this table is how the rest of the program reaches
// them.
void AddProps(ModelBuilders& builders) {
    builders.insert({"scarecrow", Scarecrow});
    builders.insert({"rampart", Rampart});
    builders.insert({"chest_big", ChestBig});
    builders.insert({"wall", Wall});
    builders.insert({"chest", Chest});
    builders.insert({"cell", Cell});
    builders.insert({"tutorial_marker", TutorialMarker});
}

}  // namespace look
