#include "window/ui/Overlays.h"

#include "platform/StandInAdMediation.h"
#include "platform/StandInNativePlugin.h"
#include "window/ui/TextLayout.h"
#include "window/ui/TurnScreen.h"
#include "window/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

using Align = engine::Text::Alignment;

const glm::vec4 kWhite{1.0f};
const glm::vec4 kButton{0.16f, 0.42f, 0.85f, 1.0f};
const glm::vec4 kPanel{0.07f, 0.09f, 0.14f, 0.96f};

// The right and bottom edges are outside, so a point on the border of two touching rectangles
// belongs to one only.
bool inside(glm::vec4 rect, glm::vec2 point) {
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.z &&
           point.y < rect.y + rect.w;
}

void button(UiRenderer& ui, glm::vec4 rect, const char* label) {
    ui.panel(rect, kButton);
    ui.text(rect, label, 48.0f, kWhite);
}

} // namespace

// Requests made before the window opened have nothing left to show.
Overlays::Overlays(platform::StandInAdMediation& ads, platform::StandInNativePlugin& plugin)
    : ads_(ads), plugin_(plugin), exitDialogsSeen_(plugin.exitDialogs()),
      toastsSeen_(plugin.toasts().size()) {}

void Overlays::update(double realSeconds) {
    for (Toast& toast : toasts_)
        toast.age += realSeconds;
    // The small slack lets 150 frames of 1/60 s end a 2.5 s toast even if their sum falls a hair
    // short.
    std::erase_if(toasts_, [](const Toast& toast) { return toast.age >= kToastSeconds - 1e-9; });
    // Frames of 1/60 s do not add up to whole seconds exactly.
    if (countdown_)
        countdown_ = *countdown_ - realSeconds > 1e-9 ? *countdown_ - realSeconds : 0.0;

    // Comparing counts means that several requests between two updates open one dialog, and that a
    // dialog answered with No stays away until a new request comes.
    if (plugin_.exitDialogs() > exitDialogsSeen_)
        exitShown_ = true;
    exitDialogsSeen_ = plugin_.exitDialogs();
    const auto& toasts = plugin_.toasts();
    for (; toastsSeen_ < toasts.size(); ++toastsSeen_)
        toasts_.push_back({toasts[toastsSeen_], 0.0});
    // Comes after the countdown step, so an interstitial found now does not lose this frame's
    // time.
    followInterstitials();
}

// The stand-in knows which interstitials are up (a script may close one too); each that comes
// on screen gets its own countdown before it may be closed.
void Overlays::followInterstitials() {
    // A falling count means the one on screen went and another took its place, so the wait starts
    // again: from two up to one gives 3 s anew. A rising count leaves the running countdown alone.
    const std::size_t up = ads_.interstitialsUp().size();
    if (up == 0)
        countdown_.reset();
    else if (!countdown_ || up < interstitialsUp_)
        countdown_ = kInterstitialSeconds;
    interstitialsUp_ = up;
}

Overlays::Panel Overlays::panel() const {
    if (portrait_)
        return Panel::TurnDevice;
    if (exitShown_)
        return Panel::Exit;
    if (ads_.playingRewardedVideo())
        return Panel::RewardedVideo;
    // Tests that a countdown exists, not that time is left: at 0.0 the advert stays up, now
    // closable, until it is closed.
    if (countdown_)
        return Panel::Interstitial;
    return Panel::None;
}

bool Overlays::modal() const {
    return panel() != Panel::None;
}

std::vector<std::string> Overlays::toasts() const {
    std::vector<std::string> texts;
    for (const Toast& toast : toasts_)
        texts.push_back(toast.text);
    return texts;
}

std::optional<double> Overlays::interstitialSecondsLeft() const {
    return countdown_;
}

Overlays::Control Overlays::controlAt(glm::vec2 point) const {
    switch (panel()) {
    case Panel::Exit:
        return inside(kExitYes, point)  ? Control::ExitYes
               : inside(kExitNo, point) ? Control::ExitNo
                                        : Control::None;
    case Panel::RewardedVideo:
        return inside(kAdClose, point) ? Control::AdClose : Control::None;
    case Panel::Interstitial:
        return *countdown_ <= 0.0 && inside(kAdClose, point) ? Control::AdClose : Control::None;
    case Panel::TurnDevice:
    case Panel::None:
        break;
    }
    return Control::None;
}

