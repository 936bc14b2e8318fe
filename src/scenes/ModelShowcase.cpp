/*
 * Lays out a still battlefield with sample models, effects and interface elements in fixed places.
 * Register ties Build to the scene name; Build then creates the camera, scenery, cells, units,
 * shots and map pieces in world space and finishes with the screen-space Hud. Models go through
 * Place, while interface elements go through Rect, which Image and Label share. HealthBar and
 * FlatTile use those same helpers on small world-space canvases. Only the Hud's button reacts to
 * input, and its click count lives in its own handler.
 */
#include "scenes/ModelShowcase.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineDrawer.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "look/Icons.h"
#include "look/ModelLibrary.h"
#include "scenes/SceneStyle.h"

using engine::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// Downward tilt in degrees, shared by the camera and the health bars. Build's camera position also
// contains 0.7002075, which is 1 / tan(55°), so a new pitch needs a new factor there or the view
// no longer centres on the same spot.
constexpr float PITCH = 55.0f;
// Camera height. The camera stands 12 * 0.7002 = 8.40 behind its aim point, at z = 2.5 - 8.40 =
// -5.90, so its line of sight meets the ground at z = 2.5. The projection is orthographic, so
// height does not change how large things look.
constexpr float HEIGHT = 12.0f;

// Yaw is the only rotation taken here; a model that needs pitch has its angles set again on the
// returned root.
GameObject* Place(engine::World& world, const std::string& model, vec3 position, float yaw = 0.0f) {
    GameObject* root = world.CreateObject(model + "Unit");
    root->transform().SetPosition(position);
    root->transform().SetEulerAngles(vec3(0.0f, yaw, 0.0f));
    // The result is not checked, so a name the library cannot resolve gets no Wall block in its
    // place, as it would through SceneModels::Attach.
    ModelLibrary::Attach(model, *root);
    return root;
}

// Both anchors go to the same point, so the element keeps a fixed size and position is an offset
// from that point of the parent.
engine::RectTransform* Rect(GameObject& go, vec2 size, vec2 anchor, vec2 position) {
    auto* r = go.AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return r;
}

engine::Image* Image(GameObject& parent, const std::string& name, vec2 size, vec2 anchor, vec2 position,
                     vec4 color, const std::string& sprite = "", float radius = 0.0f) {
    GameObject* go = parent.world().CreateObject(name, &parent);
    Rect(*go, size, anchor, position);
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    image->cornerRadius = radius;
    return image;
}

engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                    vec2 box, vec2 anchor, vec2 position, vec4 color = SceneStyle::TEXT) {
    GameObject* go = parent.world().CreateObject(name, &parent);
    Rect(*go, box, anchor, position);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = true;
    return t;
}

