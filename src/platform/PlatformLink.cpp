// Keeps the platform library non-empty while it has no stand-ins yet.
namespace platform {
void platformLinkAnchor() {}
} // namespace platform
