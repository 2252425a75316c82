#pragma once

// The font family of the app's own labels.
class AndroidData {
public:
    static constexpr const char* FONT_SANS = "sans";
};
