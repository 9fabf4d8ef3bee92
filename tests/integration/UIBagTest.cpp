/*
 * Opens the bag against a test server that answers the offer list and the wallet, then checks what
 * the offers, the account line and the payment notices show. Payment runs in two halves: a tap on
 * an offer calls the host with its id, and the outcome comes back through the bridge, which the
 * tests call themselves. Request counts taken before an action show whether it asked for the
 * balance again.
 */
#include <gtest/gtest.h>

#include "AccountScreensFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/home/UIBag.h"
#include "screens/home/UIGridTopup.h"

namespace hall {
namespace {

constexpr const char* kOffers = "/game/wallet/exchange/list";
constexpr const char* kWallet = "/game/wallet";

class UIBagTest : public testing::AccountScreensFixture {
protected:
    // Type 1 and type 8 cover both sides of the discount badge: the first offer hides it, the
    // second shows it.
    UIBagTest() {
        Row(203, "UIBag", "Pop");
        Answer(kOffers, nlohmann::json::array(
                            {{{"exchangeId", 11}, {"price", 6}, {"type", "1"}, {"exchange", 60}},
                             {{"exchangeId", 14}, {"price", 128}, {"type", "8"}, {"exchange", 1600}}}));
        SetWallet(300);
    }
    // Changes what the next wallet request gets; a bag already open keeps its old line until it
    // asks again.
    void SetWallet(int balance) { Answer(kWallet, {{"balance", balance}, {"mobile", "138****2046"}}); }
    // Settles before returning, so the offers and the balance of this opening have arrived when a
    // test looks.
    UIBag* Open() {
        UIBag* bag = OpenForm<UIBag>(UIFormId::BagUI, "UIBag");
        Settle();
        return bag;
    }
    // An absent parent gives an empty list instead of a crash, and a child without the component
    // gives a null entry that callers have to check.
    std::vector<UIGridTopup*> Offers(UIBag& bag) {
        std::vector<UIGridTopup*> offers;
        for (size_t i = 0; bag.GridPar && i < bag.GridPar->ChildCount(); ++i) {
            offers.push_back(bag.GridPar->Child(i)->GetComponent<UIGridTopup>());
        }
        return offers;
    }
    // Has to carry the same mobile number as SetWallet, or the balance comparisons fail for the
    // wrong reason.
    static std::string Line(int balance) {
        return "用户账号：138****2046\n钱包余额：" + std::to_string(balance) + " 思念币";
    }
};

// What the code shows on a condition starts hidden; a second visit sees the layout's defaults.
TEST_F(UIBagTest, TheLayoutCarriesEveryElementAndTheOfferTemplateItsWidgets) {
    UIBag* bag = Open();
    ASSERT_NE(bag, nullptr);
    const void* elements[] = {bag->btnClose, bag->GridPar,     bag->MaskWarn,          bag->warnSuccess,
                              bag->warnFail, bag->txtuserInfo, bag->rechargeAgreement, bag->failText};
    for (const void* element : elements) {
        EXPECT_NE(element, nullptr);
    }
    EXPECT_TRUE(Hidden(bag->MaskWarn));
    EXPECT_TRUE(Hidden(bag->warnSuccess));
    EXPECT_TRUE(Hidden(bag->warnFail));
    PicturesLoad(bag->GetNode());

    auto offer = Template("UITop-up");
    ASSERT_TRUE(offer);
    auto* grid = offer->GetComponent<UIGridTopup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->txtPrice && grid->txtType && grid->txtExchange);
    EXPECT_TRUE(Hidden(grid->TtaDiscount));
    EXPECT_NE(offer->GetComponent<engine::Button>(), nullptr) << "the whole offer takes the tap";
    PicturesLoad(*offer);
}

TEST_F(UIBagTest, OffersShowPriceAndCoinsAndTheBadgeOnlyForADiscount) {
    UIBag* bag = Open();
    ASSERT_NE(bag, nullptr);
    const auto offers = Offers(*bag);
    ASSERT_EQ(offers.size(), 2u);
    struct Case {
        const char* price;
        const char* coins;
        const char* label;
        bool badge;
    };
    // The label is filled in even where the badge stays hidden: type 1 still reads 1折, it is just
    // not shown.
    const Case cases[] = {{"6元", "60思念币", "1折", false}, {"128元", "1600思念币", "8折", true}};
    for (size_t i = 0; i < offers.size(); ++i) {
        ASSERT_NE(offers[i], nullptr);
        ASSERT_TRUE(offers[i]->txtPrice && offers[i]->txtExchange && offers[i]->txtType &&
                    offers[i]->TtaDiscount);
        EXPECT_EQ(offers[i]->txtPrice->GetText(), cases[i].price);
        EXPECT_EQ(offers[i]->txtExchange->GetText(), cases[i].coins);
        EXPECT_EQ(offers[i]->txtType->GetText(), cases[i].label);
        EXPECT_EQ(offers[i]->TtaDiscount->ActiveSelf(), cases[i].badge) << cases[i].label;
    }
    // A tap anywhere on the offer hands its id to the host's payment.
    offers[1]->GetNode().GetComponent<engine::Button>()->Press();
    const auto pays = HostCalls("RequestPayListFromUlvar");
    ASSERT_EQ(pays.size(), 1u);
    ASSERT_EQ(pays[0].args.size(), 1u);
    // The id goes over as a 32-bit integer; std::get throws if the argument holds another type.
    EXPECT_EQ(std::get<int32_t>(pays[0].args[0]), 14);
}

TEST_F(UIBagTest, TheAccountLineShowsAnEmptyWallet) {
    // Set before opening, because the bag asks for the balance then. Zero has to appear as a
    // number, not as a blank.
    SetWallet(0);
    UIBag* bag = Open();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(bag->txtuserInfo, nullptr);
    EXPECT_EQ(bag->txtuserInfo->GetText(), Line(0));
}

TEST_F(UIBagTest, APaymentOutcomeShowsItsNoticeAndASuccessRefreshesTheBalance) {
    UIBag* bag = Open();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->MaskWarn && bag->warnSuccess && bag->warnFail && bag->failText);
    EXPECT_FALSE(Active(bag->MaskWarn)) << "no notice before a purchase";
    // Baseline taken after the opening's own request, so that later differences belong to the
    // payment outcomes.
    const size_t walletAsks = Count(kWallet);