// Sizes and offsets are in units of a 1080 x 1920 reference, twice the 540 x 960 screen that the
// header's button position is given for.
void Hud(engine::World& world) {
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = vec2(1080.0f, 1920.0f);

    // Anchored to the middle of the top edge, so offsets into the screen have a negative y; those
    // from the bottom anchor further down are positive.
    const vec2 top{0.5f, 1.0f};
    Image(*canvasObject, "TopBar", {1040.0f, 170.0f}, top, {0.0f, -105.0f}, SceneStyle::PANEL, "rounded",
          36.0f);
    Label(*canvasObject, "Level", "LEVEL 3", 56.0f, {400.0f, 80.0f}, top, {-250.0f, -80.0f});
    for (int i = 0; i < 3; ++i) {
        // The three dots show three different states side by side: green, gold and the pale panel
        // colour, at x = -330, -260 and -190.
        vec4 c =
            i == 0 ? SceneStyle::BUTTON_GREEN : (i == 1 ? SceneStyle::TEXT_GOLD : SceneStyle::PANEL_LIGHT);
        Image(*canvasObject, "Stage" + std::to_string(i), {44.0f, 44.0f}, top,
              {-330.0f + float(i) * 70.0f, -145.0f}, c, "circle");
    }
    Image(*canvasObject, "MoneyBack", {360.0f, 90.0f}, top, {300.0f, -105.0f}, SceneStyle::PANEL_LIGHT,
          "rounded", 45.0f);
    Image(*canvasObject, "Coin", {76.0f, 76.0f}, top, {160.0f, -105.0f}, vec4(1.0f), "Coin");
    Label(*canvasObject, "Money", "<mspace=0.6em>12</mspace>,<mspace=0.6em>345</mspace>", 54.0f,
          {260.0f, 80.0f}, top, {330.0f, -105.0f}, SceneStyle::TEXT_GOLD);

    // The squad counters, one per soldier kind.
    const char* kinds[] = {"Warrior", "Archer", "Knight", "Mage"};
    const vec2 bottom{0.5f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        // Gives x = -390, -130, 130 and 390: a row centred on the screen, with 40 units between
        // the 220 wide slots.
        float x = -390.0f + float(i) * 260.0f;
        Image(*canvasObject, std::string("Slot") + kinds[i], {220.0f, 150.0f}, bottom, {x, 330.0f},
              vec4(1.0f), std::string("panel_") + kinds[i], 30.0f);
        // The kind's name doubles as the icon's sprite name, and with "panel_" in front as the
        // slot's, so a changed entry in kinds needs both sprites.
        Image(*canvasObject, std::string("Icon") + kinds[i], {110.0f, 110.0f}, bottom, {x - 40.0f, 330.0f},
              vec4(1.0f), kinds[i]);
        Label(*canvasObject, std::string("Count") + kinds[i], "x" + std::to_string(i + 2), 50.0f,
              {100.0f, 70.0f}, bottom, {x + 60.0f, 330.0f});
    }
    // A bar filled in part, and a radial fill.
    engine::Image* back = Image(*canvasObject, "BarBack", {600.0f, 40.0f}, bottom, {-150.0f, 460.0f},
                                SceneStyle::HEALTH_BACK, "rounded", 20.0f);
    (void)back;
    // Four units smaller than the back on every side, with the corner radius cut from 20 to 16 to
    // match, so the back shows as an even border.
    engine::Image* fill = Image(*canvasObject, "BarFill", {592.0f, 32.0f}, bottom, {-150.0f, 460.0f},
                                SceneStyle::HEALTH_PLAYER, "rounded", 16.0f);
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0.65f);
    engine::Image* radial = Image(*canvasObject, "Radial", {90.0f, 90.0f}, bottom, {300.0f, 460.0f},
                                  SceneStyle::TEXT_GOLD, "circle");
    radial->type = engine::Image::Type::Filled;
    radial->fillMethod = engine::Image::FillMethod::Radial360;
    radial->SetFillAmount(0.7f);
    Image(*canvasObject, "Ring", {120.0f, 120.0f}, bottom, {440.0f, 460.0f}, SceneStyle::RING_TUTORIAL,
          "ring", 10.0f);

    // A button whose panel turns from blue to green once clicked, gold when clicked again.
    engine::Image* panel = Image(*canvasObject, "Button", {460.0f, 130.0f}, bottom, {0.0f, 120.0f},
                                 SceneStyle::BUTTON_BLUE, "rounded", 40.0f);
    // The panel's centre is 120 units above the bottom edge. On a 540 x 960 screen that is 60
    // pixels, so the button sits at x = 270, y = 960 - 60 = 900. BUTTON_X and BUTTON_Y in the
    // header repeat this and must change with it.
    auto* button = panel->gameObject().AddComponent<engine::Button>();
    engine::Text* caption =
        Label(panel->gameObject(), "Caption", "TAP ME", 56.0f, {440.0f, 110.0f}, vec2(0.5f), vec2(0.0f));
    // The count is on the heap because the handler outlives this function; copies of the handler
    // share the one counter. The captured panel and caption pointers are raw: the panel's object
    // carries the button itself and the caption is its child.
    auto clicks = std::make_shared<int>(0);
    button->onClick.Add([panel, caption, clicks] {
        // One click turns it green, any further click gold: a doubled tap shows.
        ++*clicks;
        panel->color = *clicks == 1 ? SceneStyle::BUTTON_GREEN : SceneStyle::TEXT_GOLD;
        caption->SetText(*clicks == 1 ? "DONE!" : "AGAIN!");
    });
}

