/*
 * Registers how the squad's four soldiers are built, each under a lower-case name that maps to a
 * function taking the parent object. Such a function fills in a Humanoid with colours, an accent,
 * a motion style and callbacks that add parts to a Kit, and BuildHumanoid turns it into the model.
 * The warrior and the knight are described in full here, while the archer and the mage start from
 * a shared look and change only the accent.
 */
#include "engine/GameObject.h"
#include "look/Humanoid.h"
#include "look/LookKit.h"

// The squad's four soldier kinds, in the player's blue.
namespace look {

namespace {

GameObject* Warrior(GameObject& parent) {
    Humanoid h;
    h.key = "Warrior";
    h.team = BLUE;
    h.teamDark = BLUE_DARK;
    h.style = ModelMotion::Style::Melee;
    h.accent = ACCENT_WARRIOR;
    h.head = [](Kit& k) {
        // The y scale of 0.75 flattens the ball into a helmet, on which the gold cone then stands.
        k.Add(Ball(0.135f, STEEL, 8, 4), {0.0f, 0.74f, 0.0f}, vec3(0.0f), {1.0f, 0.75f, 1.0f});
        k.Add(Box({0.03f, 0.12f, 0.03f}, STEEL), {0.0f, 0.7f, 0.125f});
        k.Add(Cone(0.04f, 0.14f, GOLD, 5), {0.0f, 0.88f, 0.0f});
    };
    h.torso = [](Kit& k) { k.Add(Box({0.34f, 0.08f, 0.2f}, STEEL), {0.0f, 0.56f, 0.0f}); };
    h.weapon = SwordInHand;
    h.offHand = [](Kit& k) {
        k.Add(Cyl(0.17f, 0.04f, BLUE, 10), {-0.05f, -0.2f, 0.04f}, {0.0f, 0.0f, 90.0f});
        // The gold disc is 0.01 wider in radius than the blue one and shifted by 0.01 in x, so it
        // shows as a rim around the shield.
        k.Add(Cyl(0.18f, 0.03f, GOLD, 10), {-0.04f, -0.2f, 0.04f}, {0.0f, 0.0f, 90.0f});
        k.Add(Ball(0.05f, GOLD, 6, 3), {-0.08f, -0.2f, 0.04f});
    };
    return BuildHumanoid(parent, h);
}

GameObject* Knight(GameObject& parent) {
    Humanoid h;
    h.key = "Knight";
    // Steel takes the place of the team colour here, so the side shows only in the blue parts
    // added below: plume, chest cloth, lance guard and shield.
    h.team = STEEL;
    h.teamDark = STEEL_DARK;
    h.style = ModelMotion::Style::Lancer;
    h.accent = ACCENT_KNIGHT;
    h.head = [](Kit& k) {
        k.Add(Box({0.25f, 0.25f, 0.25f}, STEEL), {0.0f, 0.71f, 0.0f});
        k.Add(Box({0.2f, 0.03f, 0.02f}, IRON), {0.0f, 0.72f, 0.125f});
        k.Add(Cone(0.06f, 0.22f, BLUE, 6), {0.0f, 0.92f, -0.03f}, {-25.0f, 0.0f, 0.0f});
    };
    h.torso = [](Kit& k) {
        k.Add(Box({0.38f, 0.3f, 0.28f}, STEEL), {0.0f, 0.45f, 0.0f});
        // The z offsets grow from 0 for the steel to 0.145 for the cloth and 0.157 for the gold
        // stripe, so each layer lies in front of the last.
        k.Add(Box({0.26f, 0.32f, 0.02f}, BLUE), {0.0f, 0.43f, 0.145f});
        k.Add(Box({0.04f, 0.2f, 0.01f}, GOLD), {0.0f, 0.45f, 0.157f});
        k.Add(Ball(0.1f, STEEL, 6, 3), {0.22f, 0.58f, 0.0f});
        k.Add(Ball(0.1f, STEEL, 6, 3), {-0.22f, 0.58f, 0.0f});
    };
    h.weapon = [](Kit& k) {
        // A lance couched forward.
        k.Add(Cone(0.06f, 0.95f, WHITE, 7), {0.0f, -0.24f, 0.5f}, {90.0f, 0.0f, 0.0f});
        k.Add(Cone(0.11f, 0.14f, BLUE, 7), {0.0f, -0.24f, 0.06f}, {90.0f, 0.0f, 0.0f});
        k.Add(Cyl(0.03f, 0.22f, WOOD_DARK, 6), {0.0f, -0.24f, -0.1f}, {90.0f, 0.0f, 0.0f});
    };
    h.offHand = [](Kit& k) {
        // A tall shield with a cross.
        k.Add(Box({0.05f, 0.42f, 0.3f}, BLUE), {-0.06f, -0.16f, 0.08f});
        // At 0.055 against the shield's 0.05, the bars of the cross stand slightly proud of its
        // faces instead of coinciding with them.
        k.Add(Box({0.055f, 0.44f, 0.04f}, GOLD), {-0.06f, -0.16f, 0.08f});
        k.Add(Box({0.055f, 0.04f, 0.24f}, GOLD), {-0.06f, -0.06f, 0.08f});
    };
    return BuildHumanoid(parent, h);
}

}  // namespace

void AddSoldiers(ModelBuilders& builders) {
    builders.insert({"warrior", Warrior});
    builders.insert({"archer", [](GameObject& p) {
                         Humanoid h = ArcherLook("Archer", BLUE, BLUE_DARK, false);
                         h.accent = ACCENT_ARCHER;
                         return BuildHumanoid(p, h);
                     }});
    builders.insert({"knight", Knight});
    // The darker blue is the team colour times 0.55, so a blue channel of 0.95 becomes 0.5225
    // while alpha stays 1.
    builders.insert({"mage", [](GameObject& p) {
                         Humanoid h =
                             MageLook("Mage", BLUE, Shade(BLUE, 0.55f), vec4(0.5f, 0.95f, 1.0f, 1.0f), false);
                         h.accent = ACCENT_MAGE;
                         return BuildHumanoid(p, h);
                     }});
}

}  // namespace look
