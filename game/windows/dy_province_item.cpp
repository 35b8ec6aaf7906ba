/*
 * Fills the rows of the area ranking, both the reused list rows and the fixed ones. For a list row
 * OnCreate forgets the last fill and takes the provider; OnRenderer then turns the rank into an
 * area through RankControl and calls setItemData, which writes only what differs from the last
 * fill. ProvinceItem remembers nothing: it picks random logos in Initialize and writes its texts
 * on each setItemData call.
 */
#include "game/windows/dy_province_item.h"

#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/level/level_control.h"
#include "game/play/ranking/rank_control.h"
#include "game/windows/brand_row.h"
#include "game/windows/window_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

void DyProvinceItem::InitializeComponent() {
    rank = Get<eng::Text>("rank");
    rankShow = Get<eng::Text>("rankShow");
    provinceName = Get<eng::Text>("provinceName");
    provinceDescript = Get<eng::Text>("provinceDescript");
    brandsLogo = Get<RawImageGroup>("brandsLogo");
    imgFlg = Get<eng::Image>("imgFlg");
}

void DyProvinceItem::OnCreate(gf::IDynamicListProvider* p) {
    // The next fill is compared with these blank values, not with what the row showed in an
    // earlier use.
    lastPassNum = -1;
    lastRank = -1;
    lastName.clear();
    lastFlagArea = -1;
    // A provider of another data type gives null here, and OnRenderer then does nothing.
    provider = dynamic_cast<Provider*>(p);
}

void DyProvinceItem::OnRenderer(int index) {
    if (!provider || index < 0 || index >= provider->GetListCount()) return;
    const Data& data = provider->GetData(index);
    const RankControl& ranking = RankControl::I();
    // Ranks count from 1 and curRankAreaID from 0, so rank 3 reads entry 2. Rank 0, or one past
    // the end of the list, has no area.
    int at = data.rank - 1;
    bool hasArea = at >= 0 && at < int(ranking.curRankAreaID.size());
    // Set both ways, because a row hidden for a rank without an area may be reused for one that
    // has it.
    if (gameObject) gameObject->setActive(hasArea);
    if (!hasArea) {
        gf::CLog::Warning(fmt::format("排名{0}没有对应的地区", data.rank));
        return;
    }
    int area = ranking.curRankAreaID[std::size_t(at)];
    // At once, and only when the row shows another area: a reused row keeps no other area's
    // flag while a load is under way.
    if (imgFlg && area != lastFlagArea) {
        lastFlagArea = area;
        gf::AtlasExtension::SetSpriteNowNew(imgFlg, std::to_string(area), kFlagAtlas, true);
    }
    // The table names the area by a language key.
    setItemData(data.rank, data.brandInfo, Text(ranking.GetAreaName(area)),
                ranking.GetPassNum(area));
}

void DyProvinceItem::setItemData(int r, const std::vector<int>& brands, const std::string& name,
                                 int passNum) {
    // The two rank texts differ for small ranks: 7 puts the fixed text 33 in rankShow and 7 in
    // rank, while 12 puts 12 in both.
    if (r != lastRank) {
        lastRank = r;
        if (rankShow) rankShow->setText(r <= 9 ? "33" : std::to_string(r));
        if (rank) rank->setText(std::to_string(r));
    }
    // The logos are tied to the name: brands is read only when the name differs from the last
    // fill.
    if (name != lastName) {
        lastName = name;
        if (provinceName) provinceName->setText(name);
        // Stops at the shorter of the two lists; images beyond the brands keep their picture.
        if (brandsLogo)
            for (std::size_t j = 0; j < brandsLogo->rawImages.size() && j < brands.size(); ++j)
                if (eng::RawImage* logo = brandsLogo->rawImages[j].get()) {
                    logo->uvRect = LevelControl::GetBrandShowUVRect(brands[j], false);
                    logo->setVerticesDirty();
                }
    }
    if (passNum != lastPassNum) {
        lastPassNum = passNum;
        if (provinceDescript) {
            provinceDescript->setText(std::to_string(passNum));
            if (auto* r2 = provinceDescript->object().get<eng::RectTransform>()) {
                eng::Vec2 p = r2->anchoredPosition();
                // The width has to be measured after setText, as it depends on the new number. A
                // text 62 wide gives x = (62 + 2 + 36) * 0.5 = 50, and y is kept.
                r2->setAnchoredPosition(
                    {(provinceDescript->preferredWidth() + 2 + 36) * 0.5f, p.y});
            }
        }
    }
}

void ProvinceItem::InitializeComponent() {
    rank = Get<eng::Text>("rank");
    provinceDescript = Get<eng::Text>("provinceDescript");
    provinceName = Get<eng::Text>("provinceName");
    brandsLogo = Get<RawImageGroup>("brandsLogo");
}

void ProvinceItem::Initialize() {
    if (gameObject) gf::FontDealTool::ChangeFontIfAny(*gameObject);
    ShowRandomLogos();
}

void ProvinceItem::ShowRandomLogos() {
    if (!brandsLogo) return;
    // One cell comes back per image, so j fits rawImages as well. Ten images get logos 1 to 8 in
    // mixed order, then two random ones from 1 to 13; with fewer than eight images some of the
    // logos are left out.
    auto cells = RandomLogoCells(int(brandsLogo->rawImages.size()), logoCount, brandCount);
    for (std::size_t j = 0; j < cells.size(); ++j)
        if (eng::RawImage* logo = brandsLogo->rawImages[j].get()) {
            logo->uvRect = LevelControl::GetBrandShowUVRect(cells[j], false);
            logo->setVerticesDirty();
        }
}

// Unlike the list row, this one puts the rank and the count into format texts. The name is shown
// as passed in, so a caller holding a language key must look it up first.
void ProvinceItem::setItemData(int r, const std::string& name, int passNum) {
    if (rank) rank->setText(Format(WindowTextKeys::orignalStartUI_rankText, r));
    if (provinceName) provinceName->setText(name);
    if (provinceDescript)
        provinceDescript->setText(
            Format(WindowTextKeys::orignalStartUI_privinceDescriptText, passNum));
}

}  // namespace game::MainMenu
