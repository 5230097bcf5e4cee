// The area banner: its chapter line and calligraphy image, the other widgets hidden while it plays
// (also when it goes early), and the pause.
#include "Feature/Player/Controller/Widget/AreaDiscoverWidget.h"

#include "../../../GameCore/GameCoreTestSupport.h"
#include "../ControllerPlayerBaseTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameCore/MapAreaData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A banner whose layout has a two-second "Show" animation and a material on its image.
class UShowingAreaBanner : public UAreaDiscoverWidget
{
    DECLARE_CLASS(UShowingAreaBanner, UAreaDiscoverWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The base builds the tree first; before that there is no ChineseTextImage to find.
        Super::NativeBuildWidgetTree(Tree);
        UWidgetAnimation* Show = NewObject<UWidgetAnimation>(this, FName(TEXT("Show")));
        // The timings in the tests rest on this length: after 1.5 s of play the banner is still
        // up, after 2.1 s it is gone.
        Show->EndTime = 2.0f;
        Animations.Add(Show);
        if (UImage* Image = Cast<UImage>(Tree.FindWidget(TEXT("ChineseTextImage"))))
        {
            // GetDynamicMaterial makes its instance from the material on the brush, so without one
            // here FillImage could never read a texture back.
            Image->SetBrushFromMaterial(NewObject<UMaterial>(this));
        }
    }
};

class AreaBannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Runs.World()->SpawnActor<AFilledTestController>();
        ASSERT_NE(Controller, nullptr);
        // Set before any Show, since this is the class the controller creates the banner from. The
        // plain banner class would lack the animation and the material added above.
        Controller->AreaDiscoveryClass = UShowingAreaBanner::StaticClass();
        Controller->UpdateGameSetting();
        Runs.GameInstance()->CurrentSaveGameData = NewObject<UMainSaveGame>(Runs.GameInstance());
    }

    // The banner of an area of the chapter, once its class has loaded.
    UAreaDiscoverWidget* Show(int32 Chapter, UObject* Image = nullptr)
    {
        MapAreaData Row;
        Row.AreaKey = TEXT("Area_Gate");
        Row.AreaText = FText::FromString(TEXT("The Gate"));
        Row.Chapter = Chapter;
        Row.ChineseTextImage = Image;
        // The controller gets a pointer to a local row. The row stays alive through the tick
        // below, so it covers the frame in which the banner appears.
        Controller->ShowAreaDiscovery(&Row, true);
        Runs.GetLoop().TickFrames(1);
        return Controller->AreaDiscoveryWidget.Get();
    }

    // Null stands for two cases, no dynamic material or no texture in the parameter. A check for
    // null therefore says most after a texture has been read from the same banner.
    static UTexture2D* FillImage(UAreaDiscoverWidget& Banner)
    {
        UMaterialInstanceDynamic* Material = Banner.ChineseTextImage->GetDynamicMaterial();
        return Material ? Material->K2_GetTextureParameterValue(TEXT("FillImage")) : nullptr;
    }

    FGameRuns Runs;
    AFilledTestController* Controller = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UShowingAreaBanner, "/Script/ProductionTests") {}

TEST_F(AreaBannerTest, TheChapterLineKeepsItsDigitsAndSign)
{
    // Zero, a negative and a two-digit number show that the chapter is neither clamped nor cut: -2
    // gives "CHAPTER -2".
    for (const int32 Chapter : {3, 0, -2, 12})
    {
        EXPECT_EQ(UAreaDiscoverWidget::FormatChapter(Chapter).ToString(),
                  FString::Printf(TEXT("CHAPTER %d"), Chapter));
    }
    EXPECT_EQ(UAreaDiscoverWidget::FormatChapter(-2).ToString(), FString(TEXT("CHAPTER -2")));
    // Chapter 0 goes through the whole path to the widget, to show that it is printed and not
    // taken for "no chapter".
    UAreaDiscoverWidget* Banner = Show(0);
    ASSERT_NE(Banner, nullptr);
    EXPECT_EQ(Banner->ChapterText->GetText().ToString(), FString(TEXT("CHAPTER 0")));
    EXPECT_EQ(Banner->MapNameText->GetText().ToString(), FString(TEXT("The Gate")));
}

