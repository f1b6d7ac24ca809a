#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace engine {

// An object's name in 16 bytes: up to 15 characters in place, which covers the names scenes
// give, and longer ones in a block of their own. Half a standard string, and nothing to free
// for a short one.
class ObjectName {
public:
    ObjectName() { bytes_[kMark] = 0; }
    explicit ObjectName(std::string_view text) { place(text); }
    ObjectName(const ObjectName&) = delete;
    ObjectName& operator=(const ObjectName&) = delete;
    ~ObjectName() { release(); }

    void assign(std::string_view text) {
        if (!inPlace() && text.size() <= farSize()) { // the block still holds it
            std::memmove(farText(), text.data(), text.size());
            setFarSize(text.size());
            return;
        }
        ObjectName replacement(text); // text may lie in this name: copied before it goes
        release();
        std::memcpy(bytes_, replacement.bytes_, sizeof bytes_);
        replacement.bytes_[kMark] = 0;
    }

    std::string_view view() const {
        return inPlace() ? std::string_view(bytes_, static_cast<unsigned char>(bytes_[kMark]))
                         : std::string_view(farText(), farSize());
    }

private:
    static constexpr std::size_t kMark = 15; // the size in place, or kFar
    static constexpr unsigned char kFar = 0xFF;

    bool inPlace() const { return static_cast<unsigned char>(bytes_[kMark]) != kFar; }
    char* farText() const {
        char* text;
        std::memcpy(&text, bytes_, sizeof text);
        return text;
    }
    std::size_t farSize() const {
        std::uint32_t size;
        std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
        return size;
    }
    void setFarSize(std::size_t size) {
        const auto narrow = static_cast<std::uint32_t>(size);
        std::memcpy(bytes_ + sizeof(char*), &narrow, sizeof narrow);
    }

    void place(std::string_view text) {
        if (text.size() <= kMark) {
            std::memcpy(bytes_, text.data(), text.size());
            bytes_[kMark] = static_cast<char>(text.size());
            return;
        }
        if (text.size() > UINT32_MAX)
            throw std::length_error("an object name of 4 GiB or more");
        const std::size_t size = text.size();
        char* far = new char[size];
        std::memcpy(far, text.data(), size);
        std::memcpy(bytes_, &far, sizeof far);
        setFarSize(size);
        bytes_[kMark] = static_cast<char>(kFar);
    }
    void release() {
        if (!inPlace())
            delete[] farText();
        bytes_[kMark] = 0;
    }

    alignas(8) char bytes_[16];
};

} // namespace engine
