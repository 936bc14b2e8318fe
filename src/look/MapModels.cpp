/*
 * Builds the world map's models from coloured primitives as child objects of a given parent. Fixed
 * shapes, such as the car body, wheel, arrow and pin, are merged through Rigid into one mesh,
 * built on first use and kept in a static; roads, buildings and marker discs depend on their
 * arguments and get new meshes at each call. Colour lives in the meshes, because everything but
 * the marker disc is drawn with one shared material. What callers get back is what they may change
 * later: wheel pivots, the arrow's centre, the disc's renderer.
 */
#include "look/MapModels.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MeshFactory.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "look/ModelLibrary.h"

using engine::GameObject;
using engine::MeshFactory;
using engine::MeshPtr;

namespace {

constexpr glm::vec4 CAR_WHITE{0.95f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 CAR_BLUE{0.13f, 0.24f, 0.55f, 1.0f};
constexpr glm::vec4 GLASS{0.30f, 0.45f, 0.62f, 1.0f};
constexpr glm::vec4 TYRE{0.12f, 0.12f, 0.13f, 1.0f};
constexpr glm::vec4 HUB{0.70f, 0.72f, 0.75f, 1.0f};
constexpr glm::vec4 SIREN_RED{0.95f, 0.15f, 0.15f, 1.0f};
constexpr glm::vec4 SIREN_BLUE{0.15f, 0.35f, 1.0f, 1.0f};
constexpr glm::vec4 HEADLIGHT{1.0f, 0.95f, 0.70f, 1.0f};
constexpr glm::vec4 GRASS{0.46f, 0.70f, 0.33f, 1.0f};
constexpr glm::vec4 ROAD{0.36f, 0.37f, 0.40f, 1.0f};
constexpr glm::vec4 ROAD_LINE{0.95f, 0.92f, 0.75f, 1.0f};
constexpr glm::vec4 WALL_STONE{0.62f, 0.60f, 0.56f, 1.0f};
constexpr glm::vec4 ARROW{1.0f, 0.80f, 0.15f, 1.0f};
constexpr glm::vec4 PIN{0.95f, 0.30f, 0.25f, 1.0f};

// Position and euler are local to the parent, with angles in degrees. Passing a static mesh shares
// its geometry between all the objects drawn with it, so such a mesh must not be edited for one of
// them.
GameObject* Part(GameObject& parent, const std::string& name, MeshPtr mesh, glm::vec3 position,
                 glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* g = engine::World::Current().CreateObject(name, &parent);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalEulerAngles(euler);
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    // This one white material serves every model, so a tint set on it would show on all of them.
    // To recolour a single object, give its renderer another material, as AttachMarkerArea does.
    renderer->SetMaterial(ModelLibrary::SharedMaterial());
    return g;
}

// A node that draws nothing and serves as a pivot or anchor: turning or moving it carries the
// parts below it, while their own local placement stays as built.
GameObject* Empty(GameObject& parent, const std::string& name, glm::vec3 position) {
    GameObject* g = engine::World::Current().CreateObject(name, &parent);
    g->transform().SetLocalPosition(position);
    return g;
}

// A rigid piece's parts as one mesh: they move together, so they are drawn in one call.
struct Rigid {
    std::vector<std::pair<MeshPtr, glm::mat4>> parts;
    // The shape turns about its own origin and is then moved: the translation is written straight
    // into the matrix's fourth column, so euler does not swing position around.
    void Add(MeshPtr mesh, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
        glm::mat4 m = glm::mat4_cast(engine::Transform::Euler(euler));
        m[3] = glm::vec4(position, 1.0f);
        parts.emplace_back(std::move(mesh), m);
    }
    MeshPtr Build(const std::string& name) const { return MeshFactory::Combine(parts, name); }
};

// Returns the pivot, not the drawn wheel below it. The sideways turn is baked into the mesh, so
// the pivot rests at zero rotation and a caller can set a plain yaw without laying the wheel flat.
engine::Transform* Wheel(GameObject& model, const std::string& name, glm::vec3 position) {
    static const MeshPtr wheel = [] {
        Rigid r;
        // The tyre lies on its side: its axis runs along x, so the pivot's yaw steers it.
        r.Add(MeshFactory::Cylinder(0.42f, 0.34f, 14, TYRE), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 90.0f));
        // The hub is 0.36 wide against the tyre's 0.34, so it stands out 0.01 on each side and is
        // not buried in the tyre.
        r.Add(MeshFactory::Cylinder(0.22f, 0.36f, 10, HUB), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 90.0f));
        return r.Build("Wheel");
    }();
    GameObject* pivot = Empty(model, name, position);
    Part(*pivot, "Wheel", wheel, glm::vec3(0.0f));
    return &pivot->transform();
}

