#pragma once
// Key codes handed to keyboard listeners.
namespace engine {

struct KeyCode {
    static constexpr int NONE = 0;
    static constexpr int BACK = 6; // Android back; Escape on the desktop
    static constexpr int MENU = 15;
    static constexpr int ENTER = 35;
    static constexpr int BACKSPACE = 7;
};

} // namespace engine
