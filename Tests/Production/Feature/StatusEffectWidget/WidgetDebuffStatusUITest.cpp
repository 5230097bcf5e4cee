/*
 * Checks that a row of debuff icons follows the status effects of the player possessed by its
 * owning controller. MakeRow builds a row from icons that write their Show, Hide and
 * UpdateProgress calls to a global list; the tests then start, end or tick effects on the player's
 * component and compare that list, the icons' visibility and their order in the Container. The
 * last test uses the same list for the separate build-up display.
 */
#include "Feature/StatusEffectWidget/WidgetDebuffStatusUI.h"

#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/StatusEffectWidget/StatusDebuffIconUI.h"
#include "Feature/StatusEffectWidget/WidgetDebuffStatusBuildupUI.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// Global because the recording lambdas capture nothing and their class outlives a single test;
// SetUp empties both containers.
TArray<FString> GIconEvents;
// Each icon's place among its row's entries.
TMap<const UStatusDebuffIconUI*, int32> GIconIndex;

// The index tells apart two icons with the same tag, such as "StatusEffect.Burn#0" and
// "StatusEffect.Burn#1". An icon not yet in the map reads as #0.
FString IconName(const UStatusDebuffIconUI* Icon)
{
    return FString::Printf(TEXT("%s#%d"), *Icon->DebuffType.ToString(), GIconIndex.FindRef(Icon));
}

// An icon class whose content records its events.
UClass* RecordingIconClass()
{
    // Built once on first use and shared by every later test in the process, so the overrides must
    // not depend on one test's objects.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UStatusDebuffIconUI::StaticClass(), TEXT("BP_TestDebuffIcon_C"));
        Builder.Override(TEXT("Show"),
                         [](UStatusDebuffIconUI* Self) { GIconEvents.Add(TEXT("Show ") + IconName(Self)); });
        Builder.Override(TEXT("Hide"),
                         [](UStatusDebuffIconUI* Self) { GIconEvents.Add(TEXT("Hide ") + IconName(Self)); });
        // %g drops trailing zeros, so a progress of 0.5f is recorded as "0.5"; expected strings
        // must be written the same way.
        Builder.Override(
            TEXT("UpdateProgress"), [](UStatusDebuffIconUI* Self, float Progress)
            { GIconEvents.Add(FString::Printf(TEXT("Progress %s %g"), *IconName(Self), Progress)); });
        return Builder.Finish();
    }();
    return Class;
}

// A player with burn and poison profiles under a controller, and a debuff row for it whose
// layout holds the Container.
class WidgetDebuffStatusUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        GIconEvents.Reset();
        GIconIndex.Reset();
        // The widget tree is built in code and registered per widget class, so it must be in place
        // before MakeRow creates a row and is removed again in TearDown.
        UUserWidget::RegisterLayout(UWidgetDebuffStatusUI::StaticClass(),
                                    [](UUserWidget&, UWidgetTree& Tree)
                                    {
                                        Tree.RootWidget = Tree.ConstructWidget<UHorizontalBox>(
                                            UHorizontalBox::StaticClass(), FName(TEXT("Container")));
                                    });
        Controller = Game.World()->SpawnActor<APlayerController>();
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_TRUE(Controller && Player);
        // The row reaches the player through its controller's pawn, so possession has to come
        // before a row is made.
        Controller->Possess(Player);
        Effects = Player->GetStatusEffectComponent();
        Effects->DefaultProfiles.Add(TAG_StatusEffect_Burn, StatusEffectProfileData());
        Effects->DefaultProfiles.Add(TAG_StatusEffect_Poison, StatusEffectProfileData());
    }
    void TearDown() override { UUserWidget::UnregisterLayout(UWidgetDebuffStatusUI::StaticClass()); }

    // Creates a row with one recording icon per tag; a repeated tag gives a second icon. The
    // entries go in before AddToViewport, since that is when the icons are made: an entry added
    // later gets none.
    UWidgetDebuffStatusUI* MakeRow(std::initializer_list<FGameplayTag> Tags, APlayerController* Owner)
    {
        auto* Row = CreateWidget<UWidgetDebuffStatusUI>(Owner);
        Row->ItemPadding = FMargin(2.0f);
        for (const FGameplayTag& Tag : Tags)
        {
            Row->DebuffIconEntries.Add({Tag, RecordingIconClass()});
        }
        Row->AddToViewport();
        // The icons exist only from here on, so their indexes can't be recorded any earlier.
        for (int32 Index = 0; Index < Row->DebuffIconUIs.Num(); ++Index)
        {
            GIconIndex.Add(Row->DebuffIconUIs[Index], Index);
        }
        return Row;
    }

    // Names the icons from left to right, as a horizontal box lays out its children in list order.
    // Every child has to be an icon, because IconName dereferences the cast result.
    static TArray<FString> Order(const UWidgetDebuffStatusUI* Row)
    {
        TArray<FString> Names;
        for (UWidget* Child : Row->Container->GetAllChildren())
        {
            Names.Add(IconName(Cast<UStatusDebuffIconUI>(Child)));
        }
        return Names;
    }

    // GoogleTest creates a new fixture object for each test, so each one runs in its own game.
    FEngineTestFixture Game;
    APlayerController* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UStatusEffectComponent* Effects = nullptr;
};
} // namespace