// Small deterministic variation for the buildings.
glm::vec4 Pick(const std::array<glm::vec4, 5>& colours, int variant) {
    // In C++ the remainder of a negative number is negative, so 5 is added before the second
    // remainder. Variant -1 gives -1, then 4, and picks the last colour; variant 7 picks index 2.
    return colours[static_cast<size_t>(((variant % 5) + 5) % 5)];
}

}  // namespace

// All that stays rigid goes into one body mesh, shared by every car; the wheels are separate
// objects because the front pair has to turn on its own.
MapModels::CarParts MapModels::AttachPoliceCar(GameObject& parent) {
    CarParts parts;
    GameObject* model = engine::World::Current().CreateObject(ModelLibrary::MODEL, &parent);
    parts.model = model;
    static const MeshPtr body = [] {
        Rigid car;
        car.Add(MeshFactory::Box(glm::vec3(1.9f, 0.62f, 3.9f), CAR_WHITE), glm::vec3(0.0f, 0.72f, 0.0f));
        // The blue band is 1.94 wide over a 1.9 body, 0.02 proud on each side. With equal widths
        // the two surfaces would coincide and flicker.
        car.Add(MeshFactory::Box(glm::vec3(1.94f, 0.30f, 1.9f), CAR_BLUE), glm::vec3(0.0f, 0.70f, -0.1f));
        car.Add(MeshFactory::Box(glm::vec3(1.66f, 0.56f, 2.0f), CAR_WHITE), glm::vec3(0.0f, 1.30f, -0.3f));
        // The glass is wider than the cabin but lower and shorter, so it shows as side windows
        // with white above, below and at both ends.
        car.Add(MeshFactory::Box(glm::vec3(1.70f, 0.36f, 1.8f), GLASS), glm::vec3(0.0f, 1.32f, -0.3f));
        car.Add(MeshFactory::Wedge(glm::vec3(1.6f, 0.5f, 0.5f), GLASS), glm::vec3(0.0f, 1.28f, 0.93f));
        // The cabin's top is at 1.30 + 0.28 = 1.58, and a siren 0.18 high centred at 1.67 starts
        // exactly there. Change the cabin's height and the sirens must move too.
        car.Add(MeshFactory::Box(glm::vec3(0.5f, 0.18f, 0.3f), SIREN_RED), glm::vec3(-0.3f, 1.67f, -0.3f));
        car.Add(MeshFactory::Box(glm::vec3(0.5f, 0.18f, 0.3f), SIREN_BLUE), glm::vec3(0.3f, 1.67f, -0.3f));
        car.Add(MeshFactory::Box(glm::vec3(1.96f, 0.22f, 0.2f), TYRE), glm::vec3(0.0f, 0.48f, 1.98f));
        car.Add(MeshFactory::Box(glm::vec3(1.96f, 0.22f, 0.2f), TYRE), glm::vec3(0.0f, 0.48f, -1.98f));
        car.Add(MeshFactory::Box(glm::vec3(0.36f, 0.16f, 0.06f), HEADLIGHT), glm::vec3(-0.65f, 0.8f, 1.96f));
        car.Add(MeshFactory::Box(glm::vec3(0.36f, 0.16f, 0.06f), HEADLIGHT), glm::vec3(0.65f, 0.8f, 1.96f));
        return car.Build("PoliceCar");
    }();
    Part(*model, "Body", body, glm::vec3(0.0f));
    // The pivots sit at 0.42, the tyre's radius, which puts the tyres' lowest point at y = 0. Only
    // the front pair is handed back; the rear pivots stay as placed.
    parts.wheelLeft = Wheel(*model, "WheelFrontLeft", glm::vec3(-0.92f, 0.42f, 1.25f));
    parts.wheelRight = Wheel(*model, "WheelFrontRight", glm::vec3(0.92f, 0.42f, 1.25f));
    Wheel(*model, "WheelBackLeft", glm::vec3(-0.92f, 0.42f, -1.25f));
    Wheel(*model, "WheelBackRight", glm::vec3(0.92f, 0.42f, -1.25f));
    return parts;
}

