/*
 * Assembles the map scene in one pass: the town with its colliders, the touch interface, the car,
 * the camera and the mission logic. The list of mission points shapes the rest: roads are laid
 * between them, buildings and plants keep clear of them, and the map controller receives a
 * transform for each. Build wires the parts by plain pointers, so the order counts: the interface
 * comes before the car that reads its joystick, and the car before the camera, controller and
 * tutorial that refer to it.
 */
#include "scenes/MapScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "analytics/AttributionPersistentSingleton.h"
#include "content/GameContent.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/StaticBatch.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/GlobalConstants.h"
#include "look/MapModels.h"
#include "look/ModelLibrary.h"
#include "map/CarDirectonArrow.h"
#include "map/CarMovement.h"
#include "map/CarWheels.h"
#include "map/MapCameraFollow.h"
#include "map/MapController.h"
#include "map/MapMissionMarker.h"
#include "map/MovementTutorial.h"
#include "map/MovementTutorialManager.h"
#include "map/PoliceCar.h"
#include "scenes/SceneStyle.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiBuilder.h"
#include "scenes/sound/ButtonSound.h"
#include "scenes/sound/CarEngineSound.h"
#include "scenes/sound/GameSoundCues.h"
#include "squad/MoneyController.h"
#include "squad/UIMoneyBalance.h"
#include "squad/UISquadButton.h"
#include "ui/battle/UILevelNumber.h"
#include "ui/effects/CalmMotion.h"
#include "ui/effects/UIButtonBounce.h"
#include "ui/settings/UISettingsPanel.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr glm::vec4 MAP_SKY{0.55f, 0.78f, 0.95f, 1.0f};
// Steep enough to see round the car, shallow enough that a marker a road's
// length ahead shows its whole pin below the top buttons.
constexpr float CAMERA_PITCH = 42.0f;
// The line from the camera to the car falls at about 54 degrees (30 down for 22 forward), steeper
// than the 42 degree pitch. The car therefore sits some 12 degrees below the middle of the view,
// and changing either value alone shifts it on the screen.
constexpr glm::vec3 CAMERA_OFFSET{0.0f, 30.0f, -22.0f};
// Grass reaches past the border walls, so the view never shows the edge of the world.
constexpr float GROUND_SIZE = 2.0f * MapScene::HALF_SIZE + 90.0f;
constexpr float STATIC_CELL = 28.0f;

// Distance on the ground from p to the segment a-b.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    // t tells how far along the segment the nearest point lies. From a = (0, 0) to b = (10, 0), p
    // = (5, 3) gives 0.5 and a distance of 3; p = (13, 4) gives 1.3, clamped to 1, and a distance
    // of 5. A segment of no length takes 0, which avoids dividing by zero.
    float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Drops the height: world z becomes the y of the result, so p.y in the ground checks below means
// z.
glm::vec2 Flat(glm::vec3 v) {
    return glm::vec2(v.x, v.z);
}

// The road network: the loop through the mission points and a lane from the
// car's start to the first point.
std::vector<std::pair<glm::vec3, glm::vec3>> Roads() {
    const auto& points = MapScene::MissionPoints();
    std::vector<std::pair<glm::vec3, glm::vec3>> roads;
    // The modulo joins the last point back to the first, so eight points give eight roads. The
    // lane goes in after them, and BuildTown relies on finding it with roads.back().
    for (size_t i = 0; i < points.size(); ++i) roads.emplace_back(points[i], points[(i + 1) % points.size()]);
    roads.emplace_back(glm::vec3(MapScene::CAR_START.x, 0.0f, MapScene::CAR_START.z - 8.0f), points.front());
    return roads;
}

// Free ground: away from every road, mission point and the car's start by `clearance`.
bool IsClear(glm::vec2 p, float clearance, const std::vector<std::pair<glm::vec3, glm::vec3>>& roads) {
    // Distances run to the middle of the road, so half its width is added. The clearance stands
    // for the radius of the thing to be placed plus the gap wanted around it.
    for (const auto& road : roads)
        if (DistanceToSegment(p, Flat(road.first), Flat(road.second)) <
            MapScene::ROAD_WIDTH * 0.5f + clearance)
            return false;
    for (glm::vec3 point : MapScene::MissionPoints())
        if (glm::length(p - Flat(point)) < MapScene::MARKER_RADIUS + 3.0f + clearance) return false;
    if (glm::length(p - Flat(MapScene::CAR_START)) < 6.0f + clearance) return false;
    return std::fabs(p.x) < MapScene::HALF_SIZE - clearance &&
           std::fabs(p.y) < MapScene::HALF_SIZE - clearance;
}