// The events keep the order in which the effects began, Burn then Poison, while the children end
// up reversed because each newly shown icon moves to the left end.
TEST_F(WidgetDebuffStatusUITest, EffectsStartedInTurnShowTheLatestLeftmost)
{
    UWidgetDebuffStatusUI* Row = MakeRow({TAG_StatusEffect_Burn, TAG_StatusEffect_Poison}, Controller);
    ASSERT_EQ(Row->DebuffIconUIs.Num(), 2);
    // Icons are made up front and stay collapsed until their effect begins.
    EXPECT_EQ(Row->DebuffIconUIs[0]->GetVisibility(), ESlateVisibility::Collapsed);
    Effects->MarkStatusEffectBegun(TAG_StatusEffect_Burn);
    Effects->MarkStatusEffectBegun(TAG_StatusEffect_Poison);
    EXPECT_TRUE(GIconEvents ==
                TArray<FString>({TEXT("Show StatusEffect.Burn#0"), TEXT("Show StatusEffect.Poison#1")}));
    EXPECT_TRUE(Order(Row) == TArray<FString>({TEXT("StatusEffect.Poison#1"), TEXT("StatusEffect.Burn#0")}));
    EXPECT_EQ(Row->DebuffIconUIs[0]->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

// Burn ends at 0 s, returns at 0.5 s and is checked at 1.5 s. The second half shows the collapse
// falling between 0.9 and 1.1 s after the end, so an uncancelled one would have happened by then.
TEST_F(WidgetDebuffStatusUITest, AnEffectBackWithinTheFadeOutDelayKeepsItsIconAndPlace)
{
    UWidgetDebuffStatusUI* Row = MakeRow({TAG_StatusEffect_Burn, TAG_StatusEffect_Poison}, Controller);
    UStatusDebuffIconUI* Burn = Row->DebuffIconUIs[0];
    Effects->MarkStatusEffectBegun(TAG_StatusEffect_Burn);
    Effects->MarkStatusEffectBegun(TAG_StatusEffect_Poison);
    Effects->MarkStatusEffectEnded(TAG_StatusEffect_Burn);
    Game.AdvanceSeconds(0.5);
    Effects->MarkStatusEffectBegun(TAG_StatusEffect_Burn);
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(Burn->GetVisibility(), ESlateVisibility::HitTestInvisible)
        << "the restart cancelled the collapse";
    // Burn began last but stays right of Poison: an icon still fading out isn't moved.
    EXPECT_TRUE(Order(Row) == TArray<FString>({TEXT("StatusEffect.Poison#1"), TEXT("StatusEffect.Burn#0")}));
    // The last event is still the Hide from the first end, so the return cancelled the collapse
    // without a second Show.
    EXPECT_EQ(GIconEvents.Last(), FString(TEXT("Hide StatusEffect.Burn#0"))) << "shown once, not again";

    Effects->MarkStatusEffectEnded(TAG_StatusEffect_Burn);
    // The checks at 0.9 s and 1.1 s bracket the delay, leaving room for frame steps.
    Game.AdvanceSeconds(0.9);
    EXPECT_TRUE(Burn->IsVisible());
    Game.AdvanceSeconds(0.2);
    EXPECT_EQ(Burn->GetVisibility(), ESlateVisibility::Collapsed) << "FadeOutDelay after Hide";
}

TEST_F(WidgetDebuffStatusUITest, TwoIconsOfOneTypeShowTogetherButOnlyTheFirstGetsProgress)
{
    UWidgetDebuffStatusUI* Row = MakeRow({TAG_StatusEffect_Burn, TAG_StatusEffect_Burn}, Controller);
    Effects->MarkStatusEffectBegun(TAG_StatusEffect_Burn);
    EXPECT_TRUE(Row->DebuffIconUIs[0]->IsVisible() && Row->DebuffIconUIs[1]->IsVisible());
    // Drops the two Show events so that the comparison below sees progress alone.
    GIconEvents.Reset();
    Effects->OnStatusEffectTick.Broadcast(TAG_StatusEffect_Burn, 0.5f);
    // No icon has the Cold tag, so this broadcast must leave no event.
    Effects->OnStatusEffectTick.Broadcast(TAG_StatusEffect_Cold, 0.5f);
    EXPECT_TRUE(GIconEvents == TArray<FString>({TEXT("Progress StatusEffect.Burn#0 0.5")}));
}

TEST_F(WidgetDebuffStatusUITest, WithoutAPlayerPawnOrAnIconClassNothingIsShown)
{
    // This controller possesses nothing. Burn begins on the fixture's player, which the row of
    // this controller doesn't follow.
    APlayerController* Alone = Game.World()->SpawnActor<APlayerController>();
    UWidgetDebuffStatusUI* Row = MakeRow({TAG_StatusEffect_Burn}, Alone);
    // Added after the row went to the viewport, so the icon count stays at 1.
    Row->DebuffIconEntries.Add({TAG_StatusEffect_Poison, UUserWidget::StaticClass()});
    Effects->MarkStatusEffectBegun(TAG_StatusEffect_Burn);
    ASSERT_EQ(Row->DebuffIconUIs.Num(), 1);
    EXPECT_EQ(Row->DebuffIconUIs[0]->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_TRUE(GIconEvents.IsEmpty());

    UWidgetDebuffStatusUI* Skipping = CreateWidget<UWidgetDebuffStatusUI>(Controller);
    Skipping->DebuffIconEntries.Add({TAG_StatusEffect_Poison, UUserWidget::StaticClass()});
    Skipping->AddToViewport();
    EXPECT_TRUE(Skipping->DebuffIconUIs.IsEmpty()) << "an entry whose class is no icon makes nothing";
}

// Three broadcasts with different values show when the display listens: 0.25 comes before the
// player is announced, 0.5 while it is on screen and 0.75 after removal. Only 0.5 may be recorded.
TEST_F(WidgetDebuffStatusUITest, BuildUpDisplayHearsThePlayerItWasGivenUntilItIsTakenOff)
{
    FGeneratedClassBuilder Builder(UWidgetDebuffStatusBuildupUI::StaticClass(), TEXT("BP_TestBuildup_C"));
    Builder.Override(TEXT("UpdateDebuffStatusBuildupUI"),
                     [](UWidgetDebuffStatusBuildupUI*, FGameplayTag Tag, float Progress)
                     { GIconEvents.Add(FString::Printf(TEXT("BuildUp %s %g"), *Tag.ToString(), Progress)); });
    auto* Display = CreateWidget<UWidgetDebuffStatusBuildupUI>(Controller, Builder.Finish());
    ASSERT_NE(Display, nullptr);
    Display->AddToViewport();
    Effects->OnStatusEffectBuildUp.Broadcast(TAG_StatusEffect_Burn, 0.25f);
    EXPECT_TRUE(GIconEvents.IsEmpty()) << "no player announced yet";
    Display->OnPlayerInitialized(Player);
    Effects->OnStatusEffectBuildUp.Broadcast(TAG_StatusEffect_Burn, 0.5f);
    Display->RemoveFromParent();
    Effects->OnStatusEffectBuildUp.Broadcast(TAG_StatusEffect_Burn, 0.75f);
    EXPECT_TRUE(GIconEvents == TArray<FString>({TEXT("BuildUp StatusEffect.Burn 0.5")}));
    // Removal ends the listening but keeps the player reference.
    EXPECT_EQ(Display->PlayerCharacter.Get(), Player);
}
