#pragma once
#include "window/UiLayout.h"

namespace window {

class UiRenderer;

// What a screen held upright shows instead of the game: the game's UI is made for landscape
// and would shrink to a thin band. An opaque backdrop, a phone turning on its side, a message.
void drawTurnScreen(UiRenderer& ui, const UiLayout& layout);

// The message of the turn screen, as drawn.
inline constexpr const char* kTurnMessage = "Turn your device";

} // namespace window
