/*
 * Feeds one running hash, first with the drawable size and the caller's extra value, then with
 * cameras, mesh renderers, particles, lines and canvases in that order. Each step mixes into the
 * value left by the one before, so the same items in another order give another result. Canvases
 * are walked as trees: Of hashes each root's world matrix, then AddObject recurses through its
 * children. Object addresses go in too, so a digest means something only within one run of the
 * program.
 */
#include "render/FrameSignature.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineDrawer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "render/Hash.h"

namespace render {

std::uint64_t FrameSignature::Of(engine::World& world, glm::ivec2 drawable, std::uint64_t extra) {
    Hash h;
    h.Add(drawable);
    h.Add(extra);
    for (const engine::Camera* camera : world.inEffect().Of<engine::Camera>()) {
        h.Add(camera);
        h.Add(camera->ViewMatrix());
        h.Add(camera->ProjectionMatrix());
        h.Add(camera->backgroundColor);
        h.Add(camera->clearColor);
        h.Add(camera->depth);
        h.Add(camera->cullingMask);
    }
    for (const engine::MeshRenderer* r : world.inEffect().Of<engine::MeshRenderer>()) {
        h.Add(r);
        h.Add(r->visible);
        // A hidden renderer leaves only its address and flag, so moving or recolouring it does not
        // force a redraw.
        if (!r->visible) continue;
        // The mesh counts by address: swapping it changes the digest, editing its vertices in
        // place does not. MeshCache likewise keeps the buffers it has for a living mesh.
        h.Add(r->mesh.get());
        h.Add(r->gameObject().Layer());
        h.Add(r->transform().LocalToWorld());
        for (const engine::MaterialPtr& m : r->Materials()) {
            h.Add(m.get());
            // The null pointer is already hashed, so emptying a material slot still shows.
            if (!m) continue;
            h.Add(m->color);
            h.Add(m->emission);
            h.Add(m->unlit);
            h.Add(m->transparent);
        }
    }
    for (const engine::ParticleSystem* ps : world.inEffect().Of<engine::ParticleSystem>()) {
        h.Add(ps);
        h.Add(ps->gameObject().Layer());
        for (const auto& p : ps->Particles()) {
            h.Add(p.position);
            h.Add(p.size);
            h.Add(p.color);
        }
    }
    for (const engine::LineDrawer* line : world.inEffect().Of<engine::LineDrawer>()) {
        h.Add(line);
        h.Add(line->visible);
        if (!line->visible) continue;
        h.Add(line->gameObject().Layer());
        for (const glm::vec3& p : line->WorldPositions()) h.Add(p);
        h.Add(line->startWidth);
        h.Add(line->endWidth);
        h.Add(line->startColor);
        h.Add(line->endColor);
    }
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases(world)) {
        // Comes before the matrix is read, so the digest holds the canvas as placed for this
        // drawable.
        canvas->PlaceOnScreen();
        h.Add(canvas);
        h.Add(canvas->renderMode);
        h.Add(canvas->transform().LocalToWorld());
        AddObject(canvas->gameObject(), h);
    }
    return h.Value();
}

void FrameSignature::AddObject(const engine::GameObject& object, Hash& h) {
    h.Add(&object);
    const bool shown = object.ActiveInHierarchy() && !object.IsDestroyPending();
    h.Add(shown);
    // Stops the recursion as well: changes anywhere below a hidden object leave the digest alone.
    if (!shown) return;
    object.ForEachComponent<engine::Component>([&](const engine::Component& c) {
        if (auto* rect = dynamic_cast<const engine::RectTransform*>(&c)) {
            // Must precede LocalRect, and the object's matrix is read only after this loop.
            rect->Sync();
            const engine::RectTransform::Rect r = rect->LocalRect();
            h.Add(r.min);
            h.Add(r.max);
        } else if (auto* group = dynamic_cast<const engine::CanvasGroup*>(&c)) {
            h.Add(group->OwnAlpha());
        } else if (auto* button = dynamic_cast<const engine::Button*>(&c)) {
            h.Add(button->IsPressed());
        } else if (auto* g = dynamic_cast<const engine::Graphic*>(&c)) {
            h.Add(g);
            h.Add(g->Enabled());
            h.Add(g->color);
            h.Add(g->tint);
            if (auto* image = dynamic_cast<const engine::Image*>(g)) {
                h.Add(image->type);
                h.Add(image->fillMethod);
                h.Add(image->FillAmount());
                h.Add(image->cornerRadius);
                h.Add(image->sprite);
            } else if (auto* text = dynamic_cast<const engine::Text*>(g)) {
                h.Add(text->text);
                h.Add(text->fontSize);
                h.Add(text->align);
                h.Add(text->bold);
                h.Add(text->richText);
            }
        }
    });
    // The local matrix is enough: every ancestor up to the root adds its own, so a moved parent
    // alters the digest once, at its own entry.
    h.Add(object.transform().LocalMatrix());
    for (const engine::Transform* child : object.transform().Children()) AddObject(child->gameObject(), h);
}

}  // namespace render
