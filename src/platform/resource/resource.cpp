/*
 * Keeps menus and strings in two process-wide maps keyed by id, filled by the Register functions
 * and read by the lookups. Registering an id again replaces its value.
 */
#include "platform/resource/resource.h"

#include <map>
#include <utility>

namespace tesu {

namespace {

std::map<UINT, MenuTemplate>& Menus() {
    static std::map<UINT, MenuTemplate> menus;
    return menus;
}

std::map<UINT, std::string>& Strings() {
    static std::map<UINT, std::string> strings;
    return strings;
}

} // namespace

void RegisterMenuResource(UINT id, MenuTemplate menu) {
    Menus()[id] = std::move(menu);
}

// The pointer stays good while other ids are registered, since map nodes don't move.
const MenuTemplate* FindMenuResource(UINT id) {
    const auto found = Menus().find(id);
    return found != Menus().end() ? &found->second : nullptr;
}

void RegisterStringResource(UINT id, std::string utf8Text) {
    Strings()[id] = std::move(utf8Text);
}

std::string LoadStringResource(UINT id) {
    const auto found = Strings().find(id);
    return found != Strings().end() ? found->second : std::string();
}

} // namespace tesu