// A cheap fixed hash: the town looks the same on every run.
float Hash(int x, int z, int salt) {
    // Unsigned arithmetic wraps on overflow, and negative coordinates convert in a defined way, so
    // a cell and salt keep giving the same number. The result runs from 0 to 1 with both ends
    // possible, which matters to code that would use it as an index.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(z) * 668265263u +
                 static_cast<unsigned>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// The position is the object's foot on the ground and boxCenter is relative to it, so callers pass
// half the box's height to stand it on the ground.
GameObject* Solid(GameObject& parent, const std::string& name, glm::vec3 position, glm::vec3 boxSize,
                  glm::vec3 boxCenter) {
    GameObject* g = engine::World::Current().CreateObject(name, &parent);
    g->transform().SetPosition(position);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = boxSize;
    box->center = boxCenter;
    return g;
}

// Fills one Town root that is merged at the end. Whatever is to be drawn as part of the town has
// to hang under that root before CombineStatic runs.
void BuildTown(engine::World& world) {
    GameObject* town = world.CreateObject("Town");
    const auto roads = Roads();

    GameObject* ground = world.CreateObject("Ground", town);
    ground->SetLayer(SceneStyle::LAYER_GROUND);
    MapModels::AttachGround(*ground, GROUND_SIZE);
    auto* groundBox = ground->AddComponent<engine::BoxCollider>();
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0, where roads and
    // buildings stand.
    groundBox->size = glm::vec3(GROUND_SIZE, 1.0f, GROUND_SIZE);
    groundBox->center = glm::vec3(0.0f, -0.5f, 0.0f);

    GameObject* roadRoot = world.CreateObject("Roads", town);
    for (const auto& road : roads)
        MapModels::AttachRoad(*roadRoot, road.first, road.second, MapScene::ROAD_WIDTH);
    for (glm::vec3 point : MapScene::MissionPoints())
        MapModels::AttachJunction(*roadRoot, point, MapScene::ROAD_WIDTH * 0.5f);
    MapModels::AttachJunction(*roadRoot, roads.back().first, MapScene::ROAD_WIDTH * 0.5f);

    // The edge of the map: stone walls the car cannot pass.
    GameObject* border = world.CreateObject("Border", town);
    const float h = MapScene::HALF_SIZE;
    // Sides 0 and 1 run along x at +z and -z, sides 2 and 3 along z at +x and -x. Walls are 2
    // thick and centred at h + 1, so the inner face lies at HALF_SIZE. A length of 2h + 4 reaches
    // the outer face of the neighbouring walls, which closes the corners.
    for (int side = 0; side < 4; ++side) {
        bool alongX = side < 2;
        float sign = side % 2 == 0 ? 1.0f : -1.0f;
        glm::vec3 position =
            alongX ? glm::vec3(0.0f, 0.0f, sign * (h + 1.0f)) : glm::vec3(sign * (h + 1.0f), 0.0f, 0.0f);
        glm::vec3 size =
            alongX ? glm::vec3(2.0f * h + 4.0f, 1.6f, 2.0f) : glm::vec3(2.0f, 1.6f, 2.0f * h + 4.0f);
        GameObject* wall =
            Solid(*border, "BorderWall", position, glm::vec3(size.x, 6.0f, size.z), glm::vec3(0, 3, 0));
        MapModels::AttachBorderWall(*wall, size);
    }

    // Houses and blocks of flats on a jittered grid, wherever the ground is free.
    GameObject* buildings = world.CreateObject("Buildings", town);
    GameObject* nature = world.CreateObject("Nature", town);
    int variant = 0;
    for (int gx = -5; gx <= 5; ++gx) {
        for (int gz = -5; gz <= 5; ++gz) {
            // Eleven by eleven plots stand 14 apart, each shifted by up to 2 units on either axis:
            // gx = 5 lands between 68 and 72. Every property has its own salt; sharing one would
            // make two of them vary together.
            glm::vec2 p(static_cast<float>(gx) * 14.0f + (Hash(gx, gz, 1) - 0.5f) * 4.0f,
                        static_cast<float>(gz) * 14.0f + (Hash(gx, gz, 2) - 0.5f) * 4.0f);
            float roll = Hash(gx, gz, 3);
            // One roll settles both whether a plot is built on and how high: up to 0.12 it stays
            // open, up to 0.72 it may get a house 3.5 to 4.5 high, above that flats 9 to 15 high.
            bool tall = roll > 0.72f;
            glm::vec3 size(6.0f + Hash(gx, gz, 4) * 3.0f,
                           tall ? 9.0f + Hash(gx, gz, 5) * 6.0f : 3.5f + Hash(gx, gz, 5),
                           6.0f + Hash(gx, gz, 6) * 3.0f);
            // Half the diagonal of the footprint is the radius of a circle that holds the building
            // at any turn. A 9 by 9 footprint reaches about 6.4, so the quarter turn below cannot
            // push a corner onto a road.
            float reach = 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
            if (roll > 0.12f && IsClear(p, reach + 1.5f, roads)) {
                GameObject* b =
                    Solid(*buildings, tall ? "Flats" : "House", glm::vec3(p.x, 0.0f, p.y),
                          glm::vec3(size.x, size.y, size.z), glm::vec3(0.0f, size.y * 0.5f, 0.0f));
                b->transform().SetEulerAngles(glm::vec3(0.0f, Hash(gx, gz, 7) > 0.5f ? 90.0f : 0.0f, 0.0f));
                MapModels::AttachBuilding(*b, size, variant++);
                continue;
            }
            // Where a building does not fit, a tree, a bush or a rock may.
            for (int k = 0; k < 3; ++k) {
                // Each try lands up to 5 units from the plot's centre on either axis. The salts go
                // up in blocks of ten, so k has to stay below 10 or one property's salts run into
                // the next one's.
                glm::vec2 q = p + glm::vec2(Hash(gx, gz, 10 + k) - 0.5f, Hash(gx, gz, 20 + k) - 0.5f) * 10.0f;
                if (!IsClear(q, 1.5f, roads)) continue;
                float kind = Hash(gx, gz, 30 + k);
                // A kind of 0.5 gives a pine, 0.75 a rock and 0.9 a bush. The limit of 0.85 occurs
                // again in blocks and must match, or rocks would lose their collider or bushes
                // gain one.
                const char* model = kind < 0.4f    ? "Tree"
                                    : kind < 0.7f  ? "PineTree"
                                    : kind < 0.85f ? "Rock"
                                                   : "Bush";
                bool blocks = kind < 0.85f;  // bushes are driven through
                GameObject* piece = blocks ? Solid(*nature, model, glm::vec3(q.x, 0.0f, q.y),
                                                   glm::vec3(0.45f, 1.2f, 0.45f), glm::vec3(0.0f, 0.6f, 0.0f))
                                           : world.CreateObject(model, nature);
                if (!blocks) piece->transform().SetPosition(glm::vec3(q.x, 0.0f, q.y));
                piece->transform().SetLocalScale(glm::vec3(3.5f + Hash(gx, gz, 40 + k)));
                piece->transform().SetEulerAngles(glm::vec3(0.0f, Hash(gx, gz, 50 + k) * 360.0f, 0.0f));
                ModelLibrary::Attach(model, *piece);
            }
        }
    }
    // Nothing of the town moves: drawn as a few merged meshes, culled by squares
    // of two plots a side.
    engine::CombineStatic(*town, STATIC_CELL);
}

// Holds the recipe for a marker, not a marker. CalmMotion is asked when the recipe runs, so the
// choice between moving and still is made as the marker is built.
engine::Template<MapMissionMarker> MarkerTemplate() {
    return engine::Template<MapMissionMarker>("MissionMarker", [](GameObject& root) {
        auto* trigger = root.AddComponent<engine::BoxCollider>();
        // A trigger notices the car without stopping it, so the car can drive onto the spot.
        trigger->isTrigger = true;
        trigger->size = glm::vec3(MapScene::MARKER_RADIUS * 2.0f, 3.0f, MapScene::MARKER_RADIUS * 2.0f);
        trigger->center = glm::vec3(0.0f, 1.5f, 0.0f);
        auto* marker = root.AddComponent<MapMissionMarker>();
        marker->_areaReanderer = MapModels::AttachMarkerArea(root, MapScene::MARKER_RADIUS);
        marker->_areaGreen = MapModels::AreaMaterial(false);
        marker->_areaRed = MapModels::AreaMaterial(true);
        GameObject* pin = MapModels::AttachMarkerPin(root, 3.2f);
        marker->_marker = pin;
        // The pin bobs and turns so the eye finds it (it stands still for a calmed eye).
        if (!CalmMotion::On()) {
            engine::Tweens::LocalMoveY(pin->transform(), 3.9f, 0.8f)
                ->SetEase(engine::Ease::InOutSine)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                ->SetIdleFrameRate(MapScene::MARKER_FRAME_RATE);
            // A full turn ends where it began, so a rotation by the shortest way would not move at
            // all; FastBeyond360 makes it go all the way round. Linear easing keeps the speed even
            // across each restart.
            engine::Tweens::LocalRotate(pin->transform(), glm::vec3(0.0f, 360.0f, 0.0f), 3.0f,
                                        engine::RotateMode::FastBeyond360)
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1, engine::LoopType::Restart)
                ->SetIdleFrameRate(MapScene::MARKER_FRAME_RATE);
        }
        return marker;
    });
}

