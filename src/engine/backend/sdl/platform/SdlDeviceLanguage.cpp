/*
 * Lists the preferred locales in SDL's order, as "en_US" or just "en" without a country; the list
 * is empty when SDL gives none.
 */
#include <SDL.h>

#include "engine/platform/DeviceLanguage.h"

namespace engine {

std::vector<std::string> DeviceLanguage::SystemLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
    SDL_free(locales);
    return out;
}

}  // namespace engine
