#include "platform/sdl/MessageOverlay.h"

#include <SDL.h>

#include "platform/app/MessageBox.h"
#include "platform/render/Label.h"
#include "platform/scene/Layer.h"

namespace ld {
namespace {

constexpr float kMargin = 40;
constexpr float kPadding = 24;
constexpr Size kScreen{800, 480};

RefPtr<Label> text(const std::string& s, float size, Color4B color) {
    RefPtr<Label> label = Label::createWithSystemFont(MessageBox::printable(s), "Arial", size);
    label->setTextColor(color);
    return label;
}

}  // namespace

MessageOverlay::MessageOverlay(const std::string& message, const std::string& title)
    : m_scene(Scene::create()) {
    m_scene->addChild(LayerColor::create({16, 20, 28, 255}, kScreen.width, kScreen.height).get());
    const Size panel{kScreen.width - 2 * kMargin, kScreen.height - 2 * kMargin};
    RefPtr<LayerColor> box = LayerColor::create({44, 52, 68, 255}, panel.width, panel.height);
    box->setPosition(kMargin, kMargin);
    m_scene->addChild(box.get());

    const float inner = panel.width - 2 * kPadding;
    RefPtr<Label> heading = text(title, 22, {255, 214, 120, 255});
    heading->setAnchorPoint({0, 1});
    heading->setPosition(kPadding, panel.height - kPadding);
    box->addChild(heading.get());

    // Wrapped to the box; what does not fit its height is cut off at the bottom.
    RefPtr<Label> body = text(message, 16, {236, 238, 242, 255});
    body->setDimensions(inner, panel.height - 2 * kPadding - 70);
    body->setAnchorPoint({0, 1});
    body->setPosition(kPadding, panel.height - kPadding - 40);
    box->addChild(body.get());

    RefPtr<Label> hint = text("OK: Enter, Escape or a click", 14, {170, 178, 192, 255});
    hint->setAnchorPoint({1, 0});
    hint->setPosition(panel.width - kPadding, kPadding);
    box->addChild(hint.get());
}

MessageOverlay::Answer MessageOverlay::answer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return Answer::Quit;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_ESCAPE:
                case SDLK_SPACE:
                    return Answer::Close;
                default:
                    return Answer::None;
            }
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP:
            return Answer::Close;
        case SDL_CONTROLLERBUTTONDOWN:
            return e.cbutton.button == SDL_CONTROLLER_BUTTON_A ||
                           e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                           e.cbutton.button == SDL_CONTROLLER_BUTTON_START
                       ? Answer::Close
                       : Answer::None;
        default:
            return Answer::None;
    }
}

}  // namespace ld
