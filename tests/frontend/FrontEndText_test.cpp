// The front end's words as the window sets them: every label at the size its scene gives it,
// clear of its control's edges, and the labels of one row of controls at one size.
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fixtures/ContentGame.h"
#include "window/ui/FontAtlas.h"
#include "window/ui/TextLayout.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Kept clear between a label's ink and its control's edge, reference pixels.
constexpr float kMargin = 8.0f;

class FrontEndText : public fixtures::ContentGame {
protected:
    static inline window::FontAtlas* font = nullptr;
    static void SetUpTestSuite() { font = new window::FontAtlas(IRONSHIFT_FONT_FILE); }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }

    // Every object under the named roots, shown or not.
    std::vector<const engine::GameObject*> objectsUnder(const std::vector<std::string>& roots) {
        std::vector<const engine::GameObject*> all;
        std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
            all.push_back(&o);
            for (const auto& child : o.children())
                walk(*child);
        };
        for (const std::string& root : roots) {
            auto* object = engine.find(root);
            EXPECT_NE(object, nullptr) << root;
            if (object)
                walk(*object);
        }
        return all;
    }
    // The control a text labels: a button on its own object or its parent's.
    static const engine::Button* controlOf(const engine::GameObject& o) {
        if (auto* own = o.getComponent<engine::Button>())
            return own;
        return o.parent() ? o.parent()->getComponent<engine::Button>() : nullptr;
    }

    void checkTexts(const std::vector<const engine::GameObject*>& objects) {
        for (const engine::GameObject* o : objects) {
            const auto* text = o->getComponent<engine::Text>();
            if (!text || text->text.empty())
                continue;
            const window::TextLayout set =
                window::layoutText(*font, text->rect, text->text, text->fontSize, text->alignment);
            EXPECT_FALSE(set.cut) << o->path() << ": \"" << text->text << "\" is cut";
            EXPECT_FLOAT_EQ(set.size, text->fontSize)
                << o->path() << ": \"" << text->text << "\" shrinks to fit";
            const engine::Button* control = controlOf(*o);
            if (!control)
                continue;
            const glm::vec4 c = control->rect;
            for (const glm::vec4& line : set.lines) {
                EXPECT_GE(line.x, c.x + kMargin) << o->path() << " touches its left edge";
                EXPECT_LE(line.x + line.z, c.x + c.z - kMargin) << o->path() << " right edge";
                EXPECT_GE(line.y, c.y + kMargin / 2) << o->path() << " top edge";
                EXPECT_LE(line.y + line.w, c.y + c.w - kMargin / 2) << o->path() << " bottom";
            }
        }
    }

    // Controls side by side (one parent, one top edge, one height) label at one size. A
    // control with several texts (a card's number and caption) is a picture, not a label.
    void checkRows(const std::vector<const engine::GameObject*>& objects) {
        std::map<const engine::Button*, std::vector<const engine::GameObject*>> labels;
        for (const engine::GameObject* o : objects)
            if (o->getComponent<engine::Text>())
                if (const engine::Button* control = controlOf(*o))
                    labels[control].push_back(o);
        using Row = std::tuple<const engine::GameObject*, float, float>;
        std::map<Row, std::map<float, std::string>> sizes;
        for (const auto& [control, texts] : labels) {
            if (texts.size() != 1)
                continue;
            const Row row{control->gameObject().parent(), control->rect.y, control->rect.w};
            sizes[row][texts[0]->getComponent<engine::Text>()->fontSize] = texts[0]->path();
        }
        for (const auto& [row, bySize] : sizes) {
            if (bySize.size() <= 1)
                continue;
            std::string found;
            for (const auto& [size, path] : bySize)
                found += " " + path + " (" + std::to_string(size) + ")";
            ADD_FAILURE() << "one row, several label sizes:" << found;
        }
    }
};

TEST_F(FrontEndText, EveryLabelOfTheMenusAndDialogsFitsAtItsSize) {
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    const auto objects = objectsUnder(
        {"MainMenu", "WelcomeBonus", "DailyReward", "Consent", "LevelSelection", "RobotSelection"});
    checkTexts(objects);
    checkRows(objects);
}

TEST_F(FrontEndText, TheSplashSetsItsWordsWhole) {
    ASSERT_TRUE(engine.loadScene("Splash"));
    checkTexts(objectsUnder({"Splash"}));
}

} // namespace
