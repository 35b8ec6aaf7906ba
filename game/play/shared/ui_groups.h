// Groups of like elements on a template, listed in order: the logo pictures of a ranking row, the
// order pictures of the day-complete window, the tab objects of the collection window.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

class RawImageGroup : public eng::Component {
    ENG_COMPONENT(RawImageGroup)
public:
    void fields(eng::Fields& f) override { f.field("rawImages", rawImages); }
    std::vector<eng::Ref<eng::RawImage>> rawImages;
};

class imageGroup : public eng::Component {
    ENG_COMPONENT(imageGroup)
public:
    void fields(eng::Fields& f) override { f.field("imageGroups", imageGroups); }
    std::vector<eng::Ref<eng::Image>> imageGroups;
};

class gradeGroup : public eng::Component {
    ENG_COMPONENT(gradeGroup)
public:
    void fields(eng::Fields& f) override { f.field("gradeItems", gradeItems); }
    std::vector<eng::Ref<eng::Object>> gradeItems;
};

}  // namespace game