// The head hangs from the centre at the given distance, so a yaw on the centre swings the arrow
// round a circle of that radius and keeps it pointing outwards.
MapModels::ArrowParts MapModels::AttachDirectionArrow(GameObject& parent, float distance) {
    ArrowParts parts;
    GameObject* center = Empty(parent, "ArrowCenter", glm::vec3(0.0f, 0.15f, 0.0f));
    GameObject* head = Empty(*center, "ArrowHead", glm::vec3(0.0f, 0.0f, distance));
    // A flat arrow lying on the ground, its tip along +z.
    static const MeshPtr arrow = [] {
        Rigid r;
        r.Add(MeshFactory::Cone(0.75f, 1.1f, 3, ARROW), glm::vec3(0.0f, 0.0f, 0.5f),
              glm::vec3(90.0f, 0.0f, 0.0f));
        r.Add(MeshFactory::Box(glm::vec3(0.45f, 0.12f, 1.0f), ARROW), glm::vec3(0.0f, 0.0f, -0.45f));
        return r.Build("Arrow");
    }();
    Part(*head, "Arrow", arrow, glm::vec3(0.0f));
    parts.center = &center->transform();
    parts.head = &head->transform();
    return parts;
}

// The returned renderer belongs to the disc. The rim is a child with its own renderer, so it stays
// white when a caller swaps the disc between the two area materials.
engine::MeshRenderer* MapModels::AttachMarkerArea(GameObject& parent, float radius) {
    // At 0.07 the disc lies above the road's surface, which ends at 0.04, so a marker placed on a
    // road is not hidden by it.
    GameObject* area =
        Part(parent, "Area", MeshFactory::Cylinder(radius, 0.06f, 32), glm::vec3(0.0f, 0.07f, 0.0f));
    Part(*area, "Rim", MeshFactory::Ring(radius, 0.12f, 32, 6, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f)),
         glm::vec3(0.0f, 0.04f, 0.0f));
    auto* renderer = area->GetComponent<engine::MeshRenderer>();
    renderer->SetMaterial(AreaMaterial(false));
    return renderer;
}

// Both materials are made once and shared by all markers, so switching a marker means setting the
// other material on its renderer, not changing a colour here. Their alpha below 1 is meant to let
// the ground show through.
engine::MaterialPtr MapModels::AreaMaterial(bool carInside) {
    static const engine::MaterialPtr green =
        engine::MakeMaterial("AreaGreen", glm::vec4(0.25f, 0.90f, 0.35f, 0.55f), true, true);
    static const engine::MaterialPtr red =
        engine::MakeMaterial("AreaRed", glm::vec4(0.95f, 0.25f, 0.20f, 0.60f), true, true);
    return carInside ? red : green;
}

// Only the empty node is placed at height, and it is what the caller gets, so the pin can be moved
// or turned without touching the mesh's own offsets. The cone is flipped by 180 degrees to point
// down at the area.
GameObject* MapModels::AttachMarkerPin(GameObject& parent, float height) {
    GameObject* pin = Empty(parent, "Marker", glm::vec3(0.0f, height, 0.0f));
    static const MeshPtr mesh = [] {
        Rigid r;
        r.Add(MeshFactory::Sphere(0.9f, 14, 8, PIN), glm::vec3(0.0f, 1.0f, 0.0f));
        r.Add(MeshFactory::Cone(0.62f, 1.5f, 12, PIN), glm::vec3(0.0f, -0.05f, 0.0f),
              glm::vec3(180.0f, 0.0f, 0.0f));
        // The white dot reaches about 0.1 out of the red ball on the -z side only, so the pin has
        // a front: seen from +z the dot is hidden.
        r.Add(MeshFactory::Sphere(0.38f, 10, 6, glm::vec4(1.0f)), glm::vec3(0.0f, 1.05f, -0.62f));
        return r.Build("Pin");
    }();
    Part(*pin, "Pin", mesh, glm::vec3(0.0f));
    return pin;
}

