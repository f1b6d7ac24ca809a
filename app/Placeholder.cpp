namespace ironshift {
void appLinkAnchor() {}
} // namespace ironshift
