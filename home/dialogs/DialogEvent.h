#pragma once
// The dialogs' analytics events: a name with one entry {key: value}.
#include <string_view>

class DialogEvent {
  public:
    static void send(const char* name, std::string_view key, std::string_view value);
};
