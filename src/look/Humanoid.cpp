/*
 * Builds a fighter's model as a tree of nodes with merged meshes, and supplies ready looks for
 * archers and mages. A look is a filled Humanoid whose callbacks add gear; BuildHumanoid runs them
 * at fixed points, so head and torso join the body mesh while weapon and offHand join an arm mesh.
 * Mesh names are derived from the look's key, so looks that differ in colour or gear need
 * different keys. The moving nodes are finally handed to a ModelMotion component.
 */
#include "look/Humanoid.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "look/ModelLibrary.h"

namespace look {

namespace {
// Where a kind's pennant is worn: a banner across the back, below the top of the
// head, so that the figure (and the tap's hit volume fitted to it) keeps its size.
constexpr vec3 PENNANT_POLE{0.0f, 0.64f, -0.2f};
// The flag lies 0.01 further back than the pole, so its rear face (z -0.2225) covers the pole's (z
// -0.216). BuildHumanoid also uses this position for the "Pennant" node.
constexpr vec3 PENNANT_FLAG{0.0f, 0.66f, -0.21f};
}  // namespace

// Returns the model node. Below it, Facing turns and scales the whole figure and Body carries the
// lean and both arms. The legs hang on Facing and not on Body, so a hunched fighter still stands
// on upright legs.
GameObject* BuildHumanoid(GameObject& parent, const Humanoid& h) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* facing = Node(*model, "Facing", vec3(0.0f), vec3(0.0f, h.facesBack ? 180.0f : 0.0f, 0.0f));
    // Drawn a size larger than life so that a soldier fills its cell on a phone.
    facing->transform().SetLocalScale(vec3(HUMANOID_SCALE * h.scale));
    GameObject* body = Node(*facing, "Body", vec3(0.0f), {h.hunch, 0.0f, 0.0f});
    MeshPtr bodyMesh = Cached(h.key + ".body", [&] {
        Kit k;
        // The robe's cone runs from the ground to 0.62 and takes the place of legs. The other
        // trunk starts at 0.43 - 0.15 = 0.28, the height from which the legs hang.
        if (h.robe) {
            k.Add(Cone(0.25f, 0.62f, h.team, 8), {0.0f, 0.31f, 0.0f});
            k.Add(Cyl(0.255f, 0.05f, h.teamDark, 8), {0.0f, 0.03f, 0.0f});
            k.Add(Box({0.2f, 0.05f, 0.2f}, GOLD), {0.0f, 0.42f, 0.0f});
        } else {
            k.Add(Cyl(0.15f, 0.3f, h.team, 8), {0.0f, 0.43f, 0.0f});
            k.Add(Cyl(0.155f, 0.05f, LEATHER, 8), {0.0f, 0.3f, 0.0f});
            k.Add(Box({0.06f, 0.05f, 0.02f}, GOLD), {0.0f, 0.3f, 0.15f});
        }
        k.Add(Ball(0.12f, h.skin, 8, 5), {0.0f, 0.69f, 0.0f});
        // The eyes are at positive z, so +z is the front of the figure and gear on the back has
        // negative z.
        k.Add(Box({0.03f, 0.035f, 0.02f}, Shade(h.skin, 0.3f)), {-0.045f, 0.71f, 0.11f});
        k.Add(Box({0.03f, 0.035f, 0.02f}, Shade(h.skin, 0.3f)), {0.045f, 0.71f, 0.11f});
        // Calling an empty std::function throws, so each optional piece of gear is tested first.
        if (h.head) h.head(k);
        if (h.torso) h.torso(k);
        if (h.accent.a > 0.0f) {
            // A short pole with the kind's flag: seen from the camera behind the squad.
            k.Add(Cyl(0.016f, 0.4f, WOOD_DARK, 5), PENNANT_POLE);
            k.Add(Box({0.3f, 0.22f, 0.025f}, h.accent), PENNANT_FLAG);
        }
        return k.Build(h.key + ".body");
    });
    Draw(*body, bodyMesh);
    // The flag is already part of the body mesh; this node adds only a named place.
    if (h.accent.a > 0.0f) Node(*body, "Pennant", PENNANT_FLAG);

