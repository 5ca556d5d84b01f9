// The purchase seam itself: what a game registers, how the catalogue is searched, and the
// services core's asynchronous start, with a scripted store behind the seam.
#include <gtest/gtest.h>

#include <memory>

#include "../support/ScriptedStore.h"
#include "engine/core/Scene.h"
#include "engine/purchase/Purchasing.h"
#include "engine/runtime/GameRunner.h"

using namespace engine;

namespace {

// AddProduct is called four times but only three products are kept: an id already present is
// passed over, along with the type given with it.
TEST(PurchaseSeamTest, TheBuilderKeepsProductsInOrderOnceEachWithTheirStoreIds) {
    auto b = ConfigurationBuilder::Instance(StandardPurchasingModule::Instance());
    b.AddProduct("a", ProductType::Consumable)
        .AddProduct("b", ProductType::NonConsumable)
        .AddProduct("a", ProductType::Subscription)
        .AddProduct("s", ProductType::Subscription,
                    IDs().Add("apple.s", {"AppleAppStore"}).Add("google.s", {"GooglePlay"}));
    ASSERT_EQ(b.products().size(), 3u);
    EXPECT_EQ(b.products()[0].id, "a");
    // The first registration of "a" wins, so its type stays Consumable although the third call
    // asked for Subscription.
    EXPECT_EQ(b.products()[0].type, ProductType::Consumable);
    EXPECT_EQ(b.products()[1].type, ProductType::NonConsumable);
    const ProductDefinition& s = b.products()[2];
    EXPECT_EQ(s.StoreSpecificId("AppleAppStore"), "apple.s");
    EXPECT_EQ(s.StoreSpecificId("GooglePlay"), "google.s");
    // No id was added for DesktopStore, so the lookup falls back on the product's own id, "s".
    EXPECT_EQ(s.StoreSpecificId("DesktopStore"), "s");
}

TEST(PurchaseSeamTest, TheCatalogueIsSearchedByExactIdentifier) {
    ProductCollection c;
    ProductDefinition d;
    d.id = "com.x.id1";
    c.Add(std::make_unique<Product>(d, ProductMetadata{}, true));
    EXPECT_NE(c.WithID("com.x.id1"), nullptr);
    // Identifiers are compared as they stand, with no folding of case and no trimming, and null is
    // the answer for not found.
    EXPECT_EQ(c.WithID("com.x.ID1"), nullptr);
    EXPECT_EQ(c.WithID("com.x.id1 "), nullptr);
    EXPECT_EQ(c.WithID(""), nullptr);
}

// A component that starts the services core the way a game does and keeps what came back.
class ServicesUser : public Component {
public:
    std::string environment = "production";
    // InitializeAsync fills this through a reference while the routine is suspended, so it is a
    // member that the test can read before the routine has ended.
    ServicesInitialization result;
    // Set only after the co_await returns, which shows that the routine was really woken and not
    // just that the result was filled in.
    bool resumed = false;
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        InitializationOptions options;
        options.SetEnvironmentName(environment);
        co_await ServicesCore::InitializeAsync(options, result);
        resumed = true;
    }
};

class ServicesCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<ScriptedStore>();
        // The raw pointer is taken before the move, since Install takes over ownership. It lets a
        // test script the store until TearDown installs null in its place.
        store = s.get();
        Purchasing::Install(std::move(s));
    }
    void TearDown() override {
        // The runner goes first, so that the scene and its routines are gone before the store is
        // taken away.
        run.reset();
        Purchasing::Install(nullptr);
    }
    ServicesUser* Start(const std::string& environment) {
        run.reset();
        GameRunner::Options o;
        o.quietLog = true;
        run = std::make_unique<GameRunner>(o);
        ServicesUser* user = nullptr;
        // The callback holds user and environment by reference, so it is good only while this call
        // lasts; LoadScene below runs it and thereby sets user. The environment is in place before
        // the first frame calls the component's Start.
        run->Register(0, "t", [&](Scene& s) {
            user = s.CreateRoot("User")->AddComponent<ServicesUser>();
            user->environment = environment;
        });
        run->LoadScene(0);
        return user;
    }
    ScriptedStore* store = nullptr;
    std::unique_ptr<GameRunner> run;
};

TEST_F(ServicesCoreTest, InitialisationEndsOnALaterFrameWithTheStoresAnswer) {
    struct Case {
        std::string environment, storeError, expectError;
    };
    for (const Case& c : {Case{"production", "", ""}, Case{"production", "offline", "offline"},
                          Case{"", "", "the services need an environment name"}}) {
        // One store serves all three cases, so its scripted error and its record of environments
        // are set afresh each time.
        store->servicesError = c.storeError;
        store->servicesEnvironments.clear();
        ServicesUser* user = Start(c.environment);
        run->Frames(1);  // Start runs the routine up to its wait
        // This holds for the empty name too: even a refusal that needs no store is not delivered
        // at once.
        EXPECT_FALSE(user->result.done) << c.environment;
        run->Frames(2);
        EXPECT_TRUE(user->resumed);
        EXPECT_TRUE(user->result.done);
        EXPECT_EQ(user->result.error, c.expectError);
        // An empty name is refused before the store is asked, so the store has seen no
        // environment; the other two cases reach it once each.
        EXPECT_EQ(store->servicesEnvironments.size(), c.environment.empty() ? 0u : 1u);
    }
}

}  // namespace