bool Overlays::pointerDown(glm::vec2 point) {
    if (!modal())
        return false;
    held_ = controlAt(point);
    return true;
}

// A pointer that went down on a panel ends there even if the panel went meanwhile: the game
// never saw its press.
bool Overlays::pointerUp(glm::vec2 point) {
    // Cleared before any return, so one press can act only once.
    const Control held = std::exchange(held_, Control::None);
    if (!modal())
        return held != Control::None;
    // The control is looked up again at release, so sliding off it cancels the press, as does
    // another panel coming on top without that control there.
    if (held != Control::None && controlAt(point) == held)
        act(held);
    return true;
}

void Overlays::act(Control control) {
    switch (control) {
    case Control::ExitYes:
        confirmExit();
        break;
    case Control::ExitNo:
        exitShown_ = false;
        break;
    case Control::AdClose:
        // Both adverts share this control, so the panel on top decides which one closes.
        if (panel() == Panel::RewardedVideo)
            closeRewardedVideo();
        else
            closeInterstitial();
        break;
    case Control::None:
        break;
    }
}

void Overlays::closeRewardedVideo() {
    if (ads_.closeRewardedVideo() && onAction)
        onAction("ad close");
}

// Closing it tells the stand-in, which lets the suspended game go on.
void Overlays::closeInterstitial() {
    if (ads_.closeInterstitial() && onAction)
        onAction("ad close");
    // Looks again at once instead of waiting for update(); otherwise the old countdown, already at
    // zero, would keep the closed advert up or leave the next one closable without its wait.
    followInterstitials();
}

void Overlays::setHelp(std::vector<std::string> lines) {
    help_ = std::move(lines);
}

void Overlays::toggleHelp() {
    helpShown_ = !helpShown_;
}

void Overlays::confirmExit() {
    if (panel() != Panel::Exit) // not up, or hidden under the turn screen
        return;
    exitShown_ = false;
    // Nothing in this class clears the flag again.
    quitRequested_ = true;
}

void Overlays::dismiss() {
    switch (panel()) {
    case Panel::Exit:
        exitShown_ = false;
        break;
    case Panel::RewardedVideo:
        closeRewardedVideo();
        break;
    case Panel::Interstitial:
        if (*countdown_ <= 0.0)
            closeInterstitial();
        break;
    case Panel::TurnDevice:
        break;
    case Panel::None:
        helpShown_ = false;
        break;
    }
}

void Overlays::drawHelp(UiRenderer& ui) const {
    constexpr float kLine = 40.0f, kTop = 210.0f, kWidth = 760.0f, kSize = 30.0f;
    // However many bindings the settings list, the panel stays on the 16:9 screen.
    constexpr std::size_t kMostLines = 19;
    // When cut, the last row goes to the note: 19 bindings all show, while 25 give 18 and "7
    // more". The full 19 rows make the panel 870 high, ending at 990.
    const bool cut = help_.size() > kMostLines;
    const std::size_t shown = cut ? kMostLines - 1 : help_.size();
    const std::size_t rows = shown + (cut ? 1 : 0);
    const float height = 110.0f + kLine * static_cast<float>(rows);
    ui.panel({40.0f, 120.0f, 820.0f, height}, {0.0f, 0.0f, 0.0f, 0.78f});
    ui.text({70.0f, 135.0f, kWidth, 70.0f}, "Controls (F1 hides)", 44.0f, kWhite, Align::Left);
    const glm::vec4 colour{0.85f, 0.9f, 1.0f, 1.0f};
    // Each binding keeps to one line, cut with an ellipsis, so long lists never spill out.
    const float width = paddedRect({0.0f, 0.0f, kWidth, kLine}, kSize).z;
    for (std::size_t i = 0; i < shown; ++i)
        ui.text({70.0f, kTop + kLine * static_cast<float>(i), kWidth, kLine},
                fitLine(ui.font(), help_[i], kSize, width), kSize, colour, Align::Left);
    if (cut)
        ui.text({70.0f, kTop + kLine * static_cast<float>(shown), kWidth, kLine},
                "\u2026 " + std::to_string(help_.size() - shown) + " more in the settings", kSize,
                colour, Align::Left);
}

