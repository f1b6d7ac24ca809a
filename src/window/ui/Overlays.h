#pragma once
#include "window/UiLayout.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class StandInAdMediation;
class StandInNativePlugin;
} // namespace platform

namespace window {

class UiRenderer;

// The window's own panels over the game: what the platform stand-ins would put on a phone's
// screen (the exit dialog, toasts, adverts) and the help listing the bindings.
class Overlays {
public:
    enum class Panel { None, TurnDevice, Exit, RewardedVideo, Interstitial };

    // Rectangles of the panels' controls, reference coordinates.
    static inline const glm::vec4 kExitYes{700.0f, 600.0f, 240.0f, 110.0f};
    static inline const glm::vec4 kExitNo{980.0f, 600.0f, 240.0f, 110.0f};
    static inline const glm::vec4 kAdClose{1640.0f, 40.0f, 240.0f, 100.0f};

    static constexpr double kToastSeconds = 2.5;
    static constexpr double kInterstitialSeconds = 3.0;

    Overlays(platform::StandInAdMediation& ads, platform::StandInNativePlugin& plugin);

    // Called in each logic frame's input phase, before the game's input: picks up new exit
    // dialog requests, toasts, interstitials and rewarded videos from the stand-ins; ages them.
    void update(double realSeconds);
    bool modal() const;  // a panel covers the game: pointer and key input go to it, not the game
    Panel panel() const; // the one on top that takes input

    // A screen held upright: the "turn your device" panel covers everything until it is not.
    void setPortrait(bool portrait) { portrait_ = portrait; }

    // Reference coordinates; true when an overlay took the event. A control acts when the
    // pointer goes up on the one it went down on.
    bool pointerDown(glm::vec2 point);
    bool pointerUp(glm::vec2 point);

    void setHelp(std::vector<std::string> lines); // the key/pad bindings, one per line
    void toggleHelp();                            // F1
    bool helpShown() const { return helpShown_; }
    void confirmExit(); // Enter/pad A while the exit dialog is up
    void dismiss();     // Escape while a panel is up
    bool quitRequested() const { return quitRequested_; }

    // The toasts on screen, oldest first.
    std::vector<std::string> toasts() const;
    // Seconds before the interstitial on screen may be closed; none when none is up.
    std::optional<double> interstitialSecondsLeft() const;

    // Actions that change the game, as runner-script lines ("ad close"), for the recorder.
    std::function<void(const std::string& line)> onAction;

    void draw(UiRenderer& ui, const UiLayout& layout);

private:
    struct Toast {
        std::string text;
        double age = 0.0;
    };
    enum class Control { None, ExitYes, ExitNo, AdClose };

    Control controlAt(glm::vec2 point) const;
    void act(Control control);
    void closeRewardedVideo();
    void closeInterstitial();
    void followInterstitials();
    void drawExit(UiRenderer& ui, glm::vec4 screen) const;
    void drawAdvert(UiRenderer& ui, glm::vec4 screen, const std::string& title,
                    const std::string& status, bool closable) const;
    void drawHelp(UiRenderer& ui) const;
    void drawToasts(UiRenderer& ui) const;

    platform::StandInAdMediation& ads_;
    platform::StandInNativePlugin& plugin_;
    int exitDialogsSeen_;
    std::size_t toastsSeen_;
    bool exitShown_ = false;
    bool quitRequested_ = false;
    std::size_t interstitialsUp_ = 0; // at the last look, the one on screen among them
    std::optional<double> countdown_; // of the interstitial on screen
    std::vector<Toast> toasts_;
    std::vector<std::string> help_;
    bool helpShown_ = false;
    bool portrait_ = false;
    Control held_ = Control::None;
};

} // namespace window
