// The menu base's interface sounds (off by default, each kind once, None never, Back on the back
// action) and the segmented stack counter (clamped counts, rebuilt segments, preview and tints).
#include "Feature/MenuBase/StackCountWidget.h"
#include "Feature/MenuBase/UINavWidgetBase.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Audio/SoundBase.h"
#include "Blueprint/WidgetTree.h"
#include "Components/AudioComponent.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A menu of two components.
class UTestSoundMenu : public UUINavWidgetBase
{
    DECLARE_CLASS(UTestSoundMenu, UUINavWidgetBase)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        for (const TCHAR* Name : {TEXT("First"), TEXT("Second")})
        {
            Column->AddChild(
                Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(Name)));
        }
    }
};
IMPLEMENT_CLASS(UTestSoundMenu, "/Script/ProductionTests") {}

// A counter whose layout holds its segment box.
class UTestStackCounter : public UStackCountWidget
{
    DECLARE_CLASS(UTestStackCounter, UStackCountWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget =
            Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("SegmentBox")));
    }
};
IMPLEMENT_CLASS(UTestStackCounter, "/Script/ProductionTests") {}

namespace
{
class MenuBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Controller = Game.World()->SpawnActor<APlayerController>();
        ASSERT_NE(Controller, nullptr);
        Sounds = UUISoundSubsystem::Get(Game.World());
        ASSERT_NE(Sounds, nullptr);
    }
    FString Played() const
    {
        TArray<FString> Names;
        for (const EUISound Sound : Sounds->GetPlayedSounds())
        {
            Names.Add(UEnum::GetValueAsString(Sound));
        }
        return FString::Join(Names, TEXT(", "));
    }

    FGameRuns Game;
    APlayerController* Controller = nullptr;
    UUISoundSubsystem* Sounds = nullptr;
};
} // namespace

TEST_F(MenuBaseTest, SoundsPlayOnlyWhenSwitchedOnAndBackReturns)
{
    UTestSoundMenu* Menu = CreateWidget<UTestSoundMenu>(Controller);
    ASSERT_NE(Menu, nullptr);
    Menu->AddToViewport();
    EXPECT_FALSE(Menu->bPlayUISounds) << "off by default";
    Menu->PlayUISound(EUISound::Confirm);
    EXPECT_EQ(Menu->SpawnUISound(EUISound::HoldStart), nullptr);
    EXPECT_EQ(Played(), FString());

    Menu->bPlayUISounds = true;
    Menu->PlayUISound(EUISound::None);
    Menu->PlayUISound(EUISound::Confirm);
    const TArray<UUINavComponent*> Components = Menu->GetNavComponents();
    ASSERT_EQ(Components.Num(), 2);
    Menu->SetNavigatedTo(Components[0], true);
    Menu->SetNavigatedTo(Components[1], true);
    Menu->SetNavigatedTo(Components[1], true);
    Menu->OnReturn();
    EXPECT_FALSE(Menu->IsInViewport()) << "back returns to the parent: none, so the menu leaves";
    EXPECT_EQ(Played(), FString(TEXT("EUISound::Confirm, EUISound::Navigate, EUISound::Back")))
        << "only a move between two components sounds: not the first focus, not the same component";
}

TEST_F(MenuBaseTest, TheStackCounterClampsRebuildsAndTintsItsSegments)
{
    UTestStackCounter* Counter = CreateWidget<UTestStackCounter>(Controller);
    ASSERT_NE(Counter, nullptr);
    UTexture2D* Filled = NewObject<UTexture2D>();
    UTexture2D* Preview = NewObject<UTexture2D>();
    Counter->FilledTexture = Filled;
    Counter->PreviewTexture = Preview;
    Counter->SetCount(7, 5);
    ASSERT_EQ(Counter->Segments.Num(), 5);
    EXPECT_EQ(Counter->GetFilledCount(), 5) << "7 of 5";
    EXPECT_EQ(Counter->SegmentBox->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);

    Counter->SetCount(2, 5);
    Counter->SetPreviewVisible(true);
    const FLinearColor Empty = Counter->EmptyTint;
    const FLinearColor White = FLinearColor::White;
    const TArray<FLinearColor> Tints = {White, White, White, Empty, Empty};
    for (int32 Index = 0; Index < 5; ++Index)
    {
        SCOPED_TRACE(Index);
        EXPECT_EQ(Counter->Segments[Index]->ColorAndOpacity, Tints[Index]);
        EXPECT_EQ(Counter->Segments[Index]->Brush.ResourceObject, Index == 2 ? Preview : Filled);
    }
    Counter->SetCount(-1, 0);
    EXPECT_TRUE(Counter->Segments.IsEmpty());
    EXPECT_EQ(Counter->SegmentBox->GetVisibility(), ESlateVisibility::Collapsed);
}

// A UI sound spawned by a menu (a hold's rising tone, say) is not cut by a level change: it plays on
// in the next map until it has played out.
TEST_F(MenuBaseTest, ASpawnedUISoundPlaysOnThroughALevelChange)
{
    UTestSoundMenu* Menu = CreateWidget<UTestSoundMenu>(Controller);
    ASSERT_NE(Menu, nullptr);
    Menu->bPlayUISounds = true;
    USoundBase* Tone = NewObject<USoundBase>(Sounds, FName(TEXT("SW_HoldStart")));
    Tone->Duration = 5.0f;
    Sounds->Sounds.Add(EUISound::HoldStart, Tone);
    const TWeakObjectPtr<UAudioComponent> Spawned(Menu->SpawnUISound(EUISound::HoldStart));
    ASSERT_TRUE(Spawned.IsValid());

    ASSERT_TRUE(Game.TravelTo(GameCoreTestMaps::Plain));
    ASSERT_TRUE(Spawned.IsValid()) << "the level change destroyed the sound";
    EXPECT_TRUE(Spawned->IsPlaying());
    EXPECT_EQ(Spawned->GetWorld(), Game.World());
    Sounds->Sounds.Remove(EUISound::HoldStart);
}