void Overlays::drawAdvert(UiRenderer& ui, glm::vec4 screen, const std::string& title,
                          const std::string& status, bool closable) const {
    ui.rect(screen, {0.05f, 0.06f, 0.09f, 1.0f});
    ui.panel({560.0f, 340.0f, 800.0f, 400.0f}, {0.14f, 0.17f, 0.25f, 1.0f}, 28.0f);
    ui.text({560.0f, 400.0f, 800.0f, 140.0f}, title, 84.0f, kWhite);
    ui.text({560.0f, 560.0f, 800.0f, 100.0f}, status, 48.0f, {0.75f, 0.8f, 0.9f, 1.0f});
    if (closable)
        button(ui, kAdClose, "Close");
}

void Overlays::drawExit(UiRenderer& ui, glm::vec4 screen) const {
    ui.rect(screen, {0.0f, 0.0f, 0.0f, 0.55f});
    ui.panel({620.0f, 340.0f, 680.0f, 420.0f}, kPanel, 28.0f);
    ui.text({620.0f, 390.0f, 680.0f, 150.0f}, "Exit the game?", 72.0f, kWhite);
    button(ui, kExitYes, "Yes");
    button(ui, kExitNo, "No");
}

// One modal at a time, the one that takes input on top of the game; the others wait their turn
// unseen, so no panel's text shows through another's backdrop.
void Overlays::draw(UiRenderer& ui, const UiLayout& layout) {
    const glm::vec4 screen = layout.placement.screenRect();
    const Panel top = panel();
    // Returning here hides help and toasts too, not just the other modals.
    if (top == Panel::TurnDevice) {
        drawTurnScreen(ui, layout);
        return;
    }
    if (helpShown_)
        drawHelp(ui);
    if (top == Panel::Interstitial) {
        // The same test as in controlAt, so the button shows exactly when it works. Rounding up
        // keeps the text from reading 0 while the advert is still locked: 2.2 s shows as 3.
        const bool closable = *countdown_ <= 0.0;
        drawAdvert(
            ui, screen, "Advertisement",
            closable ? "" : "Closes in " + std::to_string(static_cast<int>(std::ceil(*countdown_))),
            closable);
    }
    if (top == Panel::RewardedVideo) {
        // The fmax below turns NaN or a negative time into 0 and the fmin caps infinity, since
        // converting a value outside the integer's range is undefined.
        const double left = ads_.rewardedVideoSecondsLeft().value_or(0.0);
        drawAdvert(ui, screen, "Rewarded video",
                   std::to_string(
                       static_cast<long long>(std::ceil(std::fmin(std::fmax(left, 0.0), 1e15)))) +
                       " s left",
                   true);
    }
    if (top == Panel::Exit)
        drawExit(ui, screen);
    drawToasts(ui);
}

void Overlays::drawToasts(UiRenderer& ui) const {
    for (std::size_t i = 0; i < toasts_.size(); ++i) {
        const Toast& toast = toasts_[toasts_.size() - 1 - i]; // newest at the bottom
        // The last fifth of its time it fades out.
        const float fade = static_cast<float>(
            std::clamp((kToastSeconds - toast.age) / (kToastSeconds * 0.2), 0.0, 1.0));
        // Older toasts stack upwards, 100 apart: three of them sit at 940, 840 and 740.
        const glm::vec4 rect{460.0f, 940.0f - 100.0f * static_cast<float>(i), 1000.0f, 80.0f};
        ui.panel(rect, {0.1f, 0.1f, 0.1f, 0.85f * fade}, 40.0f);
        ui.text({rect.x + 30.0f, rect.y, rect.z - 60.0f, rect.w}, toast.text, 40.0f,
                {1.0f, 1.0f, 1.0f, fade});
    }
}

} // namespace window
