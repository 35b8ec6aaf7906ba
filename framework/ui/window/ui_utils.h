// The stock window animations and fitting a list of views to a list of data.
//
//   co_await gf::UIUtils::ObjectAnim(panel, gf::EUIAnim::ScaleIn, 0.5f);
//   gf::UIUtils::RefreshList(rows, entries, [](auto& row, auto& entry) { row->Bind(entry); },
//                            [&](auto& entry) { rows.push_back(MakeRow(entry)); });
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/ui/window/ui_types.h"

namespace gf {

class UIUtils {
public:
    // Starts the tween of anim on target, then waits `time` seconds of game time. None,
    // Customize and a missing target end at once.
    static eng::Routine ObjectAnim(eng::Ref<eng::Object> target, EUIAnim anim, float time);

    // Views with data are bound and switched on, the rest switched off; create is called for
    // each entry beyond the views (making and adding the view is the caller's business).
    template <class T, class T1>
    static void RefreshList(const std::vector<std::shared_ptr<T>>& views,
                            const std::vector<T1>& data,
                            const std::function<void(std::shared_ptr<T>&, const T1&)>& bind = {},
                            const std::function<void(const T1&)>& create = {}) {
        for (std::size_t i = 0; i < views.size(); ++i) {
            auto view = views[i];
            eng::Object* object = view ? view->gameObject.get() : nullptr;
            if (i < data.size()) {
                if (bind) bind(view, data[i]);
                if (object) object->setActive(true);
            } else if (object) {
                object->setActive(false);
            }
        }
        for (std::size_t i = views.size(); i < data.size(); ++i)
            if (create) create(data[i]);
    }
};

}  // namespace gf
