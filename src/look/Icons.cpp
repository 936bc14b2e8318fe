/*
 * Paints the look's icons and cards from simple shapes and serves them by name. Painters holds a
 * drawing function for each icon and PanelColors a colour for each card; Painted looks a key up in
 * both, paints on first use and keeps the result. Find normalises the requested name and picks the
 * card or the icon route, and Install registers it as the engine's sprite finder. Shapes are
 * listed from back to front, so their order within a painter matters.
 */
#include "look/Icons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

namespace look {

namespace {

using Kind = engine::SpriteShape::Kind;

// Lays shapes out in the sprite's box, from -1 to 1 on both axes.
struct Pen {
    // Borrowed from the caller: a Pen only appends to this sprite, so the sprite must outlive it.
    engine::Sprite& sprite;

    // Sizes are half extents, so a half of {0.5, 0.5} covers a width of 1. The radius value is the
    // corner radius of a rounded box but the band thickness of a ring, and amount is the share of
    // a ring that is drawn.
    void Shape(Kind kind, glm::vec2 c, glm::vec2 half, glm::vec4 color, float degrees = 0.0f,
               float radius = 0.0f, float amount = 1.0f) {
        sprite.shapes.push_back({kind, c, half, color, degrees, radius, amount});
    }
    void Box(glm::vec2 c, glm::vec2 h, glm::vec4 col, float deg = 0.0f) { Shape(Kind::Rect, c, h, col, deg); }
    void Round(glm::vec2 c, glm::vec2 h, glm::vec4 col, float r, float deg = 0.0f) {
        Shape(Kind::RoundedRect, c, h, col, deg, r);
    }
    void Disc(glm::vec2 c, float r, glm::vec4 col) { Shape(Kind::Ellipse, c, {r, r}, col); }
    void Ring(glm::vec2 c, float r, float t, glm::vec4 col, float deg = 0.0f, float amount = 1.0f) {
        Shape(Kind::Ring, c, {r, r}, col, deg, t, amount);
    }
    void Tri(glm::vec2 c, glm::vec2 h, glm::vec4 col, float deg = 0.0f) {
        Shape(Kind::Triangle, c, h, col, deg);
    }
    void Glow(glm::vec2 c, float r, glm::vec4 col) { Shape(Kind::SoftDisc, c, {r, r}, col); }
};

const glm::vec4 STEEL{0.86f, 0.9f, 0.95f, 1.0f};
const glm::vec4 STEEL_DARK{0.55f, 0.6f, 0.68f, 1.0f};
const glm::vec4 GOLD{1.0f, 0.78f, 0.2f, 1.0f};
const glm::vec4 GOLD_DARK{0.85f, 0.55f, 0.1f, 1.0f};
const glm::vec4 WOOD{0.6f, 0.36f, 0.18f, 1.0f};
const glm::vec4 WOOD_DARK{0.42f, 0.24f, 0.12f, 1.0f};
const glm::vec4 WHITE{1.0f};
const glm::vec4 RED{0.92f, 0.22f, 0.24f, 1.0f};
const glm::vec4 GREEN{0.3f, 0.82f, 0.35f, 1.0f};
const glm::vec4 BLUE{0.25f, 0.5f, 0.95f, 1.0f};
const glm::vec4 VIOLET{0.62f, 0.35f, 0.95f, 1.0f};
const glm::vec4 CYAN{0.5f, 0.95f, 1.0f, 1.0f};

void Warrior(Pen& p) {
    // A sword held point up, slightly turned.
    const float a = -35.0f;
    // Gives the point at a distance along the sword's axis. An upright shape turned by -35 degrees
    // points at 90 - 35 = 55 degrees, so at(0.98) is about (0.56, 0.80), where the tip goes.
    // Changing a turns the whole sword in one piece.
    auto at = [&](float along) {
        float r = glm::radians(90.0f + a);
        return glm::vec2(std::cos(r), std::sin(r)) * along;
    };
    p.Round(at(0.28f), {0.13f, 0.62f}, STEEL, 0.06f, a);
    p.Box(at(0.28f) + glm::vec2(0.0f), {0.03f, 0.55f}, STEEL_DARK, a);
    p.Tri(at(0.98f), {0.13f, 0.14f}, STEEL, a);
    p.Round(at(-0.38f), {0.36f, 0.07f}, GOLD, 0.05f, a);
    p.Round(at(-0.6f), {0.07f, 0.2f}, WOOD, 0.04f, a);
    p.Disc(at(-0.84f), 0.1f, GOLD);
}

void Archer(Pen& p) {
    // A bow opening to the right with a nocked arrow.
    p.Ring({0.22f, 0.0f}, 0.85f, 0.16f, WOOD, 180.0f, 0.5f);
    // The string stands at the ring's centre, x 0.22, and so closes the half circle.
    p.Box({0.22f, 0.0f}, {0.02f, 0.82f}, WHITE);
    p.Box({0.0f, 0.0f}, {0.72f, 0.045f}, STEEL_DARK);
    // Triangles point up when not turned; -90 degrees makes this one point right.
    p.Tri({0.8f, 0.0f}, {0.14f, 0.16f}, STEEL, -90.0f);
    p.Tri({-0.72f, 0.08f}, {0.08f, 0.12f}, RED, -90.0f);
    p.Tri({-0.72f, -0.08f}, {0.08f, 0.12f}, RED, -90.0f);
}

// Each layer is a rounded box over a triangle turned upside down. The blue layer is 0.6 wide to
// each side against 0.72 for the dark one beneath, which leaves a rim of 0.12.
void Knight(Pen& p) {
    // A kite shield with a cross.
    p.Round({0.0f, 0.3f}, {0.72f, 0.55f}, STEEL_DARK, 0.2f);
    p.Tri({0.0f, -0.5f}, {0.72f, 0.5f}, STEEL_DARK, 180.0f);
    p.Round({0.0f, 0.32f}, {0.6f, 0.45f}, BLUE, 0.14f);
    p.Tri({0.0f, -0.42f}, {0.6f, 0.42f}, BLUE, 180.0f);
    p.Box({0.0f, 0.08f}, {0.09f, 0.6f}, GOLD);
    p.Box({0.0f, 0.3f}, {0.42f, 0.09f}, GOLD);
}

void Mage(Pen& p) {
    // A staff with a glowing orb.
    p.Round({-0.12f, -0.28f}, {0.07f, 0.68f}, WOOD, 0.05f, 18.0f);
    // The glow is painted before the ring and the orb so that it stays behind them.
    p.Glow({0.18f, 0.58f}, 0.55f, glm::vec4(CYAN.r, CYAN.g, CYAN.b, 0.55f));
    p.Ring({0.18f, 0.58f}, 0.3f, 0.08f, GOLD);
    p.Disc({0.18f, 0.58f}, 0.22f, VIOLET);
    p.Disc({0.11f, 0.65f}, 0.08f, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
    p.Tri({-0.62f, 0.62f}, {0.1f, 0.14f}, CYAN);
    p.Tri({-0.62f, 0.56f}, {0.1f, 0.14f}, CYAN, 180.0f);
}

// Two overlapping triangles, one upside down, make a six-pointed star. Shifting each by 0.1 * s
// towards its own tip makes it reach 0.88 * s above and below the centre.
void Star(Pen& p, glm::vec2 c, float s, glm::vec4 col) {
    p.Tri(c + glm::vec2(0.0f, 0.1f * s), {0.9f * s, 0.78f * s}, col);
    p.Tri(c - glm::vec2(0.0f, 0.1f * s), {0.9f * s, 0.78f * s}, col, 180.0f);
}

// Keys must be lower case and carry no icon prefix, because Find reduces a name to that form
// before the lookup.
const std::map<std::string, std::function<void(Pen&)>>& Painters() {
    static const std::map<std::string, std::function<void(Pen&)>> icons = {
        {"warrior", Warrior},
        {"archer", Archer},
        {"knight", Knight},
        {"mage", Mage},
        {"coin",
         [](Pen& p) {
             p.Disc({0.0f, 0.0f}, 0.92f, GOLD_DARK);
             // Raising the lighter disc by 0.06 leaves a dark rim of 0.02 at the top and 0.14 at
             // the bottom, which gives the coin thickness.
             p.Disc({0.0f, 0.06f}, 0.84f, GOLD);
             p.Ring({0.0f, 0.06f}, 0.62f, 0.08f, GOLD_DARK);
             p.Round({0.0f, 0.06f}, {0.1f, 0.34f}, GOLD_DARK, 0.05f);
         }},
        {"star",
         [](Pen& p) {
             Star(p, {0.0f, 0.0f}, 1.0f, GOLD);
         }},
        {"heart",
         [](Pen& p) {
             p.Disc({-0.38f, 0.3f}, 0.45f, RED);
             p.Disc({0.38f, 0.3f}, 0.45f, RED);
             // The triangle is 0.82 wide to each side, close to the discs' outer edges at 0.83, so
             // the outline runs on without a visible step.
             p.Tri({0.0f, -0.28f}, {0.82f, 0.62f}, RED, 180.0f);
         }},
        {"chest",
         [](Pen& p) {
             p.Round({0.0f, -0.2f}, {0.9f, 0.55f}, WOOD, 0.1f);
             p.Round({0.0f, 0.45f}, {0.9f, 0.32f}, WOOD_DARK, 0.25f);
             p.Box({0.0f, 0.1f}, {0.92f, 0.07f}, GOLD);
             p.Round({0.0f, 0.05f}, {0.16f, 0.2f}, GOLD, 0.05f);
         }},
        {"lock",
         [](Pen& p) {
             p.Ring({0.0f, 0.3f}, 0.5f, 0.16f, STEEL_DARK, -90.0f, 0.5f);
             p.Round({0.0f, -0.3f}, {0.72f, 0.55f}, GOLD, 0.12f);
             p.Disc({0.0f, -0.22f}, 0.12f, GOLD_DARK);
         }},
        {"close",
         [](Pen& p) {
             p.Round({0.0f, 0.0f}, {0.16f, 0.9f}, WHITE, 0.1f, 45.0f);
             p.Round({0.0f, 0.0f}, {0.16f, 0.9f}, WHITE, 0.1f, -45.0f);
         }},
        {"check",
         [](Pen& p) {
             p.Round({-0.35f, -0.1f}, {0.14f, 0.42f}, GREEN, 0.1f, 45.0f);
             p.Round({0.2f, 0.05f}, {0.14f, 0.78f}, GREEN, 0.1f, -35.0f);
         }},
        {"play",
         [](Pen& p) {
             p.Tri({0.1f, 0.0f}, {0.8f, 0.8f}, WHITE, -90.0f);
         }},
        {"arrowup",
         [](Pen& p) {
             p.Tri({0.0f, 0.45f}, {0.75f, 0.5f}, WHITE);
             p.Box({0.0f, -0.4f}, {0.25f, 0.45f}, WHITE);
         }},
        {"arrowleft",
         [](Pen& p) {
             p.Tri({-0.45f, 0.0f}, {0.75f, 0.5f}, WHITE, 90.0f);
             p.Box({0.4f, 0.0f}, {0.45f, 0.25f}, WHITE);
         }},
        {"arrowright",
         [](Pen& p) {
             p.Tri({0.45f, 0.0f}, {0.75f, 0.5f}, WHITE, -90.0f);
             p.Box({-0.4f, 0.0f}, {0.45f, 0.25f}, WHITE);
         }},
        {"skull",
         [](Pen& p) {
             p.Disc({0.0f, 0.15f}, 0.75f, WHITE);
             p.Round({0.0f, -0.55f}, {0.42f, 0.3f}, WHITE, 0.1f);
             p.Disc({-0.3f, 0.1f}, 0.2f, glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
             p.Disc({0.3f, 0.1f}, 0.2f, glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
         }},
        {"gear",
         [](Pen& p) {
             // Eight teeth round a ring: the settings.
             for (int i = 0; i < 8; ++i) {
                 const float a = float(i) * 45.0f;
                 // Each tooth sits 0.7 from the centre. An untouched shape stands upright, so a -
                 // 90 turns its height outwards: the tooth at 0 degrees is turned by -90 and
                 // points right. It reaches from 0.5 to 0.9, and its inner end merges with the
                 // ring.
                 p.Round({0.7f * std::cos(glm::radians(a)), 0.7f * std::sin(glm::radians(a))}, {0.17f, 0.2f},
                         WHITE, 0.05f, a - 90.0f);
             }
             p.Ring({0.0f, 0.0f}, 0.66f, 0.36f, WHITE);
         }},
        {"flag",
         [](Pen& p) {
             p.Box({-0.55f, 0.0f}, {0.06f, 0.95f}, WOOD);
             p.Tri({-0.05f, 0.45f}, {0.45f, 0.5f}, RED, -90.0f);
         }},
    };
    return icons;
}

std::string Lower(const std::string& name) {
    std::string k;
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast.
    for (char c : name) k.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return k;
}

// "Icon_Warrior" becomes "warrior". The three prefixes are all five characters long, which is why
// one substr(5) serves them; a prefix of another length would need its own cut.
std::string Key(const std::string& name) {
    std::string k = Lower(name);
    // Content names icons "icon_warrior", "icon:warrior" or just "Warrior".
    for (const char* prefix : {"icon:", "icon_", "icon."})
        if (k.rfind(prefix, 0) == 0) k = k.substr(5);
    return k;
}

// The cards behind a soldier kind's details, in the kind's colour.
const std::map<std::string, glm::vec4>& PanelColors() {
    // The plain "panel" entry has to stay, since Find falls back to it for an unknown card.
    static const std::map<std::string, glm::vec4> colors = {
        {"panel", {0.3f, 0.34f, 0.48f, 1.0f}},         {"panel_warrior", {0.86f, 0.42f, 0.24f, 1.0f}},
        {"panel_archer", {0.32f, 0.68f, 0.32f, 1.0f}}, {"panel_knight", {0.36f, 0.5f, 0.78f, 1.0f}},
        {"panel_mage", {0.58f, 0.36f, 0.82f, 1.0f}},
    };
    return colors;
}

// A sprite of the look, painted the first time it is asked for (a start checks
// a few names and shows a few pictures, not all of them); null for a name the
// look does not know. Painted sprites never move: the map keeps its entries.
const engine::Sprite* Painted(const std::string& key) {
    static std::mutex guard;  // headless runs of several worlds ask from their threads
    static std::map<std::string, engine::Sprite> sprites;
    const std::lock_guard lock(guard);
    if (auto it = sprites.find(key); it != sprites.end()) return &it->second;
    const auto painter = Painters().find(key);
    const auto color = PanelColors().find(key);
    // This test must come before sprites[key], which inserts an entry. Otherwise an unknown name
    // would leave an empty sprite in the map and count as known from then on.
    if (painter == Painters().end() && color == PanelColors().end()) return nullptr;
    engine::Sprite& sprite = sprites[key];
    if (painter != Painters().end()) {
        Pen pen{sprite};
        painter->second(pen);
    }
    // A card gets only a colour and no shapes; Find and IsIcon tell icons from cards by that.
    if (color != PanelColors().end()) sprite.panelColor = color->second;
    return &sprite;
}

}  // namespace

// Returns null for an unknown icon, but not for a name starting with "panel": "panel_other" yields
// the plain card, while "Icon_Coin" yields the coin.
const engine::Sprite* Icons::Find(const std::string& name) {
    std::string lower = Lower(name);
    // A card whose name the look does not know still shows as the plain card.
    if (lower.rfind("panel", 0) == 0) {
        const engine::Sprite* card = Painted(lower);
        return card ? card : Painted("panel");
    }
    const engine::Sprite* sprite = Painted(Key(name));
    // The shapes test stops a card from coming through the icon route: "icon_panel" is reduced to
    // "panel", which Painted knows, but it has no shapes and so gives null.
    return sprite && !sprite->shapes.empty() ? sprite : nullptr;
}

// Find also returns cards, so the shapes are tested again here; a card name gives false.
bool Icons::IsIcon(const std::string& name) {
    const engine::Sprite* sprite = Find(name);
    return sprite && !sprite->shapes.empty();
}

// Asks the colour table and not Find, so "panel_other" is no panel here even though Find shows the
// plain card for it. Nothing is painted.
bool Icons::IsPanel(const std::string& name) {
    return PanelColors().count(Lower(name)) > 0;
}

// The names come out in alphabetical order, as the map sorts them, and without painting any icon.
std::vector<std::string> Icons::Names() {
    std::vector<std::string> names;
    for (const auto& [name, paint] : Painters()) names.push_back(name);
    return names;
}

std::vector<std::string> Icons::PanelNames() {
    std::vector<std::string> names;
    for (const auto& [name, color] : PanelColors()) names.push_back(name);
    return names;
}

// The pointers handed to the engine stay valid because Painted keeps its sprites in a static map
// and removes none.
void Icons::Install() {
    engine::Sprites::SetFinder([](const std::string& name) { return Find(name); });
}

}  // namespace look
