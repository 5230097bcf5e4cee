// The main-menu controller: the menus made once, hidden, in table order at their layers (entries
// without a class skipped), the finished event raised also for an empty table, the logo once per
// run of the game (at once gone when it has no animation), and showing the main menu with the
// front end's input, cursor and music.
#include "FrontEndTestSupport.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Sound/AmbientSound.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

// A logo whose layout has no animation of that name.
class UTestLogoWithoutAnimation : public UUserWidget
{
    DECLARE_CLASS(UTestLogoWithoutAnimation, UUserWidget)
};
IMPLEMENT_CLASS(UTestLogoWithoutAnimation, "/Script/ProductionTests") {}

// Records when it is made.
class UTestRecordedMenu : public UUINavWidget
{
    DECLARE_CLASS(UTestRecordedMenu, UUINavWidget)
protected:
    void NativeOnInitialized() override
    {
        Super::NativeOnInitialized();
        FFrontEndRecord::Add("made " + std::string((*GetName())));
    }
};
IMPLEMENT_CLASS(UTestRecordedMenu, "/Script/ProductionTests") {}

namespace
{
class ControllerMainMenuBaseTest : public ::testing::Test, public FFrontEndTest
{
protected:
    void Menu(const TCHAR* Name, UClass* Class, uint8 Layer)
    {
        MainMenuWidgetClass Entry;
        Entry.WidgetClass = Class;
        Entry.WidgetLayer = Layer;
        Defaults().WidgetsClass.Add(FName(Name), Entry);
    }
    UAudioComponent* Music() const
    {
        AAmbientSound* Sound = Controller() ? Controller()->GetMenuMusic() : nullptr;
        return Sound ? Sound->GetAudioComponent() : nullptr;
    }
    bool IsMainMenuShown() const
    {
        const UUINavWidget* Menu = Controller() ? Controller()->GetWidget(FName(TEXT("MainMenu"))) : nullptr;
        return Menu && Menu->GetVisibility() == ESlateVisibility::Visible;
    }
};
} // namespace

TEST_F(ControllerMainMenuBaseTest, MakesTheMenusOnceHiddenInTableOrderAndShowsTheMainMenu)
{
    Menu(TEXT("Options"), UTestRecordedMenu::StaticClass(), 2);
    Menu(TEXT("Broken"), nullptr, 3);
    Menu(TEXT("MainMenu"), UTestRecordedMenu::StaticClass(), 1);
    Menu(TEXT("LoadGame"), UTestRecordedMenu::StaticClass(), 4);
    Defaults().WatermarkWidgetClass = UTestLogoWithoutAnimation::StaticClass();
    ASSERT_TRUE(Start());
    ATestFrontEndController* Front = Controller();
    ASSERT_NE(Front, nullptr);

    EXPECT_EQ(FFrontEndRecord::Get(),
              (std::vector<std::string>{"made Options", "made MainMenu", "made LoadGame"}));
    EXPECT_EQ(Front->GetAllWidgets().Num(), 3);
    EXPECT_EQ(Front->GetWidget(FName(TEXT("Broken"))), nullptr);
    for (const TCHAR* Name : {TEXT("Options"), TEXT("LoadGame")})
    {
        const UUINavWidget* Widget = Front->GetWidget(FName(Name));
        ASSERT_NE(Widget, nullptr) << Name;
        EXPECT_TRUE(Widget->IsInViewport()) << Name;
        EXPECT_EQ(Widget->GetVisibility(), ESlateVisibility::Hidden) << Name;
    }
    EXPECT_TRUE(IsMainMenuShown()) << "no logo class: the main menu at once";
    EXPECT_TRUE(Front->bShowMouseCursor);
    ASSERT_NE(Music(), nullptr) << "the first actor tagged BGM";
    EXPECT_EQ(Front->GetMenuMusic()->GetFName(), FName(TEXT("MenuMusic")));
    EXPECT_TRUE(Music()->IsPlaying());

    Front->CloseWidget(FName(TEXT("MainMenu")));
    EXPECT_FALSE(IsMainMenuShown());
    Front->OpenWidget(FName(TEXT("MainMenu")));
    EXPECT_TRUE(IsMainMenuShown());
    Front->OpenWidget(FName(TEXT("NoSuchMenu")));
    Front->CloseWidget(FName(TEXT("NoSuchMenu")));
    EXPECT_EQ(Front->GetAllWidgets().Num(), 3);
}

TEST_F(ControllerMainMenuBaseTest, AnEmptyTableStillShowsTheFrontEndAndTheLogoOncePerRun)
{
    Defaults().LogoWidgetClass = UTestLogo::StaticClass();
    ASSERT_TRUE(Start());
    ATestFrontEndController* Front = Controller();
    ASSERT_NE(Front, nullptr);
    EXPECT_TRUE(Front->GetAllWidgets().IsEmpty());
    ASSERT_NE(Front->LogoWidget, nullptr) << "the finished event is raised for an empty table";
    EXPECT_TRUE(Front->LogoWidget->IsInViewport());
    EXPECT_TRUE(Game()->IsFirstTimeOpenMainMenu());
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->IsPlaying()) << "the music starts with the logo";
    EXPECT_FALSE(Front->bShowMouseCursor);

    // The logo's animation lasts one second.
    Tick(0.25, 3);
    EXPECT_NE(Front->LogoWidget, nullptr);
    const float BeforeMenu = Music()->GetPlaybackTime();
    EXPECT_GT(BeforeMenu, 0.5f);
    Tick(0.25, 1);
    EXPECT_EQ(Front->LogoWidget, nullptr) << "gone when its animation finished";
    EXPECT_TRUE(Front->bShowMouseCursor);
    EXPECT_LT(Music()->GetPlaybackTime(), BeforeMenu) << "the music starts over with the main menu";

    // Back to the front end in the same run of the game: no logo. The first controller is gone
    // (its memory may hold the new one, so it is compared through a weak pointer).
    const TWeakObjectPtr<ATestFrontEndController> FirstController(Front);
    ASSERT_TRUE(TravelTo(FrontEndTestMaps::FrontEnd));
    ASSERT_NE(Controller(), nullptr);
    EXPECT_NE(Controller(), FirstController.Get());
    EXPECT_EQ(Controller()->LogoWidget, nullptr);
    EXPECT_TRUE(Controller()->bShowMouseCursor);
}

TEST_F(ControllerMainMenuBaseTest, ALogoWithoutItsAnimationGoesAtOnce)
{
    Menu(TEXT("MainMenu"), UTestRecordedMenu::StaticClass(), 1);
    Defaults().LogoWidgetClass = UTestLogoWithoutAnimation::StaticClass();
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    ATestFrontEndController* Front = Controller();
    ASSERT_NE(Front, nullptr);
    EXPECT_EQ(Front->LogoWidget, nullptr);
    EXPECT_TRUE(Game()->IsFirstTimeOpenMainMenu()) << "the logo counts as shown";
    EXPECT_TRUE(IsMainMenuShown());
    EXPECT_EQ(Front->GetMenuMusic(), nullptr) << "no map actor tagged BGM: silent";
    EXPECT_TRUE(Runs.Log().Contains(TEXT("has no animation \"LogoFadeAnimation\"")));
}
