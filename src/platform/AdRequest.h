#pragma once
#include <map>
#include <optional>
#include <string>

namespace platform {

// What an ad network load asks for: targeting extras such as "npa" = "1" (non-personalised).
class AdRequest {
public:
    class Builder {
    public:
        Builder& addExtra(std::string key, std::string value);
        AdRequest build() const;

    private:
        std::map<std::string, std::string> extras_;
    };

    const std::map<std::string, std::string>& extras() const { return extras_; }
    std::optional<std::string> extra(const std::string& key) const;

private:
    std::map<std::string, std::string> extras_;
};

} // namespace platform
