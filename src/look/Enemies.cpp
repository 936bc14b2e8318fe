/*
 * Builds the enemy's models and registers them under string keys. Fighters are described by a
 * Humanoid, which holds colours, proportions and functions that add parts to a kit, and
 * BuildHumanoid makes the model from it. Siege pieces are put together here as a chain of nodes:
 * the model carries the motion and the animator, a facing node turns and scales, and the body
 * below it holds the head or barrel. Keep that nesting, because spawn points and smoke must follow
 * the part they sit on.
 */
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "look/Humanoid.h"
#include "look/LookKit.h"
#include "look/ModelLibrary.h"

// The enemy side's fighters and siege pieces, in red.
namespace look {

namespace {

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
    h.hunch = 18.0f;
    h.head = [](Kit& k) {
        // side mirrors a part by flipping both its x offset and its turn about z. At side 1, -75
        // degrees tips the cone out to +x and leaves it pointing slightly up. Horns and bow limbs
        // below use the same pattern.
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
        // Weapon parts do not share the origin of the head and torso, which are measured from the
        // ground. Theirs lies above the fist, hence the negative y values.
        k.Add(Cyl(0.025f, 0.16f, WOOD_DARK, 5), {0.0f, -0.26f, 0.03f}, {90.0f, 0.0f, 0.0f});
        // Turned by -90 and not 90 degrees, so the narrow tip is at the hand and the wide end in
        // front.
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
    h.shoulder = 0.28f;
    h.hip = 0.1f;
    h.armWidth = 0.12f;
    h.head = [](Kit& k) {
        // The last vector scales the ball: 0.65 in y squashes 0.135 to about 0.09, which makes a
        // cap instead of a sphere.
        k.Add(Ball(0.135f, IRON, 8, 4), {0.0f, 0.75f, 0.0f}, vec3(0.0f), {1.0f, 0.65f, 1.0f});
        k.Add(Box({0.04f, 0.1f, 0.03f}, IRON), {0.0f, 0.7f, 0.125f});
        for (float side : {-1.0f, 1.0f}) {
            k.Add(Cone(0.04f, 0.16f, WHITE, 5), {side * 0.15f, 0.84f, 0.0f}, {0.0f, 0.0f, side * -40.0f});
            k.Add(Cone(0.018f, 0.06f, WHITE, 4), {side * 0.05f, 0.62f, 0.11f});  // tusks
        }
    };
    h.torso = [](Kit& k) {
        k.Add(Box({0.46f, 0.32f, 0.3f}, RED), {0.0f, 0.47f, 0.0f});
        k.Add(Box({0.3f, 0.16f, 0.02f}, IRON), {0.0f, 0.45f, 0.155f});
        // The belt is 0.02 wider and deeper than the torso box, so it stands out by 0.01 on each
        // side. Equal sizes would put both surfaces in one plane and make them flicker.
        k.Add(Box({0.48f, 0.07f, 0.32f}, LEATHER), {0.0f, 0.31f, 0.0f});
        k.Add(Box({0.09f, 0.08f, 0.02f}, GOLD), {0.0f, 0.31f, 0.165f});
        for (float side : {-1.0f, 1.0f})
            k.Add(Ball(0.12f, IRON, 6, 3), {side * 0.27f, 0.61f, 0.0f}, vec3(0.0f), {1.0f, 0.75f, 1.0f});
    };
    h.weapon = [](Kit& k) {
        // The hammer hangs from the fist, head by the feet, ready to be heaved overhead.
        k.Add(Cyl(0.03f, 0.3f, WOOD_DARK, 6), {0.0f, -0.29f, 0.02f});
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
    Humanoid h = ArcherLook("EnemyArcherVeteran", team, dark, true);
    h.head = [](Kit& k) {
        k.Add(Ball(0.14f, IRON, 8, 4), {0.0f, 0.75f, -0.01f}, vec3(0.0f), {1.0f, 0.8f, 1.0f});
        k.Add(Cyl(0.145f, 0.035f, GOLD, 8), {0.0f, 0.72f, -0.01f});
        k.Add(Box({0.03f, 0.1f, 0.03f}, IRON), {0.0f, 0.69f, 0.13f});
        k.Add(Box({0.04f, 0.1f, 0.26f}, GOLD), {0.0f, 0.87f, -0.02f});
        for (float side : {-1.0f, 1.0f})
            k.Add(Cone(0.035f, 0.16f, WHITE, 5), {side * 0.13f, 0.85f, 0.0f}, {0.0f, 0.0f, side * -40.0f});
    };
    // Copied before h.torso is overwritten, so that the new function can still add the archer's
    // own parts. The capture is by value, because the function leaves with h while these locals
    // end here.
    auto quiver = h.torso;
    h.torso = [quiver, dark](Kit& k) {
        k.Add(Box({0.32f, 0.52f, 0.03f}, dark), {0.0f, 0.38f, -0.16f}, {8.0f, 0.0f, 0.0f});
        // The cape is 0.52 long and tilted by 8 degrees, so its lower edge lands near y 0.12 and z
        // -0.2, where this hem sits. A new length or tilt means moving the hem.
        k.Add(Box({0.33f, 0.04f, 0.035f}, GOLD), {0.0f, 0.13f, -0.2f}, {8.0f, 0.0f, 0.0f});
        for (float side : {-1.0f, 1.0f}) {
            k.Add(Ball(0.08f, IRON, 6, 3), {side * 0.19f, 0.6f, 0.0f}, vec3(0.0f), {1.0f, 0.7f, 1.0f});
            k.Add(Cyl(0.083f, 0.02f, GOLD, 6), {side * 0.19f, 0.585f, 0.0f});
        }
        k.Add(Box({0.06f, 0.05f, 0.02f}, GOLD), {0.0f, 0.47f, 0.155f});
        quiver(k);
    };
    h.offHand = [](Kit& k) {
        // Setting offHand replaces what ArcherLook put there, so the bow has to be added again
        // before the gold grip.
        BowInHand(k, WOOD_DARK);
        k.Add(Box({0.05f, 0.07f, 0.05f}, GOLD), {0.0f, -0.26f, 0.08f});
    };
    return h;
}

// ---------------------------------------------------------------- siege and props

GameObject* Ballista(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    // The parts are modelled aiming along +z, and the half turn on this node points them at the
    // squad. Scaling here as well keeps the parts and the spawn point in proportion.
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE));
    GameObject* body = Node(*facing, "Body");
    // Base and head are separate meshes because the head turns on its own; parts built into one
    // kit cannot move apart.
    Draw(*body, Cached("Ballista.base", [] {
        Kit k;
        k.Add(Box({0.7f, 0.1f, 0.6f}, WOOD), {0.0f, 0.14f, 0.0f});
        k.Add(Box({0.72f, 0.04f, 0.1f}, RED), {0.0f, 0.2f, 0.26f});
        for (float x : {-0.38f, 0.38f})
            for (float z : {-0.2f, 0.2f}) {
                // A quarter turn about z lays the wheel's axis along x. With radius 0.11 at height
                // 0.11 it just touches the ground.
                k.Add(Cyl(0.11f, 0.05f, WOOD_DARK, 8), {x, 0.11f, z}, {0.0f, 0.0f, 90.0f});
                k.Add(Cyl(0.04f, 0.06f, IRON, 6), {x, 0.11f, z}, {0.0f, 0.0f, 90.0f});
            }
        // The post is centred at 0.3 and 0.22 high, so it ends at 0.41. The head's beam starts
        // there too: its node is at 0.46 and the beam is 0.1 thick.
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
            // Each limb sweeps back by 28 degrees. Its outer end, 0.2 from its centre, lands near
            // x 0.4 and z 0.23, where the iron tip is placed.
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
    // A child of the head, so it turns with the aim. It lies at the height of the loaded bolt and
    // close to its point: the cone is centred at z 0.55 and 0.12 long, so it ends at 0.61.
    Node(*head, ModelLibrary::ARROW_SPAWN, {0.0f, 0.08f, 0.6f});
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Siege;
    // The motion gets the body, the head's parent, which leaves the head's own rotation free for
    // aiming.
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

// A bigger ballista on an iron-plated carriage with a doubled bow: the same
// parts as the plain one ("Head" turns, "ArrowSpawn" starts the bolts).
GameObject* BallistaHeavy(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), {0.0f, 180.0f, 0.0f});
    facing->transform().SetLocalScale(vec3(SIEGE_SCALE * 1.12f));
    GameObject* body = Node(*facing, "Body");
    Draw(*body, Cached("BallistaHeavy.base", [] {
        Kit k;
        k.Add(Box({0.76f, 0.12f, 0.66f}, WOOD_DARK), {0.0f, 0.15f, 0.0f});
        // The bands are slightly larger than the carriage box, 0.78 against 0.76 wide and 0.125
        // against 0.12 high, so they show around it.
        for (float z : {-0.22f, 0.0f, 0.22f}) k.Add(Box({0.78f, 0.125f, 0.05f}, IRON), {0.0f, 0.15f, z});
        // A low iron mantlet towards the squad, red-topped with gold studs.
        k.Add(Box({0.74f, 0.16f, 0.05f}, IRON), {0.0f, 0.29f, 0.31f});
        k.Add(Box({0.76f, 0.04f, 0.06f}, RED), {0.0f, 0.38f, 0.31f});
        for (float x : {-0.27f, 0.0f, 0.27f}) k.Add(Box({0.05f, 0.05f, 0.02f}, GOLD), {x, 0.28f, 0.34f});
        for (float x : {-0.41f, 0.41f})
            for (float z : {-0.22f, 0.22f}) {
                k.Add(Cyl(0.14f, 0.06f, WOOD_DARK, 10), {x, 0.13f, z}, {0.0f, 0.0f, 90.0f});
                k.Add(Cyl(0.145f, 0.03f, IRON, 10), {x * 1.03f, 0.13f, z}, {0.0f, 0.0f, 90.0f});
                // x carries the side's sign, so a factor above 1 shifts a layer outwards on both
                // sides: 0.41 × 1.04 is about 0.426. The hub then ends at 0.461, past the wheel's
                // face at 0.44.
                k.Add(Cyl(0.05f, 0.07f, GOLD, 6), {x * 1.04f, 0.13f, z}, {0.0f, 0.0f, 90.0f});
            }
        // The post again ends where the head's beam begins: 0.32 + 0.12 = 0.44, and 0.5 - 0.06 =
        // 0.44.
        k.Add(Cyl(0.08f, 0.24f, IRON, 6), {0.0f, 0.32f, 0.0f});
        return k.Build("BallistaHeavy.base");
    }));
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
        // The red plate is 0.26 high around y 0.1, so its edges are at 0.23 and -0.03, the heights
        // of the two gold trims.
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
    // -12 degrees about x raises the muzzle. The barrel's parts lie straight along this node's z,
    // so the angle is set in this one place.
    GameObject* barrel = Node(*body, ModelLibrary::BARREL, {0.0f, 0.4f, 0.0f}, {-12.0f, 0.0f, 0.0f});
    Draw(*barrel, Cached("Cannon.barrel", [] {
        Kit k;
        k.Add(Cyl(0.12f, 0.72f, IRON, 10), {0.0f, 0.0f, 0.12f}, {90.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.15f, 0.08f, IRON, 10), {0.0f, 0.0f, 0.46f}, {90.0f, 0.0f, 0.0f});
        // A dark disc stands in for the bore. The muzzle ring ends at z 0.5 and the disc at 0.51,
        // so it is not hidden inside the ring.
        k.Add(Cyl(0.08f, 0.02f, vec4(0.05f, 0.05f, 0.05f, 1.0f), 10), {0.0f, 0.0f, 0.5f},
              {90.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.14f, 0.06f, GOLD, 10), {0.0f, 0.0f, -0.12f}, {90.0f, 0.0f, 0.0f});
        k.Add(Ball(0.09f, IRON, 8, 4), {0.0f, 0.0f, -0.26f});
        return k.Build("Cannon.barrel");
    }));
    // Placed 0.05 in front of the muzzle ring and under the barrel node, so the smoke follows the
    // barrel's tilt. It does not play until something starts it.
    GameObject* smoke = Node(*barrel, ModelLibrary::SMOKE, {0.0f, 0.0f, 0.55f});
    SmokeSystem(*smoke);
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Siege;
    motion->body = &body->transform();
    motion->animator = AddAnimator(*model);
    return model;
}

}  // namespace

// Archers and mages are wrapped in lambdas, because their looks are functions that return a
// Humanoid and still need building; the others already take a parent and return a node. Variants
// of one look differ in key, colours and flags.
void AddEnemies(ModelBuilders& builders) {
    builders.insert({"enemy_archer", [](GameObject& p) {
                         return BuildHumanoid(p, ArcherLook("EnemyArcher", RED, RED_DARK, true));
                     }});
    builders.insert({"enemy_mage", [](GameObject& p) {
                         return BuildHumanoid(p, MageLook("EnemyMage", vec4(0.55f, 0.16f, 0.3f, 1.0f),
                                                          vec4(0.25f, 0.08f, 0.16f, 1.0f),
                                                          vec4(1.0f, 0.35f, 0.85f, 1.0f), true));
                     }});
    builders.insert({"ballista", Ballista});
    builders.insert({"ballista_heavy", BallistaHeavy});
    builders.insert({"goblin", Goblin});
    builders.insert({"brute", Brute});
    builders.insert(
        {"enemy_archer_veteran", [](GameObject& p) { return BuildHumanoid(p, VeteranArcherLook()); }});
    builders.insert({"enemy_archmage", [](GameObject& p) {
                         return BuildHumanoid(p, MageLook("EnemyArchmage", vec4(0.62f, 0.1f, 0.24f, 1.0f),
                                                          vec4(0.3f, 0.05f, 0.13f, 1.0f),
                                                          vec4(1.0f, 0.3f, 0.75f, 1.0f), true, true));
                     }});
    builders.insert({"cannon", Cannon});
}

}  // namespace look