struct CarBuilt {
    PoliceCar* police = nullptr;
    CarDirectonArrow* arrow = nullptr;
};

// The joystick is stored in both the car and its wheels, so it must already exist and stay in the
// scene as long as they do.
CarBuilt BuildCar(engine::World& world, engine::Joystick* joystick) {
    GameObject* car = world.CreateObject("PoliceCar");
    car->SetTag(GlobalConstants::MAP_CAR_TAG);
    car->transform().SetPosition(MapScene::CAR_START);
    auto* controller = car->AddComponent<engine::CharacterController>();
    controller->radius = 1.1f;
    // The height is twice the radius, so the capsule is a ball of radius 1.1; its centre at 1.1
    // puts the lowest point at the car's origin.
    controller->height = 2.2f;
    controller->center = glm::vec3(0.0f, 1.1f, 0.0f);
    controller->stepOffset = 0.3f;
    controller->slopeLimit = 40.0f;

    auto* police = car->AddComponent<PoliceCar>();
    auto* movement = car->AddComponent<CarMovement>();
    movement->_controller = controller;
    movement->_walkSpeed = 12.0f;
    movement->_rotationSpeed = 5.0f;
    police->_joystick = joystick;
    police->_movement = movement;
    // The sound takes its top speed from the movement, so this line has to stay after _walkSpeed
    // is set; tuning the speed above then carries over to the sound.
    car->AddComponent<CarEngineSound>()->_topSpeed = movement->_walkSpeed;

    MapModels::CarParts parts = MapModels::AttachPoliceCar(*car);
    auto* wheels = car->AddComponent<CarWheels>();
    wheels->_joystick = joystick;
    wheels->_wheelLeft = parts.wheelLeft;
    wheels->_wheelRight = parts.wheelRight;

    GameObject* arrowObject = world.CreateObject("DirectionArrow", car);
    MapModels::ArrowParts arrowParts = MapModels::AttachDirectionArrow(*arrowObject, 4.6f);
    auto* arrow = arrowObject->AddComponent<CarDirectonArrow>();
    arrow->_arrowCenter = arrowParts.center;
    arrow->_arrowHead = arrowParts.head;
    return {police, arrow};
}

