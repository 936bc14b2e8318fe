/*
 * Supplies the model library with small display versions of the map's pieces and registers them by
 * name. Each builder hangs a model under the given parent; shapes that never move against each
 * other are merged into one mesh and cached under a string key. Pieces that glow or move get
 * objects of their own, because a merged mesh has one material and one transform. The mission
 * marker also gets a motion component, whose target must be set before that component starts.
 */
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "look/LookKit.h"
#include "look/ModelLibrary.h"
#include "look/ModelMotion.h"

// The world map's pieces as the library shows them: cars, the mission marker, houses and roads.
namespace look {

namespace {

// Both cars share this layout and differ in paint, trim and lamps. The wheels are part of the
// body's mesh, so they can't be steered or spun on their own.
GameObject* CarModel(GameObject& parent, bool police) {
    // Faces +z, wheels on the ground at y = 0.
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* body = Node(*model, "Body");
    // The mesh depends on the police flag, so the key must too. With one key for both, the car
    // built first would lend its mesh to the other.
    const std::string key = police ? "PoliceCar" : "Car";
    Draw(*body, Cached(key, [police] {
        Kit k;
        vec4 paint = police ? WHITE : BLUE;
        vec4 trim = police ? IRON : Shade(BLUE, 0.7f);
        k.Add(Box({0.9f, 0.32f, 1.7f}, paint), {0.0f, 0.34f, 0.0f});
        k.Add(Box({0.8f, 0.3f, 0.85f}, paint), {0.0f, 0.64f, -0.12f});
        // Wider than the cabin by 0.02 but shorter, so the glass shows on the two sides and not at
        // the front or back.
        k.Add(Box({0.82f, 0.22f, 0.6f}, vec4(0.55f, 0.8f, 0.95f, 1.0f)), {0.0f, 0.66f, -0.12f});
        k.Add(Box({0.92f, 0.08f, 1.72f}, trim), {0.0f, 0.2f, 0.0f});
        if (police) {
            k.Add(Box({0.92f, 0.14f, 0.7f}, IRON), {0.0f, 0.38f, 0.0f});
            k.Add(Box({0.5f, 0.06f, 0.2f}, IRON), {0.0f, 0.81f, -0.12f});
        } else {
            // The stripe's top is at 0.51 and the body's at 0.50, so it shows as a thin line over
            // the bonnet and the tail, and is hidden where it passes through the cabin.
            k.Add(Box({0.12f, 0.33f, 1.72f}, WHITE), {0.0f, 0.345f, 0.0f});
        }
        for (float x : {-0.46f, 0.46f})
            for (float z : {-0.55f, 0.55f}) {
                // The roll of 90 degrees lays the cylinder's axis along x, and a centre height
                // equal to the radius rests it on the ground.
                k.Add(Cyl(0.17f, 0.14f, IRON, 10), {x, 0.17f, z}, {0.0f, 0.0f, 90.0f});
                k.Add(Cyl(0.08f, 0.15f, STEEL, 8), {x, 0.17f, z}, {0.0f, 0.0f, 90.0f});
            }
        k.Add(Box({0.2f, 0.08f, 0.04f}, vec4(1.0f, 0.95f, 0.7f, 1.0f)), {-0.28f, 0.38f, 0.86f});
        k.Add(Box({0.2f, 0.08f, 0.04f}, vec4(1.0f, 0.95f, 0.7f, 1.0f)), {0.28f, 0.38f, 0.86f});
        k.Add(Box({0.2f, 0.08f, 0.04f}, CLOTH_RED), {-0.3f, 0.38f, -0.86f});
        k.Add(Box({0.2f, 0.08f, 0.04f}, CLOTH_RED), {0.3f, 0.38f, -0.86f});
        return k.Build(police ? "PoliceCar" : "Car");
    }));
    if (police) {
        // Both lamps use the same white box under one key and get their colour from the glow
        // material. They rest on the dark bar, whose top is at 0.84.
        Piece(*body, "LightRed",
              Cached("PoliceCar.light",
                     [] {
                         return Box({0.22f, 0.1f, 0.16f}, WHITE);
                     }),
              {-0.13f, 0.88f, -0.12f}, vec3(0.0f), Glow("PoliceCar.red", vec4(1.0f, 0.2f, 0.2f, 1.0f)));
        Piece(*body, "LightBlue",
              Cached("PoliceCar.light",
                     [] {
                         return Box({0.22f, 0.1f, 0.16f}, WHITE);
                     }),
              {0.13f, 0.88f, -0.12f}, vec3(0.0f), Glow("PoliceCar.blue", vec4(0.25f, 0.5f, 1.0f, 1.0f)));
    }
    return model;
}

// The ring and pad stay on the ground under the model, while the swords hang under a separate body
// that the motion lifts and turns.
GameObject* MissionMarker(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Piece(*model, "Ring", Cached("MissionMarker.ring", [] { return MeshFactory::Ring(1.1f, 0.09f, 28, 4); }),
          {0.0f, 0.05f, 0.0f}, vec3(0.0f), Glow("MissionMarker.ring", vec4(1.0f, 0.82f, 0.2f, 1.0f)));
    Piece(*model, "Pad", Cached("MissionMarker.pad", [] { return Cyl(1.05f, 0.02f, WHITE, 28); }),
          {0.0f, 0.02f, 0.0f}, vec3(0.0f), Glow("MissionMarker.pad", vec4(1.0f, 0.85f, 0.3f, 0.3f), true));
    GameObject* body = Node(*model, "Body", {0.0f, 1.6f, 0.0f});
    Draw(*body, Cached("MissionMarker.swords", [] {
        Kit k;
        for (float side : {-1.0f, 1.0f}) {
            k.Add(Box({0.1f, 0.9f, 0.04f}, STEEL), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, side * 35.0f});
            // The offset follows the blade's tilt: about 0.31 down from the centre at 35 degrees
            // gives roughly 0.18 sideways and 0.25 down. A new angle needs new offsets here and
            // for the grip.
            k.Add(Box({0.36f, 0.07f, 0.06f}, GOLD), {side * 0.17f, -0.26f, 0.0f}, {0.0f, 0.0f, side * 35.0f});
            k.Add(Box({0.07f, 0.22f, 0.06f}, WOOD_DARK), {side * 0.26f, -0.41f, 0.0f},
                  {0.0f, 0.0f, side * 35.0f});
        }
        return k.Build("MissionMarker.swords");
    }));
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Hover;
    // The motion takes the body's rest height of 1.6 when it starts and hovers around it, between
    // 1.48 and 1.72.
    motion->body = &body->transform();
    return model;
}

GameObject* DirectionArrow(GameObject& parent) {
    // A flat chevron lying on the ground, pointing along +z.
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model,
         Cached("DirectionArrow",
                [] {
                    Kit k;
                    // A three-sided cone looks like a triangle from above. The turn about x points
                    // its tip along +z and makes its own z axis vertical, so the scale of 0.15 on
                    // z is what flattens it.
                    k.Add(Cone(0.5f, 0.6f, WHITE, 3), {0.0f, 0.05f, 0.35f}, {90.0f, 0.0f, 0.0f},
                          {1.0f, 1.0f, 0.15f});
                    k.Add(Box({0.34f, 0.06f, 0.6f}, WHITE), {0.0f, 0.05f, -0.2f});
                    return k.Build("DirectionArrow");
                }),
         Glow("DirectionArrow", vec4(1.0f, 0.85f, 0.2f, 1.0f)));
    return model;
}