// The grass is at y = 0 and the road, junction and marker pieces are placed slightly higher.
// Raising the grass by even 0.05 would cover the roads.
void MapModels::AttachGround(GameObject& parent, float size) {
    // It takes the sun's shadows; nothing lies under it to cast them on.
    Part(parent, "Grass", MeshFactory::Plane(size, size, GRASS), glm::vec3(0.0f))
        ->GetComponent<engine::MeshRenderer>()
        ->castsShadows = false;
}

// Works on the ground plane: the heights of from and to are ignored. From (0, 0, 0) to (10, 0, 0)
// gives length 10, yaw 90 and a box centred at x = 5.
void MapModels::AttachRoad(GameObject& parent, glm::vec3 from, glm::vec3 to, float width) {
    glm::vec3 d = to - from;
    float length = glm::length(glm::vec2(d.x, d.z));
    // The x difference comes first because the box's length runs along z: a road towards +z needs
    // yaw 0 and one towards +x needs 90. Equal end points give yaw 0 and a box of no length.
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    glm::vec3 middle = (from + to) * 0.5f;
    GameObject* road = Part(parent, "Road", MeshFactory::Box(glm::vec3(width, 0.04f, length), ROAD),
                            glm::vec3(middle.x, 0.02f, middle.z), glm::vec3(0.0f, yaw, 0.0f));
    // Dashes down the middle.
    static const MeshPtr dash = MeshFactory::Box(glm::vec3(0.22f, 0.02f, 1.6f), ROAD_LINE);
    // One dash for each full 4 units, so a road shorter than 4 gets none. Length 10 gives two, at
    // z = -3 and z = 1, and the remainder stays bare at the far end.
    int dashes = static_cast<int>(length / 4.0f);
    for (int i = 0; i < dashes; ++i) {
        float z = -length * 0.5f + 2.0f + 4.0f * static_cast<float>(i);
        if (z > length * 0.5f - 2.0f) break;
        // Dashes are children of the road and inherit its yaw, so z runs along the road. The local
        // 0.03 is 0.05 above the ground, where a dash 0.02 thick rests on the road's top at 0.04.
        Part(*road, "Dash", dash, glm::vec3(0.0f, 0.03f, z));
    }
}

// The disc is a little thicker than a road, 0.045 against 0.04, so it covers the road ends that
// meet under it instead of flickering with them. The height in at is ignored.
void MapModels::AttachJunction(GameObject& parent, glm::vec3 at, float radius) {
    Part(parent, "Junction", MeshFactory::Cylinder(radius, 0.045f, 20, ROAD), glm::vec3(at.x, 0.023f, at.z));
}

