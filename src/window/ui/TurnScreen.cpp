#include "window/ui/TurnScreen.h"

#include "window/ui/UiRenderer.h"

namespace window {
namespace {

const glm::vec4 kBackdrop{0.04f, 0.05f, 0.08f, 1.0f};
const glm::vec4 kBody{0.85f, 0.88f, 0.95f, 1.0f};
const glm::vec4 kGlass{0.16f, 0.42f, 0.85f, 1.0f};
const glm::vec4 kWhite{1.0f};
const glm::vec4 kGrey{0.7f, 0.75f, 0.85f, 1.0f};

// A phone of `size` (x, y) centred on `centre`: its body and, inside, its lit screen.
void phone(UiRenderer& ui, glm::vec2 centre, glm::vec2 size) {
    const glm::vec2 corner = centre - size * 0.5f;
    ui.panel({corner.x, corner.y, size.x, size.y}, kBody, 36.0f);
    const float rim = 22.0f;
    ui.panel({corner.x + rim, corner.y + rim, size.x - 2.0f * rim, size.y - 2.0f * rim}, kGlass,
             16.0f);
}

} // namespace

void drawTurnScreen(UiRenderer& ui, const UiLayout& layout) {
    const glm::vec4 screen = layout.placement.screenRect();
    ui.rect(screen, kBackdrop);
    const glm::vec2 centre{screen.x + screen.z * 0.5f, screen.y + screen.w * 0.5f};
    // Upright phone, an arrow, the same phone on its side.
    const float pictureY = centre.y - 260.0f;
    phone(ui, {centre.x - 380.0f, pictureY}, {250.0f, 440.0f});
    ui.text({centre.x - 180.0f, pictureY - 100.0f, 240.0f, 200.0f}, "\u2192", 180.0f, kWhite);
    phone(ui, {centre.x + 330.0f, pictureY}, {440.0f, 250.0f});
    ui.text({screen.x, centre.y + 60.0f, screen.z, 180.0f}, kTurnMessage, 130.0f, kWhite);
    ui.text({screen.x, centre.y + 250.0f, screen.z, 120.0f}, "Ironshift is played held sideways",
            72.0f, kGrey);
}

} // namespace window
