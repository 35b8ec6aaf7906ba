// WwwFormInfo: a form to post paired with the caller's own data, for code that keeps forms
// waiting (the web request manager posts JSON and takes none).
//
//   eng::web::Form form;
//   form.addField("uid", "42");
//   auto info = gf::WwwFormInfo::Create(std::move(form), std::any(7));
//   eng::web::send({.url = url, .form = info->WwwForm()});
//   info->Clear();   // form and user data emptied
#pragma once

#include <any>
#include <memory>

#include "engine/web/form.h"

namespace gf {

class WwwFormInfo {
public:
    static std::shared_ptr<WwwFormInfo> Create(eng::web::Form wwwForm, std::any userData);

    const eng::web::Form& WwwForm() const { return wwwForm_; }
    const std::any& UserData() const { return userData_; }
    void Clear();

private:
    eng::web::Form wwwForm_;
    std::any userData_;
};

}  // namespace gf