// Both anchors sit on one point, so sizeDelta is the full size of the node and does not change
// with the parent's; position is the offset from that point.
GameObject* UiNode(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 anchor,
                   glm::vec2 position) {
    GameObject* g = engine::World::Current().CreateObject(name, &parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return g;
}

engine::Text* UiLabel(GameObject& parent, const std::string& name, const std::string& text, float size,
                      glm::vec2 box, glm::vec2 position) {
    GameObject* g = UiNode(parent, name, box, glm::vec2(0.5f), position);
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = SceneStyle::TEXT;
    return t;
}

// A label whose words come from the string tables.
engine::Text* UiWords(GameObject& parent, const std::string& name, const std::string& key, float size,
                      glm::vec2 box, glm::vec2 position) {
    engine::Text* t = UiLabel(parent, name, "", size, box, position);
    t->SetKey(key);
    return t;
}

struct Interface {
    engine::Joystick* joystick = nullptr;
    engine::CanvasGroup* hint = nullptr;
};

// Children are created from back to front: the joystick area covers the whole canvas, so it comes
// first, and the buttons made after it lie on top and get their own taps.
Interface BuildInterface(engine::World& world) {
    Interface ui;
    GameObject* canvasObject = UiBuilder::Canvas(world, "Canvas");

    // The whole screen is the joystick's touch area: the stick appears under the finger.
    GameObject* area = world.CreateObject("JoystickArea", canvasObject);
    auto* areaRect = area->AddComponent<RectTransform>();
    areaRect->anchorMin = glm::vec2(0.0f);
    areaRect->anchorMax = glm::vec2(1.0f);
    areaRect->sizeDelta = glm::vec2(0.0f);
    auto* areaImage = area->AddComponent<engine::Image>();
    // Fully transparent but still a raycast target: the image is there only to catch the finger.
    areaImage->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    areaImage->raycastTarget = true;
    GameObject* background =
        UiNode(*area, "Background", glm::vec2(280.0f), glm::vec2(0.5f, 0.25f), glm::vec2(0.0f));
    auto* backgroundImage = background->AddComponent<engine::Image>();
    backgroundImage->sprite = "circle";
    backgroundImage->color = glm::vec4(0.1f, 0.12f, 0.2f, 0.45f);
    backgroundImage->raycastTarget = false;
    GameObject* handle = UiNode(*background, "Handle", glm::vec2(120.0f), glm::vec2(0.5f), glm::vec2(0.0f));
    auto* handleImage = handle->AddComponent<engine::Image>();
    handleImage->sprite = "circle";
    handleImage->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
    handleImage->raycastTarget = false;
    auto* joystick = area->AddComponent<engine::Joystick>();
    joystick->floating = true;
    joystick->deadZone = 0.12f;
    joystick->handleRange = 1.0f;
    joystick->background = background->GetComponent<RectTransform>();
    joystick->handle = handle->GetComponent<RectTransform>();
    ui.joystick = joystick;

    // The driving hint: shown until the player has driven once.
    GameObject* hint = UiNode(*canvasObject, "MovementTutor", glm::vec2(860.0f, 340.0f),
                              glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 240.0f));
    auto* hintImage = hint->AddComponent<engine::Image>();
    hintImage->sprite = "rounded";
    hintImage->cornerRadius = 40.0f;
    hintImage->color = SceneStyle::PANEL;
    hintImage->raycastTarget = false;
    auto* group = hint->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;  // the finger must reach the joystick underneath
    group->interactable = false;
    UiWords(*hint, "Title", "drag_to_drive", 68.0f, glm::vec2(820.0f, 100.0f), glm::vec2(0.0f, 95.0f))
        ->color = SceneStyle::TEXT_GOLD;
    // A finger still down drives on through the marker: the battle starts once the car stops on it.
    UiWords(*hint, "Subtitle", "touch_and_steer_to_marker", 40.0f, glm::vec2(820.0f, 100.0f),
            glm::vec2(0.0f, -20.0f));
    UiWords(*hint, "StopHint", "let_go_to_stop_on_marker", 40.0f, glm::vec2(820.0f, 60.0f),
            glm::vec2(0.0f, -105.0f));
    ui.hint = group;

    // To the squad editor.
    GameObject* squad = UiNode(*canvasObject, "SquadButton", glm::vec2(300.0f, UiBuilder::TARGET),
                               glm::vec2(1.0f, 1.0f), glm::vec2(-190.0f, -130.0f));
    auto* squadImage = squad->AddComponent<engine::Image>();
    squadImage->sprite = "rounded";
    squadImage->cornerRadius = 32.0f;
    squadImage->color = SceneStyle::BUTTON_BLUE;
    squadImage->raycastTarget = true;
    auto* button = squad->AddComponent<engine::Button>();
    button->targetGraphic = squadImage;
    squad->AddComponent<UIButtonBounce>();
    squad->AddComponent<ButtonSound>()->_button = button;
    UiWords(*squad, "Caption", "squad", 60.0f, glm::vec2(300.0f, UiBuilder::TARGET), glm::vec2(0.0f));
    squad->AddComponent<UISquadButton>()->_button = button;

    // Where the player stands: the level to play and the balance, between the corner buttons.
    GameObject* status = UiNode(*canvasObject, "Status", glm::vec2(360.0f, UiBuilder::TARGET),
                                glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -130.0f));
    UiBuilder::Img(*status, SceneStyle::PANEL, "rounded", 40.0f);
    // The pill has two rows, 35 above and below its middle. In the upper one the caption's box
    // ends at -5 (-90 + 85) and the number's starts at 15 (90 - 75); aligned towards each other,
    // they stay together however short the word is.
    engine::Text* levelCaption = UiWords(*status, "LevelCaption", "level", UiBuilder::MIN_FONT,
                                         glm::vec2(170.0f, 60.0f), glm::vec2(-90.0f, 35.0f));
    levelCaption->align = engine::Text::Align::Right;
    levelCaption->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
    engine::Text* levelNumber =
        UiLabel(*status, "LevelNumber", "1", 48.0f, glm::vec2(150.0f, 60.0f), glm::vec2(90.0f, 35.0f));
    levelNumber->align = engine::Text::Align::Left;
    levelNumber->color = SceneStyle::TEXT_GOLD;
    status->AddComponent<UILevelNumber>()->_textNumber = levelNumber;
    UiBuilder::Icon(*status, "Coin", "coin", glm::vec2(56.0f), glm::vec2(-95.0f, -35.0f),
                    SceneStyle::TEXT_GOLD);
    engine::Text* amount =
        UiLabel(*status, "Amount", "0", 48.0f, glm::vec2(220.0f, 60.0f), glm::vec2(50.0f, -35.0f));
    amount->align = engine::Text::Align::Left;
    amount->color = SceneStyle::TEXT_GOLD;
    status->AddComponent<UIMoneyBalance>()->_amountText = amount;

    // Settings: the gear in the top left corner, the panel over the whole map.
    UISettingsPanel* settings = SettingsPanel::Build(*canvasObject);
    SettingsPanel::Gear(*canvasObject, *settings, glm::vec2(0.0f, 1.0f), glm::vec2(125.0f, -130.0f));
    return ui;
}

}  // namespace