    MeshPtr armMesh = Cached(h.key + ".arm", [&] {
        Kit k;
        // The arm hangs down from its origin, so turning its node swings it from the shoulder. The
        // hand grows with the arm: width 0.08 gives a radius of 0.05, width 0.12 gives 0.075.
        k.Add(Box({h.armWidth, 0.24f, h.armWidth}, h.team), {0.0f, -0.11f, 0.0f});
        k.Add(Ball(0.05f * h.armWidth / 0.08f, h.skin, 6, 4), {0.0f, -0.25f, 0.0f});
        return k.Build(h.key + ".arm");
    });
    GameObject* weaponArm = Node(*body, "WeaponArm", {h.shoulder, 0.55f, 0.0f});
    {
        // The kit starts with the finished arm mesh, untransformed, or with no parts if there is
        // none. The look's weapon is added to a copy, so arm and weapon form one mesh that moves
        // with one node.
        Kit k;
        k.parts = armMesh ? std::vector<std::pair<MeshPtr, glm::mat4>>{{armMesh, glm::mat4(1.0f)}}
                          : std::vector<std::pair<MeshPtr, glm::mat4>>{};
        MeshPtr mesh = Cached(h.key + ".weapon", [&] {
            Kit w = k;
            if (h.weapon) h.weapon(w);
            return w.Build(h.key + ".weapon");
        });
        Draw(*weaponArm, mesh);
        // Glowing pieces get the arm node instead of the kit, because they are child objects with
        // a material of their own and cannot be merged into the arm's mesh.
        if (h.glowParts) h.glowParts(*weaponArm);
    }
    GameObject* offArm = Node(*body, "OffArm", {-h.shoulder, 0.55f, 0.0f});
    Draw(*offArm, Cached(h.key + ".off", [&] {
        Kit k;
        k.Add(armMesh, vec3(0.0f));
        if (h.offHand) h.offHand(k);
        return k.Build(h.key + ".off");
    }));
    // Archers hold the bow in the off hand, so the fire point is a child of that arm, at hand
    // height and slightly in front, and follows its movement.
    if (h.style == ModelMotion::Style::Archer) Node(*offArm, ModelLibrary::FIRE_POINT, {0.0f, -0.26f, 0.1f});

    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = h.style;
    motion->body = &body->transform();
    motion->weaponArm = &weaponArm->transform();
    motion->offArm = &offArm->transform();
    // A robed figure has no leg nodes, so legLeft and legRight keep their initial values and
    // ModelMotion must cope with that.
    if (!h.robe) {
        MeshPtr leg = Cached(h.key + ".leg", [&] {
            Kit k;
            // The leg hangs from its hip pivot at 0.28, and the boot's sole is at -0.25 - 0.03 =
            // -0.28, exactly on the ground. Change the pivot height and the leg's length together.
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

// The sword lies along +z at hand height, y -0.26. Its blade ends at 0.3 + 0.25 = 0.55, where the
// tip begins (0.59 - 0.04); the 90 degree turn points that cone forward.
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
        // Five staves stand at -56, -28, 0, 28 and 56 degrees on a circle of radius 0.3, each
        // turned by -a to lie along the arc. Subtracting r keeps the middle stave at z 0.08, by
        // the hand. The outer staves end near y offsets of 0.29 and z -0.12, which is where the
        // string's length and position come from.
        float a = float(i) * 28.0f;
        float r = 0.3f;
        float rad = glm::radians(a);
        k.Add(Box({0.035f, 0.16f, 0.035f}, wood),
              {0.0f, -0.26f + std::sin(rad) * r, 0.08f + std::cos(rad) * r - r}, {-a, 0.0f, 0.0f});
    }
    k.Add(Box({0.01f, 0.58f, 0.01f}, WHITE), {0.0f, -0.26f, -0.12f});
}

// The callbacks run later, inside BuildHumanoid, so they capture the colours and the enemy flag by
// value; references to these parameters would dangle by then.
Humanoid ArcherLook(const std::string& key, vec4 team, vec4 dark, bool enemy) {
    Humanoid h;
    h.key = key;
    h.team = team;
    h.teamDark = dark;
    h.style = ModelMotion::Style::Archer;
    h.facesBack = enemy;
    h.head = [team, dark, enemy](Kit& k) {
        k.Add(Cone(0.15f, 0.26f, enemy ? dark : team, 7), {0.0f, 0.8f, -0.02f});
        k.Add(Ball(0.13f, enemy ? dark : team, 7, 4), {0.0f, 0.72f, -0.03f}, vec3(0.0f), {1.0f, 0.9f, 1.0f});
        if (enemy) {
            // A dark mask and horns mark the enemy's archers.
            k.Add(Box({0.2f, 0.05f, 0.04f}, IRON), {0.0f, 0.67f, 0.1f});
            // The opposite turns about z lean the two horns outwards.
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
    h.weapon = [](Kit& k) { k.Add(Box({0.02f, 0.02f, 0.34f}, WOOD), {0.0f, -0.26f, 0.12f}); };
    h.offHand = [enemy](Kit& k) { BowInHand(k, enemy ? WOOD_DARK : WOOD); };
    return h;
}

// Fills in a robed caster. The grand flag changes size, hat, mantle and staff together, while the
// enemy flag changes the facing and some trim.
Humanoid MageLook(const std::string& key, vec4 team, vec4 dark, vec4 orb, bool enemy, bool grand) {
    Humanoid h;
    h.key = key;
    h.team = team;
    h.teamDark = dark;
    h.style = ModelMotion::Style::Caster;
    h.facesBack = enemy;
    h.robe = true;
    if (grand) h.scale = 1.1f;
    h.head = [dark, enemy, grand](Kit& k) {
        const float hat = grand ? 0.66f : 0.4f;
        // Iron marks only the plain enemy mage; a grand one wears a gold band on either side.
        const vec4 band = enemy && !grand ? IRON : GOLD;
        k.Add(Cyl(grand ? 0.25f : 0.21f, 0.025f, dark, 10), {0.0f, 0.78f, 0.0f});
        // Half the hat's height is added to 0.78, so its base stays at the brim for both heights:
        // centre 0.98 for the plain hat, 1.11 for the grand one. The negative turn leans the tip
        // backwards.
        k.Add(Cone(0.13f, hat, dark, 8), {0.0f, 0.78f + hat * 0.5f, -0.02f - (grand ? 0.03f : 0.0f)},
              {grand ? -14.0f : -10.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.135f, 0.04f, band, 8), {0.0f, 0.81f, 0.0f});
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
    // Both the staff and the glowing parts rely on this height. The plain staff ends at -0.12 +
    // 0.425 = 0.305, just under the orb's lower edge at 0.4 - 0.085 = 0.315, so move staff and orb
    // together.
    const float orbY = grand ? 0.62f : 0.4f;
    const float orbRadius = grand ? 0.13f : 0.085f;
    h.weapon = [grand, orbY](Kit& k) {
        if (grand) {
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
    std::string glowName = key + ".orb";
    // The meshes are white and take their colour from the Glow material. The halo is 1.65 times
    // the orb's radius (0.085 gives about 0.14) and has alpha 0.35, so the orb shows through. It
    // needs its own name because its mesh and material differ from the orb's.
    h.glowParts = [orb, glowName, orbY, orbRadius](GameObject& arm) {
        Piece(arm, "Orb", Cached(glowName, [&] { return Ball(orbRadius, WHITE, 8, 5); }), {0.0f, orbY, 0.04f},
              vec3(0.0f), Glow(glowName, orb));
        Piece(arm, "OrbHalo",
              Cached(glowName + ".halo", [&] { return Ball(orbRadius * 1.65f, WHITE, 8, 5); }),
              {0.0f, orbY, 0.04f}, vec3(0.0f), Glow(glowName + ".halo", vec4(glm::vec3(orb), 0.35f), true));
    };
    return h;
}

}  // namespace look