// Only the fill follows fraction; the number above the bar is a fixed sample. The bar is a child
// of the unit and moves with it.
void HealthBar(GameObject& unit, float fraction) {
    engine::World& world = unit.world();
    GameObject* bar = world.CreateObject("HealthBar", &unit);
    bar->transform().SetLocalPosition(vec3(0.0f, 1.15f, 0.0f));
    // Tilted by the camera's pitch so that the bar faces the view squarely. This relies on the
    // unit having no yaw of its own, as the rotation is local.
    bar->transform().SetLocalEulerAngles(vec3(PITCH, 0.0f, 0.0f));
    // One canvas unit becomes a hundredth of a world unit, so the 88 wide back spans 0.88 of a
    // one-unit cell.
    bar->transform().SetLocalScale(vec3(0.01f));
    Rect(*bar, {84.0f, 14.0f}, vec2(0.5f), vec2(0.0f));
    bar->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    Image(*bar, "Back", {88.0f, 18.0f}, vec2(0.5f), vec2(0.0f), SceneStyle::HEALTH_BACK, "rounded", 6.0f);
    engine::Image* fill = Image(*bar, "Fill", {80.0f, 10.0f}, vec2(0.5f), vec2(0.0f),
                                SceneStyle::HEALTH_PLAYER, "rounded", 5.0f);
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(fraction);
    Label(*bar, "Points", "14", 26.0f, {80.0f, 30.0f}, vec2(0.5f), {0.0f, 22.0f});
}

void FlatTile(engine::World& world, vec3 position, vec4 color, bool ring) {
    GameObject* tile = world.CreateObject("Tile");
    // Raised a little so that the tile does not flicker against a surface at the same height.
    tile->transform().SetPosition(position + vec3(0.0f, 0.005f, 0.0f));
    tile->transform().SetEulerAngles(vec3(90.0f, 0.0f, 0.0f));
    tile->transform().SetLocalScale(vec3(0.01f));
    // At a scale of 0.01 the tile is 0.92 wide, leaving a 0.08 gap to the next one. The optional
    // ring, at 1.12, reaches past the tile's edge on each side.
    Rect(*tile, {92.0f, 92.0f}, vec2(0.5f), vec2(0.0f));
    tile->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    Image(*tile, "Color", {92.0f, 92.0f}, vec2(0.5f), vec2(0.0f), color, "rounded", 10.0f);
    if (ring)
        Image(*tile, "Pulse", {112.0f, 112.0f}, vec2(0.5f), vec2(0.0f), SceneStyle::RING_SELECT, "ring",
              8.0f);
}

}  // namespace

void ModelShowcase::Register(engine::World& world) {
    // Build does not install the icons itself, so code that calls it without Register has to see
    // to them.
    look::Icons::Install();
    world.RegisterScene(SCENE, [](engine::World& w) { Build(w); });
}