TEST_F(AreaBannerTest, TheImageFillsTheMaterialAndARowWithoutOneClearsIt)
{
    UTexture2D* Calligraphy = NewObject<UTexture2D>(Runs.GameInstance());
    UAreaDiscoverWidget* Banner = Show(1, Calligraphy);
    ASSERT_NE(Banner, nullptr);
    EXPECT_EQ(FillImage(*Banner), Calligraphy);
    // Played again on the same banner, whose material still holds the calligraphy. The null image
    // has to overwrite it, or the old picture would stand beside the new name.
    Banner->PlayDiscovery(FText::FromString(TEXT("The Well")), nullptr, 1);
    EXPECT_EQ(FillImage(*Banner), nullptr);
    Banner->EndAreaDiscovery();

    // Anything but a texture counts as no image.
    Banner = Show(1, NewObject<UMaterial>(Runs.GameInstance()));
    ASSERT_NE(Banner, nullptr);
    EXPECT_EQ(FillImage(*Banner), nullptr);
}

TEST_F(AreaBannerTest, TheOtherWidgetsStayHiddenWhileTheBannerPlaysAndComeBackWhenItGoes)
{
    UWidget* HUD = Controller->WidgetPlayerHUD;
    // A value other than plain Visible, so the checks below can tell a restored visibility from
    // one merely switched on.
    HUD->SetVisibility(ESlateVisibility::HitTestInvisible);
    UAreaDiscoverWidget* Banner = Show(2);
    ASSERT_NE(Banner, nullptr);
    EXPECT_EQ(Banner->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_TRUE(Controller->IsHideAllWidget());
    EXPECT_EQ(HUD->GetVisibility(), ESlateVisibility::Collapsed);
    Runs.GetLoop().AdvanceSeconds(1.5);
    EXPECT_TRUE(Banner->IsInViewport());
    EXPECT_TRUE(Controller->IsHideAllWidget());
    // 1.5 s and 0.6 s make 2.1 s, just past the two-second animation.
    Runs.GetLoop().AdvanceSeconds(0.6);
    EXPECT_FALSE(Banner->IsInViewport()) << "its show animation ended";
    EXPECT_FALSE(Controller->IsHideAllWidget());
    EXPECT_EQ(HUD->GetVisibility(), ESlateVisibility::HitTestInvisible);

    // Taken off the screen early, it lets go of the hiding at once.
    Banner = Show(2);
    ASSERT_TRUE(Controller->IsHideAllWidget());
    // No tick follows, so the hiding has to end within the removal itself and not at the end of
    // the animation.
    Banner->RemoveFromParent();
    EXPECT_FALSE(Controller->IsHideAllWidget());
    EXPECT_EQ(HUD->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

TEST_F(AreaBannerTest, APauseFreezesAndCollapsesTheBannerUntilTheGameGoesOn)
{
    UAreaDiscoverWidget* Banner = Show(2);
    ASSERT_NE(Banner, nullptr);
    // Only unpaused time counts: 1.0 s here and 0.9 s after the pause make 1.9 s, still on screen,
    // and the last 0.2 s reach 2.1 s. The 5 s in between would have ended the banner more than
    // twice over.
    Runs.GetLoop().AdvanceSeconds(1.0);
    Controller->GamePausedDelegate.Broadcast(true);
    EXPECT_EQ(Banner->GetVisibility(), ESlateVisibility::Collapsed);
    Runs.GetLoop().AdvanceSeconds(5.0);
    EXPECT_TRUE(Banner->IsInViewport());
    Controller->GamePausedDelegate.Broadcast(false);
    EXPECT_EQ(Banner->GetVisibility(), ESlateVisibility::HitTestInvisible);
    Runs.GetLoop().AdvanceSeconds(0.9);
    EXPECT_TRUE(Banner->IsInViewport());
    Runs.GetLoop().AdvanceSeconds(0.2);
    EXPECT_FALSE(Banner->IsInViewport());
}
