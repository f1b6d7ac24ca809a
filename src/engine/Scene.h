#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// One loaded set of root objects. The engine holds the active scene and a scene of objects
// kept across loads.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    // Objects of a scene that is not live are never active; a load makes it live at the end.
    bool live() const { return live_; }

    // A new object at the end of its parent's children (or of the roots).
    GameObject& createObject(std::string name, GameObject* parent = nullptr,
                             std::string tag = "Untagged");
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* find(std::string_view path) const;

    // Objects with the tag that are active in the hierarchy, appended to `out`.
    void collectActiveWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    GameObject* firstActiveWithTag(std::string_view tag) const;
    std::size_t objectCount() const { return objectCount_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class TreeBuilder;

    // The tag's list in the index, made empty if missing; a builder sizes it up front.
    std::vector<GameObject*>& tagBucket(std::string_view tag);
    void indexTag(GameObject& object);
    void unindexTag(GameObject& object);
    std::unique_ptr<GameObject> takeRoot(GameObject& object);
    void adoptRoot(std::unique_ptr<GameObject> object);

    Engine& engine_;
    std::string name_;
    bool live_ = false;
    std::size_t objectCount_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagIndex_;
};

} // namespace engine