void ModelShowcase::Build(engine::World& world) {
    // Lives until the function returns, so everything below, the Hud included, is created inside
    // it.
    engine::World::BuildScope scope(world);
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Framed like the first stage of a 3 x 3 battle.
    cameraObject->transform().SetPosition(vec3(0.0f, HEIGHT, 2.5f - HEIGHT * 0.7002075f));
    cameraObject->transform().SetEulerAngles(vec3(PITCH, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.6f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100.0f;
    camera->backgroundColor = SceneStyle::SKY;

    for (int slot = -1; slot <= 1; ++slot) {
        GameObject* piece = world.CreateObject("Scenery");
        // Centres fall at z = -7.5, 2.5 and 12.5. Each piece is 10 long, so they join end to end,
        // with the middle one centred on the camera's aim point.
        piece->transform().SetPosition(vec3(0.0f, 0.0f, 2.5f + float(slot) * 10.0f));
        ModelLibrary::AttachEnvironment(*piece, 3, 10.0f, slot + 1);
    }

    // Cells: the squad's grid in front, the enemy's behind a wall row.
    for (int x = 0; x < 3; ++x) {
        // Rows -1 to 1 are the squad's, 3 is the wall row and 4 to 6 the enemy's; row 2 is left
        // out as a gap between the sides.
        for (int z : {-1, 0, 1, 3, 4, 5, 6}) {
            vec3 p(float(x - 1), 0.0f, float(z));
            Place(world, "Cell", p);
            bool enemy = z >= 3;
            // Checkerboard by the parity of x + z. For x = 0, z = -1 the remainder is -1 in C++,
            // which still counts as true, so negative rows alternate correctly; comparing with 1
            // would break them.
            vec4 color = ((x + z) % 2) ? (enemy ? SceneStyle::ENEMY_CELL_LIGHT : SceneStyle::CELL_LIGHT)
                                       : (enemy ? SceneStyle::ENEMY_CELL_DARK : SceneStyle::CELL_DARK);
            // Only the squad's centre cell, at the world origin, gets the selection ring.
            FlatTile(world, p, color, x == 1 && z == 0);
        }
    }

    const char* squad[3][3] = {
        {"Warrior", "Archer", "Knight"}, {"Mage", "Warrior", "Archer"}, {"Knight", "Mage", "Warrior"}};
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 3; ++x) {
            // Row 0 lands at z = 1, nearest the enemy, and row 2 at z = -1.
            GameObject* u = Place(world, squad[row][x], vec3(float(x - 1), 0.0f, float(1 - row)));
            if (row == 0 && x == 0) HealthBar(*u, 0.6f);
            // Models without an animator are skipped. The offset runs from 0 at the first unit to
            // (2 + 2) * 0.3 = 1.2 at the last, so neighbours in a row get different values.
            if (auto* a = u->GetComponentInChildren<engine::Animator>(true))
                a->SetFloat("IdleOffset", float(x + row) * 0.3f);
        }
    // Every enemy-side model once: three rows of units, the wall row, and the
    // cannon and small chest off the lane.
    const char* enemies[3][3] = {{"EnemyArcher", "Ballista", "Goblin"},
                                 {"Brute", "ChestBig", "EnemyMage"},
                                 {"EnemyArchmage", "BallistaHeavy", "EnemyArcherVeteran"}};
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 3; ++x) Place(world, enemies[row][x], vec3(float(x - 1), 0.0f, float(4 + row)));
    Place(world, "Wall", vec3(-1.0f, 0.0f, 3.0f));
    Place(world, "Scarecrow", vec3(0.0f, 0.0f, 3.0f));
    Place(world, "Rampart", vec3(1.0f, 0.0f, 3.0f));
    Place(world, "Cannon", vec3(-2.2f, 0.0f, 5.0f));
    Place(world, "Chest", vec3(2.2f, 0.0f, 5.6f));

    // Shots in flight.
    GameObject* beam = Place(world, "Beam", vec3(0.0f));
    // The root stands at the origin without rotation, so these points read the same in local and
    // world space. The line runs from just in front of the EnemyArcher at (-1, 0, 4) to the
    // Warrior in the squad's centre.
    if (auto* line = beam->GetComponentInChildren<engine::LineDrawer>()) {
        line->SetPosition(0, vec3(-1.0f, 0.75f, 3.85f));
        line->SetPosition(1, vec3(0.0f, 0.5f, 0.0f));
    }
    GameObject* arrow = Place(world, "Arrow", vec3(-0.4f, 1.3f, 2.2f));
    arrow->transform().SetEulerAngles(vec3(-10.0f, 15.0f, 0.0f));
    Place(world, "LightningBall", vec3(0.6f, 1.6f, 2.6f));
    GameObject* ball = Place(world, "Ball", vec3(1.0f, 0.8f, 2.0f));
    (void)ball;
    GameObject* bolt = Place(world, "Bolt", vec3(0.25f, 0.8f, 2.4f));
    // Turned half round to point down the z axis, from the enemy's side towards the squad.
    bolt->transform().SetEulerAngles(vec3(0.0f, 180.0f, 0.0f));
    // This and the next two share the squad's back row, each on a different cell.
    Place(world, "LightningStrike", vec3(1.0f, 0.0f, -1.0f));
    Place(world, "TutorialMarker", vec3(-1.0f, 1.1f, -1.0f));
    Place(world, "DeathPuff", vec3(0.0f, 0.4f, -1.0f));
    // The world map's pieces, off the lane.
    Place(world, "Car", vec3(-3.1f, 0.0f, 1.2f), 20.0f);
    Place(world, "PoliceCar", vec3(3.1f, 0.0f, 1.6f), -30.0f);
    Place(world, "House", vec3(-3.4f, 0.0f, 6.5f), 30.0f);
    Place(world, "HouseRed", vec3(3.5f, 0.0f, 6.0f), -20.0f);
    // Like the other map pieces, kept at least 2.8 from the centre line, clear of the cells, which
    // end at 1.5.
    Place(world, "MissionMarker", vec3(3.0f, 0.0f, -2.5f));
    Place(world, "DirectionArrow", vec3(-2.8f, 0.0f, -1.5f), 40.0f);
    Place(world, "Road", vec3(-3.2f, 0.0f, 3.5f));

    Hud(world);
}