// Odd kinds get cream walls and a red roof, even ones tan walls and a blue roof. The number is
// part of the key, so the two don't share a mesh.
MeshPtr HouseMesh(int kind) {
    return Cached("House" + std::to_string(kind), [kind] {
        Kit k;
        vec4 wall = kind % 2 ? vec4(0.95f, 0.9f, 0.8f, 1.0f) : vec4(0.9f, 0.8f, 0.65f, 1.0f);
        vec4 roof = kind % 2 ? CLOTH_RED : Shade(BLUE, 0.8f);
        k.Add(Box({1.6f, 1.1f, 1.4f}, wall), {0.0f, 0.55f, 0.0f});
        k.Add(MeshFactory::Wedge({1.7f, 0.6f, 0.78f}, roof), {0.0f, 1.4f, 0.37f}, {0.0f, 180.0f, 0.0f});
        k.Add(MeshFactory::Wedge({1.7f, 0.6f, 0.78f}, roof), {0.0f, 1.4f, -0.37f});
        k.Add(Box({0.32f, 0.55f, 0.04f}, WOOD_DARK), {0.0f, 0.28f, 0.71f});
        for (float x : {-0.5f, 0.5f})
            k.Add(Box({0.3f, 0.28f, 0.04f}, vec4(0.55f, 0.8f, 0.95f, 1.0f)), {x, 0.7f, 0.71f});
        // The chimney's top is at 1.8, just clear of the roof's at 1.7.
        k.Add(Box({0.22f, 0.5f, 0.22f}, STONE_DARK), {0.5f, 1.55f, -0.2f});
        return k.Build("House");
    });
}

MeshPtr RoadMesh() {
    return Cached("Road", [] {
        Kit k;
        k.Add(MeshFactory::Plane(3.0f, 4.0f, vec4(0.36f, 0.37f, 0.4f, 1.0f)), {0.0f, 0.01f, 0.0f});
        // The markings lie 0.005 above the surface to keep the planes from flickering. Each dash
        // is 1 long and the gaps are 1 too, counting 0.75 at one end of the tile and 0.25 at the
        // other, so tiles laid end to end along z keep an even rhythm.
        for (float z : {-1.25f, 0.75f}) k.Add(MeshFactory::Plane(0.14f, 1.0f, WHITE), {0.0f, 0.015f, z});
        for (float x : {-1.45f, 1.45f}) k.Add(MeshFactory::Plane(0.1f, 4.0f, WHITE), {x, 0.015f, 0.0f});
        return k.Build("Road");
    });
}

}  // namespace

// Inserting leaves an existing entry alone, so a name taken by an earlier family keeps its
// builder. Names must also differ once case and underscores are dropped, as lookups do.
void AddMapModels(ModelBuilders& builders) {
    builders.insert({"car", [](GameObject& p) { return CarModel(p, false); }});
    builders.insert({"police_car", [](GameObject& p) { return CarModel(p, true); }});
    builders.insert({"mission_marker", MissionMarker});
    builders.insert({"direction_arrow", DirectionArrow});
    builders.insert({"house", [](GameObject& p) { return Static(p, HouseMesh(0)); }});
    builders.insert({"house_red", [](GameObject& p) { return Static(p, HouseMesh(1)); }});
    builders.insert({"road", [](GameObject& p) { return Static(p, RoadMesh()); }});
}

}  // namespace look
