/*
 * Assembles interface objects in code: each builder creates or extends an object, sets its rect or
 * graphic, and hands back the object or component so that the caller can adjust it further. Node
 * is the base for labels, buttons and icons, which then add their own components; Words goes
 * through Label, and MakeButton through Words for its caption. Img adds an image to an object that
 * already exists, so the rect comes first.
 */
#include "scenes/UiBuilder.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/sound/ButtonSound.h"
#include "ui/effects/UIButtonBounce.h"

using engine::GameObject;
using engine::RectTransform;

GameObject* UiBuilder::Canvas(engine::World& world, const std::string& name, int sortingOrder) {
    GameObject* g = world.CreateObject(name);
    g->AddComponent<RectTransform>();
    auto* canvas = g->AddComponent<engine::Canvas>();
    canvas->referenceResolution = glm::vec2(1080.0f, 1920.0f);
    // The whole portrait reference stays on every screen shape: a tall phone adds
    // height, a tablet or a landscape window adds width, and edge-anchored panels
    // move out to the edges.
    canvas->scaleMode = engine::Canvas::ScaleMode::Expand;
    canvas->sortingOrder = sortingOrder;
    return g;
}

GameObject* UiBuilder::Node(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 pivot) {
    GameObject* g = parent.world().CreateObject(name, &parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    r->pivot = pivot;
    return g;
}

// The edge sets both the anchors and the pivot, so the band grows inwards: with edge 1 and height
// 200 its top lies on the parent's top and it reaches 200 units down. Other edge values would
// float it in between.
GameObject* UiBuilder::Band(GameObject& parent, const std::string& name, float height, float edge) {
    GameObject* g = parent.world().CreateObject(name, &parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = glm::vec2(0.0f, edge);
    r->anchorMax = glm::vec2(1.0f, edge);
    r->pivot = glm::vec2(0.5f, edge);
    // A width of 0 is added to the anchored span, which already covers the parent from 0 to 1.
    r->sizeDelta = glm::vec2(0.0f, height);
    return g;
}

GameObject* UiBuilder::Stretch(GameObject& parent, const std::string& name) {
    GameObject* g = parent.world().CreateObject(name, &parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = glm::vec2(0.0f);
    r->anchorMax = glm::vec2(1.0f);
    r->sizeDelta = glm::vec2(0.0f);
    return g;
}

engine::Image* UiBuilder::Img(GameObject& object, glm::vec4 color, const std::string& sprite,
                              float cornerRadius, bool raycast) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* UiBuilder::Label(GameObject& parent, const std::string& name, const std::string& text,
                               float fontSize, glm::vec2 box, glm::vec2 position, glm::vec4 color) {
    GameObject* g = Node(parent, name, box, glm::vec2(0.5f), position);
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->color = color;
    return t;
}

engine::Text* UiBuilder::Words(GameObject& parent, const std::string& name, const std::string& key,
                               float fontSize, glm::vec2 box, glm::vec2 position, glm::vec4 color) {
    // The text starts empty because SetKey supplies the words.
    engine::Text* t = Label(parent, name, "", fontSize, box, position, color);
    t->SetKey(key);
    return t;
}

engine::Button* UiBuilder::MakeButton(GameObject& parent, const std::string& name,
                                      const std::string& captionKey, glm::vec2 size, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec4 color) {
    GameObject* g = Node(parent, name, size, anchor, position);
    // The raycast flag is passed explicitly, since Img leaves it off and a button has to catch the
    // pointer.
    engine::Image* image = Img(*g, color, "rounded", 28.0f, true);
    auto* b = g->AddComponent<engine::Button>();
    b->targetGraphic = image;
    g->AddComponent<UIButtonBounce>();
    g->AddComponent<ButtonSound>()->_button = b;
    // The caption height follows the button: 150 units give a font of 63. Below about 86 units the
    // result drops under MIN_FONT. An empty key makes a button without a caption object.
    if (!captionKey.empty()) Words(*g, "Caption", captionKey, size.y * 0.42f, size);
    return b;
}

engine::Image* UiBuilder::Icon(GameObject& parent, const std::string& name, const std::string& sprite,
                               glm::vec2 size, glm::vec2 position, glm::vec4 color) {
    GameObject* g = Node(parent, name, size, glm::vec2(0.5f), position);
    return Img(*g, color, sprite, 0.0f);
}
