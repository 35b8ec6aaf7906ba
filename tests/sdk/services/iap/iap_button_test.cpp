/*
 * Drives sdk::IAPButton on a live object against the test shop and the simulated store. The button
 * looks its product up by game key, writes the price into its label, reports an offer when it is
 * enabled, and on a click plays a sound and asks for the purchase. Sounds reach the tests through
 * a static hook, offers through the device's JSON events. OpenShop has to run before MakeButton
 * where a price or a purchase is expected. The last test leaves the button out and runs the shop
 * with the SDK switched off.
 */
#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "sdk/services/iap/iap_button.h"
#include "tests/sdk/services/iap/iap_fixture.h"

namespace {

using nlohmann::json;

class IapButtonTest : public IapTest {
protected:
    IapButtonTest() {
        // gold100 has a price and a currency sign; gold500 has an empty price, so that the default
        // price is reached.
        device->patchProfile(
            {{"purchase",
              {{"products", json::array({{{"sku", "com.milktea.gold100"},
                                          {"price", "0.99"},
                                          {"priceCountryApiType", "$"}},
                                         {{"sku", "com.milktea.gold500"}, {"price", ""}}})}}}});
        sdk::IAPButton::PlayClickSound = [this](int id) { sounds.push_back(id); };
    }
    ~IapButtonTest() override {
        // The static hook captures this fixture, so it must be cleared before the fixture is gone,
        // or a later click would call into a destroyed object.
        sdk::IAPButton::PlayClickSound = nullptr;
        sdk::IAPButton::PublicAudioId = 0;
    }
    // A button object with a price label; fields as a template would set them.
    sdk::IAPButton& MakeButton(const std::string& key, int audio, bool withButton = true) {
        object = eng::Object::create("Buy");
        object->setActive(false);  // enabled once its fields are in place
        if (withButton) object->add<eng::Button>();
        label = &eng::Object::create("Price", object.get())->add<eng::Text>();
        auto& b = object->add<sdk::IAPButton>();
        b.ResetIapBtnData(key, label, audio);
        object->setActive(true);
        return b;
    }
    eng::Ref<eng::Object> object;
    eng::Text* label = nullptr;
    std::vector<int> sounds;
    int Offers() {
        int n = 0;
        for (const auto& e : jsonEvents()) n += e.find("pay_show") != std::string::npos;
        return n;
    }
};

TEST_F(IapButtonTest, ShowsThePriceReportsTheOfferAndBuys) {
    OpenShop();
    mark();
    auto& b = MakeButton("gold_100", 0);
    frames(1, 0.1);  // started
    EXPECT_EQ(label->text(), "$0.99");
    EXPECT_EQ(b.Price(), "0.99");
    EXPECT_EQ(b.Currency(), "$");
    EXPECT_EQ(Offers(), 1);  // the offer, when enabled

    // The button was made with audio 0, so the click falls back to this shared id; a button with
    // its own id, such as 7 below, plays that instead.
    sdk::IAPButton::PublicAudioId = 1009;
    object->get<eng::Button>()->onClick.invoke();
    EXPECT_EQ(sounds, std::vector<int>{1009});
    EXPECT_TRUE(shopPtr->masked);
    frames(10, 0.1);
    EXPECT_EQ(shopPtr->store.goods.total(), 1);

    object->setActive(false);
    object->setActive(true);
    EXPECT_EQ(Offers(), 2);  // enabled again: reported again
}

TEST_F(IapButtonTest, DefaultPriceSameKeyAndOwnSound) {
    OpenShop();
    auto& b = MakeButton("gold_100", 0);
    frames(1, 0.1);
    // A null label keeps the one already set, whose text is then rewritten.
    b.ResetIapBtnData("gold_500", nullptr, 7);
    EXPECT_EQ(label->text(), "");  // no price: the default price (none set)
    // The key is unchanged, so the call is logged and ignored as a whole: the click below still
    // plays 7, not 9.
    b.ResetIapBtnData("gold_500", nullptr, 9);
    EXPECT_TRUE(log.has("设置的ID与已有的ID是一样的=[gold_500]"));
    b.OnBuyClick();
    EXPECT_EQ(sounds, std::vector<int>{7});
}

TEST_F(IapButtonTest, HiddenWhenPurchasesAreNotOfferedAndWithoutAButton) {
    // Without a procedure: empty information, clicks only sound.
    auto& b = MakeButton("gold_100", 3, false);
    frames(1, 0.1);
    EXPECT_TRUE(log.has("请先初始化内购"));
    EXPECT_TRUE(log.has("内购按钮获取失败"));
    b.OnBuyClick();
    EXPECT_EQ(sounds, std::vector<int>{3});
}

TEST_F(IapTest, SdkOffMeansNoPurchaseAndNoPolling) {
    // Set before the shop opens, because isPaySupported is checked straight after its
    // initialisation.
    gf::AppSetting::IsIgnoreSDK = true;
    auto& s = OpenShop();
    EXPECT_FALSE(s.isPaySupported);
    mark();
    s.RequestBuyProduct("gold_100", "", false, false);
    // Ten seconds of frames, enough for several order polls if polling were on.
    frames(100, 0.1);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(s.masksShown, 0);
    gf::AppSetting::IsIgnoreSDK = false;
}

}  // namespace
