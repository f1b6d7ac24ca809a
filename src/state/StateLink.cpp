// Keeps the game library non-empty while it has no sources yet.
namespace ironshift {
void stateLinkAnchor() {}
} // namespace ironshift