    bridge.UCallPayFail("支付已取消");
    Frames(2);
    EXPECT_TRUE(Active(bag->warnFail));
    EXPECT_FALSE(Active(bag->warnSuccess));
    EXPECT_EQ(bag->failText->GetText(), "支付已取消");
    // Gives a wrongly sent wallet request time to reach the server before the count is compared.
    Settle();
    EXPECT_EQ(Count(kWallet), walletAsks) << "a failed payment leaves the balance alone";

    // A tap on the notice dismisses it.
    bag->MaskWarn->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Active(bag->MaskWarn));

    // The new balance has to be in place before the success is reported, since that is what
    // triggers the refresh.
    SetWallet(360);
    bridge.UCallPaySuccess("ignored");
    Frames(2);
    EXPECT_TRUE(Active(bag->warnSuccess));
    EXPECT_FALSE(Active(bag->warnFail));
    // The notice shows at once, but the line changes only when the wallet answer is back, hence
    // the wait.
    ASSERT_TRUE(Until([&] { return bag->txtuserInfo->GetText() == Line(360); }));
    EXPECT_EQ(Count(kWallet), walletAsks + 1);
}

TEST_F(UIBagTest, AnOutcomeWhileClosedChangesNothingAndTheOffersAreFetchedOnce) {
    UIBag* bag = Open();
    ASSERT_NE(bag, nullptr);
    bag->OnBtnClose();
    Frames(2);
    // Counted after closing: from here to the next opening no wallet request may be added.
    const size_t walletAsks = Count(kWallet);
    // Both outcomes are sent, since either one could wake the closed bag; neither may raise the
    // notice, set the failure text or ask for the balance.
    bridge.UCallPaySuccess("");
    bridge.UCallPayFail("充值失败");
    Frames(3);
    Settle();
    EXPECT_FALSE(Active(bag->MaskWarn));
    EXPECT_EQ(bag->failText->GetText(), "");
    EXPECT_EQ(Count(kWallet), walletAsks);

    bag = Open();
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(Active(bag->MaskWarn)) << "a reopened bag shows no stale notice";
    // One request for two openings: the offers are kept, unlike the balance, which is asked for
    // again.
    EXPECT_EQ(Count(kOffers), 1u);
    EXPECT_EQ(Offers(*bag).size(), 2u);
    EXPECT_EQ(Count(kWallet), walletAsks + 1) << "the balance is refreshed at every opening";
}

TEST_F(UIBagTest, TheCameraRestsWhileOpenAndTheAgreementOpensInTheHostsWebView) {
    UIBag* bag = Open();
    ASSERT_NE(bag, nullptr);
    // One entry so far, false for the opening; closing adds true.
    EXPECT_EQ(camera, std::vector<bool>{false});
    bag->rechargeAgreement->Press();
    const auto pages = HostCalls("OpenWebViewWithContent");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(std::get<std::string>(pages[0].args[0]),
              server.Url("/api/common/agreement?agreementEnum=CHARGE_PROTOCOL"));
    bag->btnClose->Press();
    Frames(2);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::BagUI), nullptr);
    EXPECT_EQ(camera, (std::vector<bool>{false, true}));
}

TEST_F(UIBagTest, AnOfferListThatFailsIsToastedAndShowsNoOffers) {
    // An error status with an empty body brings no message along, yet the toast must still have
    // text.
    server.On(kOffers, ::test::Reply{500, ""});
    UIBag* bag = Open();
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(Offers(*bag).empty());
    const auto toasts = HostCalls("CallTocast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_FALSE(std::get<std::string>(toasts[0].args[0]).empty());
}

}  // namespace
}  // namespace hall
