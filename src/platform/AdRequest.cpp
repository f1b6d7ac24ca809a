/*
 * Builds ad requests from key and value extras and looks them up again.
 */
#include "platform/AdRequest.h"

namespace platform {

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    // Adding a key twice keeps the later value.
    extras_[std::move(key)] = std::move(value);
    return *this;
}

AdRequest AdRequest::Builder::build() const {
    AdRequest request;
    // Copied, so the builder can be changed and used again without touching this request.
    request.extras_ = extras_;
    return request;
}

std::optional<std::string> AdRequest::extra(const std::string& key) const {
    auto it = extras_.find(key);
    if (it == extras_.end())
        return std::nullopt;
    return it->second;
}

} // namespace platform
