// The screen manager: screens by exact class, switches with input off, the singleton base.
#include "game/util/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"

namespace {

namespace ui = game::UIScreenManager;

std::vector<std::string> g_events;

struct MenuScreen : ui::BaseScreen {
  void PrepareForOutAnimation(DataBundle* b) override {
    g_events.push_back(std::string("menu out") + (b ? " with bundle" : ""));
  }
};
struct ShopScreen : ui::BaseScreen {
  void PrepareForInAnimation(DataBundle* b) override {
    std::string item = b ? std::any_cast<std::string>(b->hashtable["item"]) : "-";
    g_events.push_back("shop in: " + item);
  }
};
struct FancyShop : ShopScreen {};

// An animation that finishes only when told to.
struct HeldAnimation : ui::UScreenBaseAnimation {
  ui::UIManager::Action pending;
  void RunScreenInAnimation(ui::UIManager::UScreen&, ui::UIManager::DataBundle*,
                            ui::UIManager::Action action) override {
    pending = std::move(action);
  }
};

class ScreenManagerTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::SceneObject& root = engine.CreateObject("Screens");
  ui::UIManager& manager = root.AddComponent<ui::UIManager>();
  eng::SceneObject& menuObject = engine.CreateObject("Menu", &root);
  eng::SceneObject& shopObject = engine.CreateObject("Shop", &root);
  MenuScreen& menu = menuObject.AddComponent<MenuScreen>();
  ShopScreen& shop = shopObject.AddComponent<ShopScreen>();

  ScreenManagerTest() {
    g_events.clear();
    menuObject.AddComponent<ui::UScreenBaseAnimation>();
    shopObject.SetActive(false);
  }
  bool InputOn() { return engine.System<eng::EventSystem>().enabled(); }
};

TEST_F(ScreenManagerTest, SwitchWithInstantAnimationsCompletesInsideTheCall) {
  shopObject.AddComponent<ui::UScreenBaseAnimation>();
  EXPECT_EQ(&ui::UIManager::Instance(), &manager);
  EXPECT_EQ(&manager.GetScreen<ShopScreen>(), &shop);
  auto bundle = std::make_shared<ui::UIManager::DataBundle>();
  bundle->hashtable["item"] = std::string("star");
  bool inputDuringAction = false, done = false;
  manager.Switch<MenuScreen, ShopScreen>(bundle, [&] {
    done = true;
    inputDuringAction = InputOn();
  });
  EXPECT_TRUE(done);
  EXPECT_TRUE(inputDuringAction);
  // The bundle reaches only the next screen's in-preparation.
  EXPECT_EQ(g_events, std::vector<std::string>({"menu out", "shop in: star"}));
  EXPECT_FALSE(menu.IsScreenActive());
  EXPECT_TRUE(shop.IsScreenActive());
}

TEST_F(ScreenManagerTest, InputStaysOffUntilTheInAnimationEnds) {
  auto& held = shopObject.AddComponent<HeldAnimation>();
  bool done = false;
  manager.Switch<MenuScreen, ShopScreen>(nullptr, [&] { done = true; });
  EXPECT_FALSE(InputOn());
  EXPECT_FALSE(done);
  ASSERT_TRUE(held.pending);
  held.pending();
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(done);
}

TEST_F(ScreenManagerTest, LookupErrors) {
  // A derived class is not found under its base, and a class without a screen is an error.
  EXPECT_THROW(manager.GetScreen<FancyShop>(), game::KeyNotFoundError);
  // A screen without an animation component is refused before input goes off.
  EXPECT_THROW((manager.Switch<MenuScreen, ShopScreen>()), game::MissingComponentError);
  EXPECT_TRUE(InputOn());
  // Two screens of one class.
  engine.CreateObject("Menu2", &root).AddComponent<MenuScreen>();
  EXPECT_THROW(manager.Init(), game::DuplicateKeyError);
}

TEST_F(ScreenManagerTest, SingletonKeepsTheFirstAndDestroysTheOthers) {
  struct Music : game::MakeSingleton<Music> {};
  Music& first = engine.CreateObject("A").AddComponent<Music>();
  Music& second = engine.CreateObject("B").AddComponent<Music>();
  Music& third = engine.CreateObject("C").AddComponent<Music>();
  EXPECT_EQ(&Music::Instance(), &first);
  EXPECT_TRUE(second.destroyRequested());
  EXPECT_TRUE(third.destroyRequested());
  EXPECT_FALSE(first.destroyRequested());
  Music::SetInstance(nullptr);
  EXPECT_EQ(&Music::Instance(), &first);
  engine.Tick(0.1f);
  engine.DestroySceneObjects();
  Music& made = Music::Instance();  // none left: a new object
  EXPECT_TRUE(made.gameObject().alive());
}

}  // namespace
