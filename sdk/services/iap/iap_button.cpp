/*
 * Ties a UI button to one product. start checks that purchases are offered, fills the label and
 * hooks the click; a click then goes to the procedure registered as IapImp. ResetIapBtnData points
 * the button at another product later and fetches the price again through the same refresh.
 */
#include "sdk/services/iap/iap_button.h"

#include "engine/core/object.h"
#include "framework/data/clog.h"
#include "sdk/core/iap_manager.h"

namespace sdk {

void IAPButton::fields(eng::Fields& f) {
    f.field("m_GameKey", m_GameKey);
    f.field("m_AudioId", m_AudioId);
    f.field("m_PriceText", m_PriceText);
    f.field("m_DefaultPrice", m_DefaultPrice);
}

void IAPButton::onEnable() {
    auto* iap = IapManager::Instance();
    // IapNewProcedureBase::InitOver sets IapImp once the product table has been handled, so an
    // enable before that sends no report.
    if (!iap || !iap->IapImp) return;
    const std::vector<std::string> keys{m_GameKey};
    iap->IapImp->ReportPayShow(&keys);
}

void IAPButton::start() {
    auto* iap = IapManager::Instance();
    m_IsOffered = iap && iap->ActiveIapProduct();
    if (!m_IsOffered) {
        object().setActive(false);
        return;
    }
    RefreshProductInfo();
    BindClick();
}

void IAPButton::RefreshProductInfo() {
    auto* iap = IapManager::Instance();
    ProductInfo info = iap ? iap->GetProductInfo_Override(m_GameKey) : ProductInfo{};
    m_Sku = info[0];
    m_Title = info[1];
    m_Des = info[2];
    m_Price = info[3];
    m_Currency = info[4];
    // An empty price means no store data, so the configured default is shown. With currency "$"
    // and price "0.99" the label reads "$0.99".
    if (m_PriceText) m_PriceText->setText(m_Price.empty() ? m_DefaultPrice : m_Currency + m_Price);
}

void IAPButton::BindClick() {
    m_Button = eng::Ref<eng::Button>(object().get<eng::Button>());
    if (!m_Button) {
        gf::CLog::Error("内购按钮获取失败");
        return;
    }
    m_Button->onClick.addListener([this] { OnBuyClick(); });
}

void IAPButton::OnBuyClick() {
    const int id = m_AudioId != 0 ? m_AudioId : PublicAudioId;
    if (PlayClickSound) PlayClickSound(id);
    auto* iap = IapManager::Instance();
    if (iap && iap->IapImp) iap->IapImp->RequestBuyProduct(m_GameKey, "", false, false);
}

void IAPButton::ResetIapBtnData(const std::string& GameKey, eng::Text* priceText, int audioId) {
    if (!m_IsOffered) {
        gf::CLog::Warning("重设内购按钮无效，当前内购已经被隐藏");
        return;
    }
    // The same key returns before priceText and audioId are looked at, so neither can be changed
    // without changing the product.
    if (GameKey == m_GameKey) {
        gf::CLog::Log("设置的ID与已有的ID是一样的=[" + GameKey + "]");
        return;
    }
    m_GameKey = GameKey;
    if (priceText) m_PriceText = eng::Ref<eng::Text>(priceText);
    RefreshProductInfo();
    m_AudioId = audioId;
}

}  // namespace sdk
