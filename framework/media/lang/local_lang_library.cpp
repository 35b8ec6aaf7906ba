/*
 * Stores the language flags as a scene field and logs on each update whether EN is among them.
 */
#include "framework/media/lang/local_lang_library.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "framework/media/lang/lang_names.h"

namespace gf {

void LocalLangLibrary::fields(eng::Fields& f) {
    // The field call works on an int, so a value it puts there must be copied back.
    auto bits = static_cast<int>(localLibrary);
    f.field("localLibrary", bits);
    localLibrary = static_cast<LocalELangLibrary>(bits);
}

void LocalLangLibrary::update() {
    eng::log::info(HasLang(localLibrary, ELangType::EN) ? "True" : "False");
}

void RegisterLangComponents(eng::ComponentRegistry& registry) {
    registry.add<LocalLangLibrary>();
}

}  // namespace gf
