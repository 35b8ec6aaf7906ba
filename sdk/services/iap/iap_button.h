// IAPButton: makes a UI button the buy button of one product of the product table. It shows
// the store price (currency then price, or the default price), reports the offer each time it
// is enabled, plays a click sound and buys through the registered procedure. It hides itself
// when purchases are not offered.
//
//   {"type": "IAPButton", "fields": {"m_GameKey": "gold_100", "m_AudioId": 0,
//                                    "m_PriceText": "Price", "m_DefaultPrice": "$0.99"}}
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"

namespace sdk {

class IAPButton : public eng::Component {
    ENG_COMPONENT(IAPButton)
public:
    // The click sound of every button whose own id is 0.
    static inline int PublicAudioId = 0;
    // Plays a UI sound by id; the audio layer sets it (no sound while unset).
    static inline std::function<void(int audioId)> PlayClickSound;

    void fields(eng::Fields& f) override;

    void ResetIapBtnData(const std::string& GameKey, eng::Text* priceText, int audioId);
    const std::string& Title() const { return m_Title; }
    const std::string& Des() const { return m_Des; }
    const std::string& Price() const { return m_Price; }
    const std::string& Currency() const { return m_Currency; }
    const std::string& GameKey() const { return m_GameKey; }

    void OnBuyClick();

protected:
    void onEnable() override;
    void start() override;

private:
    void RefreshProductInfo();
    void BindClick();

    std::string m_GameKey;
    bool m_IsOffered = true;
    int m_AudioId = 0;
    eng::Ref<eng::Text> m_PriceText;
    std::string m_DefaultPrice;
    eng::Ref<eng::Button> m_Button;
    std::string m_Sku, m_Title, m_Des, m_Price, m_Currency;
};

}  // namespace sdk
