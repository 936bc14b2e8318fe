/*
 * Turns the laid-out interface into a flat list of tap targets and texts, then checks that list
 * against limits or writes it as JSON. Read first syncs the layout of the overlay canvases and
 * collects their graphics in draw order; it then tests buttons by raycast and texts against the
 * images drawn later. Targets come before texts in the result. Faults and ToJson work on the list
 * alone and need no world. The text measure is one setting shared by all reads, so it has to be
 * installed before Read to have an effect.
 */
#include "engine/LayoutProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

using Rect = RectTransform::Rect;

// A static inside the function exists from its first use, whichever of the setter and Read comes
// first. It starts empty, which Read takes as no measure.
LayoutProbe::TextMeasure& Measure() {
    static LayoutProbe::TextMeasure measure;
    return measure;
}

// Goes up to the topmost parent and puts each name in front, so the root's name comes first.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// The screen bounds of a local box of a rect.
Rect OnScreen(const RectTransform& rect, const Rect& local) {
    const glm::mat4 toWorld = rect.LocalToWorld();
    // Starts inside out, so the first corner replaces both bounds. All four corners are taken
    // because a rotated rect's extremes need not be at its min and max.
    Rect out{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (glm::vec2 corner :
         {local.min, local.max, glm::vec2(local.min.x, local.max.y), glm::vec2(local.max.x, local.min.y)}) {
        const glm::vec2 p{toWorld * glm::vec4(corner, 0.0f, 1.0f)};
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

// Something a player can see of: a rect with an area, at least partly on screen
// (a panel slid wholly off it is put away, not cut).
bool Shown(const Rect& r, glm::vec2 screen) {
    const glm::vec2 s = r.Size();
    // Sides of half a pixel or less count as no area. A rect that merely touches a screen edge is
    // off it: one whose right side is at x = 0 is not shown.
    return s.x > 0.5f && s.y > 0.5f && std::isfinite(s.x) && std::isfinite(s.y) && r.max.x > 0.0f &&
           r.max.y > 0.0f && r.min.x < screen.x && r.min.y < screen.y;
}

// Slack widens the outer rect on every side, so a positive value forgives a small overrun.
bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// An object counts as below itself, so a button whose own graphic is hit passes as well as one
// whose label is hit.
bool IsBelow(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* g = &object; g;
         g = g->transform().Parent() ? &g->transform().Parent()->gameObject() : nullptr)
        if (g == &ancestor) return true;
    return false;
}

std::string Describe(const LayoutProbe::Element& e) {
    char box[96];
    std::snprintf(box, sizeof box, " at %.0f,%.0f..%.0f,%.0f", e.rect.min.x, e.rect.min.y, e.rect.max.x,
                  e.rect.max.y);
    std::string out = e.path;
    if (e.kind == LayoutProbe::Element::Kind::Text) out += " \"" + e.text + "\"";
    return out + box;
}

void CollectButtons(GameObject& g, std::vector<Button*>& out) {
    // Returning here drops the whole subtree, so buttons under an inactive or dying object are not
    // visited.
    if (!g.ActiveInHierarchy() || g.IsDestroyPending()) return;
    for (Button* b : g.GetComponents<Button>())
        if (b->Enabled()) out.push_back(b);
    for (Transform* child : g.transform().Children()) CollectButtons(child->gameObject(), out);
}

}  // namespace

void LayoutProbe::SetTextMeasure(TextMeasure measure) {
    Measure() = std::move(measure);
}

std::vector<LayoutProbe::Element> LayoutProbe::Read(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::RootCanvases(world))
        if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) canvases.push_back(c);
    // Everything drawn, in draw order, with its bounds on screen.
    struct Drawn {
        Graphic* graphic;
        Rect rect;
    };
    // Filled for every canvas before any button or text is judged, because a later canvas may
    // cover something in an earlier one.
    std::vector<Drawn> drawn;
    for (Canvas* canvas : canvases) {
        canvas->SyncLayout();
        for (Graphic* g : canvas->GraphicsInDrawOrder())
            if (RectTransform* r = g->Rect()) drawn.push_back({g, r->ScreenRect()});
    }

    const glm::vec2 screen = world.input().ScreenSize();
    std::vector<Element> out;
    for (Canvas* canvas : canvases) {
        std::vector<Button*> buttons;
        CollectButtons(canvas->gameObject(), buttons);
        for (Button* b : buttons) {
            Graphic* target = b->targetGraphic.Get();
            // A button with no graphic assigned falls back to the one on its own object; with
            // neither, it is skipped as unreachable.
            if (!target) target = b->gameObject().GetComponent<Graphic>();
            RectTransform* r = b->gameObject().GetComponent<RectTransform>();
            if (!b->IsInteractable() || !target || !target->Enabled() || !target->raycastTarget || !r)
                continue;
            Element e;
            e.kind = Element::Kind::Target;
            e.path = PathOf(b->gameObject());
            e.rect = r->ScreenRect();
            if (!Shown(e.rect, screen)) continue;
            // A target counts where a finger on its middle reaches it.
            Graphic* top = world.eventSystem().Raycast(e.rect.Center());
            // The hit may be a child of the button, such as its label. A hit on something outside
            // the button means its middle is covered, and the target is left out.
            if (!top || !IsBelow(top->gameObject(), b->gameObject())) continue;
            out.push_back(std::move(e));
        }
    }

    for (size_t i = 0; i < drawn.size(); ++i) {
        auto* text = dynamic_cast<Text*>(drawn[i].graphic);
        if (!text || text->fontSize <= 0.0f || text->EffectiveAlpha() < 0.02f) continue;
        const std::string plain = text->PlainText();
        // Text made up of spaces and line breaks shows nothing, so it is passed over.
        if (plain.find_first_not_of(" \n") == std::string::npos) continue;
        // Not null: graphics without a rect were left out when the list was filled.
        RectTransform* r = text->Rect();
        Element e;
        e.kind = Element::Kind::Text;
        e.path = PathOf(text->gameObject());
        e.text = plain;
        const Rect local = r->LocalRect();
        std::optional<Rect> lines = Measure() ? Measure()(*text, local) : std::nullopt;
        e.rect = OnScreen(*r, lines ? *lines : local);
        e.box = OnScreen(*r, local);
        if (!Shown(e.rect, screen)) continue;
        // The zero in w leaves out translation, so the length is the font size under scale alone:
        // 20 units at a scale of 1.5 give 30 pixels.
        e.textSize = glm::length(glm::vec2(r->LocalToWorld() * glm::vec4(0.0f, text->fontSize, 0.0f, 0.0f)));
        // Hidden when an opaque image drawn after it covers it whole.
        bool covered = false;
        // Starts at i + 1 because later entries are drawn on top. One image has to cover the text
        // alone; two that each hide half do not count.
        for (size_t j = i + 1; j < drawn.size() && !covered; ++j) {
            auto* image = dynamic_cast<Image*>(drawn[j].graphic);
            covered = image && image->EffectiveAlpha() >= 0.99f && Inside(e.rect, drawn[j].rect, 0.0f);
        }
        if (!covered) out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> LayoutProbe::Faults(const std::vector<Element>& elements, glm::vec2 screen,
                                             const Limits& limits) {
    std::vector<std::string> faults;
    const Rect safe = limits.safeArea.value_or(Rect{glm::vec2(0.0f), screen});
    // A ratio of zero or less is taken as 1, which keeps the divisions below valid.
    const float ppp = limits.pixelsPerPoint > 0.0f ? limits.pixelsPerPoint : 1.0f;
    char line[160];
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (!Inside(e.rect, safe, 0.5f)) faults.push_back(Describe(e) + ": leaves the safe area");
        if (e.kind == Element::Kind::Text) {
            // Sizes are compared in CSS pixels: 20 screen pixels at a ratio of 2 are 10, under a
            // minimum of 12. The 0.01 absorbs rounding.
            if (e.textSize / ppp < limits.minText - 0.01f) {
                std::snprintf(line, sizeof line, ": drawn %.1f px, under %.0f", e.textSize / ppp,
                              limits.minText);
                faults.push_back(Describe(e) + line);
            }
            // Ink may reach a little past the line (accents over capitals, a "Q"'s tail).
            if (!Inside(e.rect, e.box, 0.5f + 0.08f * e.textSize)) {
                std::snprintf(line, sizeof line, ": runs out of its box %.0f,%.0f..%.0f,%.0f", e.box.min.x,
                              e.box.min.y, e.box.max.x, e.box.max.y);
                faults.push_back(Describe(e) + line);
            }
            // Texts end here, so they are not tested for overlap; a label lying on its button is
            // normal.
            continue;
        }
        const glm::vec2 size = e.rect.Size() / ppp;
        // The shorter side decides: 180 by 120 screen pixels at a ratio of 3 is 60 by 40, under a
        // minimum of 48.
        if (std::min(size.x, size.y) < limits.minTarget - 0.01f) {
            std::snprintf(line, sizeof line, ": a %.0f x %.0f px target, under %.0f", size.x, size.y,
                          limits.minTarget);
            faults.push_back(Describe(e) + line);
        }
        // A backdrop (a target over the whole screen that closes what is on it)
        // is what a tap off the targets on top lands on, not a rival of theirs.
        if (Inside(safe, e.rect, 0.5f)) continue;
        // Looking only at later elements reports each pair once.
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element& o = elements[j];
            if (o.kind != Element::Kind::Target || Inside(safe, o.rect, 0.5f)) continue;
            // Negative on an axis where the two are apart. Spans 0 to 100 and 90 to 200 overlap by
            // 10, but it counts only if the other axis overlaps too, so targets that share an edge
            // pass.
            const glm::vec2 overlap = glm::min(e.rect.max, o.rect.max) - glm::max(e.rect.min, o.rect.min);
            if (overlap.x > 0.5f && overlap.y > 0.5f)
                faults.push_back(Describe(e) + ": overlaps " + Describe(o));
        }
    }
    return faults;
}

std::string LayoutProbe::ToJson(const std::vector<Element>& elements) {
    std::string out;
    for (const Element& e : elements) {
        nlohmann::json j = {{"kind", e.kind == Element::Kind::Target ? "target" : "text"},
                            {"path", e.path},
                            {"rect", {e.rect.min.x, e.rect.min.y, e.rect.max.x, e.rect.max.y}}};
        if (e.kind == Element::Kind::Text) {
            j["text"] = e.text;
            j["size"] = e.textSize;
        }
        // An indent of -1 keeps each object on one line, and line breaks inside a text are
        // escaped, so a reader can split the output at newlines. With the replace handler, invalid
        // UTF-8 becomes a replacement character instead of throwing.
        out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    return out;
}

}  // namespace engine