// The order matters: Roads links each point to the next, and Build numbers its MissionPoint
// objects by it. Neighbours are some 30 to 43 units apart, as from (0, 20) to (26, 36), about
// 30.5.
const std::vector<glm::vec3>& MapScene::MissionPoints() {
    // A loop round the town, each point a short drive from the one before.
    static const std::vector<glm::vec3> points = {
        {0.0f, 0.0f, 20.0f},   {26.0f, 0.0f, 36.0f},   {50.0f, 0.0f, 14.0f},  {44.0f, 0.0f, -24.0f},
        {16.0f, 0.0f, -46.0f}, {-20.0f, 0.0f, -40.0f}, {-48.0f, 0.0f, -8.0f}, {-36.0f, 0.0f, 30.0f},
    };
    return points;
}

void MapScene::Build(engine::World& world, const GameContent& content) {
    // The attribution host lives in every scene; a copy in a reloaded scene removes itself.
    world.CreateObject("Attribution")->AddComponent<AttributionPersistentSingleton>();

    BuildTown(world);
    // The balance the status pill shows.
    world.CreateObject("Progress")->AddComponent<MoneyController>()->_mainConfig = &content.Config;
    Interface ui = BuildInterface(world);
    CarBuilt car = BuildCar(world, ui.joystick);

    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The same offset the follower gets below, so the camera starts in its place and has no
    // distance to catch up.
    cameraObject->transform().SetPosition(CAR_START + CAMERA_OFFSET);
    cameraObject->transform().SetEulerAngles(glm::vec3(CAMERA_PITCH, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 300.0f;
    camera->backgroundColor = MAP_SKY;
    auto* follow = cameraObject->AddComponent<MapCameraFollow>();
    follow->_target = &car.police->transform();
    follow->_offset = CAMERA_OFFSET;

    world.CreateObject("Sounds")->AddComponent<GameSoundCues>();

    GameObject* mapObject = world.CreateObject("MapController");
    auto* map = mapObject->AddComponent<MapController>();
    map->_carDirecton = car.arrow;
    map->_missionMarkerPrefab = MarkerTemplate();
    // _missionPoints keeps the order of MissionPoints(), so index i means the same spot in both.
    for (size_t i = 0; i < MissionPoints().size(); ++i) {
        GameObject* point = world.CreateObject("MissionPoint" + std::to_string(i), mapObject);
        point->transform().SetPosition(MissionPoints()[i]);
        map->_missionPoints.push_back(&point->transform());
    }

    GameObject* tutorialObject = world.CreateObject("MovementTutorial");
    auto* tutorial = tutorialObject->AddComponent<MovementTutorial>();
    tutorial->_movementTutor = ui.hint;
    // The manager gets both the tutorial, which holds the hint's group, and the car, so it can
    // relate the hint to the driving.
    auto* tutorialManager = tutorialObject->AddComponent<MovementTutorialManager>();
    tutorialManager->_movementTutorial = tutorial;
    tutorialManager->_car = car.police;
}