// Height alone decides the kind: above 7 a block of flats, and at 7 or below a house. The same
// size and variant give the same building again.
void MapModels::AttachBuilding(GameObject& parent, glm::vec3 size, int variant) {
    static const std::array<glm::vec4, 5> walls = {
        glm::vec4(0.93f, 0.85f, 0.70f, 1.0f), glm::vec4(0.80f, 0.55f, 0.45f, 1.0f),
        glm::vec4(0.72f, 0.78f, 0.86f, 1.0f), glm::vec4(0.95f, 0.93f, 0.88f, 1.0f),
        glm::vec4(0.66f, 0.72f, 0.58f, 1.0f)};
    static const std::array<glm::vec4, 5> roofs = {
        glm::vec4(0.70f, 0.28f, 0.22f, 1.0f), glm::vec4(0.35f, 0.33f, 0.38f, 1.0f),
        glm::vec4(0.55f, 0.36f, 0.25f, 1.0f), glm::vec4(0.25f, 0.38f, 0.55f, 1.0f),
        glm::vec4(0.62f, 0.22f, 0.20f, 1.0f)};
    glm::vec4 wall = Pick(walls, variant);
    // The shift by 2 pairs each wall colour with a roof from another place in its list: variant 4
    // takes wall 4 and roof 6 % 5 = 1.
    glm::vec4 roof = Pick(roofs, variant + 2);
    GameObject* model = engine::World::Current().CreateObject(ModelLibrary::MODEL, &parent);
    Part(*model, "Walls", MeshFactory::Box(size, wall), glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    bool tall = size.y > 7.0f;
    if (tall) {
        // A block of flats: a flat roof with a rim and rows of windows.
        Part(*model, "Roof", MeshFactory::Box(glm::vec3(size.x + 0.3f, 0.4f, size.z + 0.3f), roof),
             glm::vec3(0.0f, size.y + 0.2f, 0.0f));
        static const glm::vec4 window{0.32f, 0.46f, 0.62f, 1.0f};
        // Rows start at 2 and repeat every 2.6, stopping at least 1 below the top so no window
        // reaches the roof. A height of 10 gives rows at 2.0, 4.6 and 7.2.
        for (float y = 2.0f; y < size.y - 1.0f; y += 2.6f) {
            // Each row is two boxes that pass right through the block. This one stands out 0.03 on
            // both x sides and the next on both z sides, which gives windows on all four faces.
            Part(*model, "Windows", MeshFactory::Box(glm::vec3(size.x + 0.06f, 1.0f, size.z * 0.7f), window),
                 glm::vec3(0.0f, y, 0.0f));
            Part(*model, "Windows", MeshFactory::Box(glm::vec3(size.x * 0.7f, 1.0f, size.z + 0.06f), window),
                 glm::vec3(0.0f, y, 0.0f));
        }
    } else {
        // A house: a pitched roof of two wedges and a door.
        float half = size.z * 0.5f + 0.3f;
        // The rise follows the shorter side, so a long, narrow house does not get a towering roof:
        // 8 by 6 gives 6 * 0.35 = 2.1.
        float rise = std::min(size.x, size.z) * 0.35f;
        Part(*model, "RoofFront", MeshFactory::Wedge(glm::vec3(size.x + 0.4f, rise, half), roof),
             glm::vec3(0.0f, size.y + rise * 0.5f, half * 0.5f));
        // The same wedge turned half round, so that the two slopes fall away from a ridge above z
        // = 0.
        Part(*model, "RoofBack", MeshFactory::Wedge(glm::vec3(size.x + 0.4f, rise, half), roof),
             glm::vec3(0.0f, size.y + rise * 0.5f, -half * 0.5f), glm::vec3(0.0f, 180.0f, 0.0f));
        // The door marks +z as the front. It keeps its size whatever the house's, so walls lower
        // than 2 would leave it sticking up past them. Its centre lies 0.03 outside the wall,
        // which leaves 0.08 showing.
        Part(*model, "Door",
             MeshFactory::Box(glm::vec3(1.1f, 2.0f, 0.1f), glm::vec4(0.42f, 0.28f, 0.18f, 1.0f)),
             glm::vec3(0.0f, 1.0f, size.z * 0.5f + 0.03f));
        Part(*model, "Window",
             MeshFactory::Box(glm::vec3(0.1f, 1.0f, 1.2f), glm::vec4(0.32f, 0.46f, 0.62f, 1.0f)),
             glm::vec3(size.x * 0.5f + 0.03f, size.y * 0.6f, 0.0f));
        Part(*model, "Window",
             MeshFactory::Box(glm::vec3(0.1f, 1.0f, 1.2f), glm::vec4(0.32f, 0.46f, 0.62f, 1.0f)),
             glm::vec3(-size.x * 0.5f - 0.03f, size.y * 0.6f, 0.0f));
    }
}

// The box is lifted by half its height so the wall stands on the parent's y = 0.
void MapModels::AttachBorderWall(GameObject& parent, glm::vec3 size) {
    Part(parent, "Wall", MeshFactory::Box(size, WALL_STONE), glm::vec3(0.0f, size.y * 0.5f, 0.0f));
}
