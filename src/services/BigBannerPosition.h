#pragma once

// Side of the screen the big banner sits on.
enum class BigBannerPosition { Left = 0, Right = 1 };
