/*
 * Moves a form and the caller's data into one shared record, which Clear empties for everyone
 * holding a pointer to it.
 */
#include "framework/net/www_form_info.h"

#include <utility>

namespace gf {

std::shared_ptr<WwwFormInfo> WwwFormInfo::Create(eng::web::Form wwwForm, std::any userData) {
    auto info = std::make_shared<WwwFormInfo>();
    info->wwwForm_ = std::move(wwwForm);
    info->userData_ = std::move(userData);
    return info;
}

void WwwFormInfo::Clear() {
    wwwForm_.clear();
    userData_.reset();
}

}  // namespace gf
