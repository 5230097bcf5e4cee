// The run's HUD pieces on the loop's clock: the charm bar's cells and overflow, and the reward
// notice's fade and its own removal.
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeCharmBar.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardNotify.h"

#include "../../Level/LevelTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagsManager.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace SkillTestTags;

class WidgetRoguelikeHud : public ::testing::Test
{
protected:
    // Gives the five charms' skill information an icon texture each, with the information object
    // as its outer. Tags that a test registers itself get no icon here. A failed ASSERT ends the
    // set-up, and gtest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        for (const FGameplayTag Tag : {Dash.GetTag(), Blaze.GetTag(), Vigor.GetTag(), Ember.GetTag(), Frost.GetTag()})
        {
            USkillInfo* Info = Skills->GetSkillInfo(Tag);
            ASSERT_NE(Info, nullptr) << *Tag.ToString();
            Info->SkillIcon = NewObject<UTexture2D>(Info);
        }
    }
    // Returns the live progression data by reference, so a write changes what the game holds
    // without announcing it. A test must add the bar, or broadcast one of the charm events, after
    // the write for the change to show.
    SkillCharacterData& Worn() { return Game.Runs().GameInstance()->GetProgressionDataRef().SkillCharacterData; }
    APlayerController* Controller() const { return Game.World()->GetFirstPlayerController(); }

    // Members are constructed in this order and destroyed in reverse, so the catalogue is in place
    // before the game starts and outlives it.
    FScopedSkillCatalogue Catalogue;
    FLevelTestGame Game;
    USkillManagerSubsystem* Skills = nullptr;
};
} // namespace

TEST_F(WidgetRoguelikeHud, TheCharmBarShowsEachCharmOnceAndCountsTheRest)
{
    UGameplayTagsManager& Tags = UGameplayTagsManager::Get();
    // Valid tags for which SetUp prepares no skill information. They differ from the empty
    // FGameplayTag() in the first case, which is not counted at all.
    const FGameplayTag NoInfoA = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeBar.NoInfoA"));
    const FGameplayTag NoInfoB = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeBar.NoInfoB"));
    // Icons is the number of image cells expected, and an empty Overflow means that no counting
    // cell is expected. Edge is the expected width and height of every cell, the overflow cell
    // included.
    struct FCase
    {
        const char* Name;
        int32 MaxVisibleIcons;
        TArray<FGameplayTag> Temporary;
        TArray<FGameplayTag> Equipped;
        int32 Icons;
        FString Overflow;
        float Edge;
    };
    // In the first case nine entries lose the second Ember and the empty tag, which leaves seven.
    // Seven exceed six, so one cell goes to the count: five icons, and 7 - 5 = 2 gives "+2". The
    // two tags without information are part of that count. In the third case two tags fit within
    // six, so nothing overflows and the one without information simply gets no cell.
    const FCase Cases[] = {
        {"seven charms at six: five icons and +2, the worn-twice charm once",
         6,
         {Dash, Blaze, Vigor, Ember},
         {Frost, Ember, FGameplayTag(), NoInfoA, NoInfoB},
         5,
         TEXT("+2"),
         60.0f},
        {"no visible icons: only the overflow", 0, {}, {Ember, Frost}, 0, TEXT("+2"), 64.0f},
        {"charms without information are left out", 6, {NoInfoA}, {Ember}, 1, TEXT(""), 64.0f},
        {"nothing worn: an empty column", 6, {}, {}, 0, TEXT(""), 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Worn().TemporaryEquippedCharmPassiveSkills = Case.Temporary;
        Worn().EquippedCharmPassiveSkills = Case.Equipped;
        UWidgetRoguelikeCharmBar* Bar =
            CreateWidget<UWidgetRoguelikeCharmBar>(Controller(), UWidgetRoguelikeCharmBar::StaticClass());
        ASSERT_NE(Bar, nullptr);
        // The limit and both charm lists are set before AddToViewport, because the loop broadcasts
        // no event that would rebuild the cells afterwards.
        Bar->MaxVisibleIcons = Case.MaxVisibleIcons;
        Bar->AddToViewport();
        ASSERT_NE(Bar->CharmColumn, nullptr);
        // The overflow cell comes on top of the icons: 5 + 1 = 6 in the first case. A limit of 0
        // still yields one cell, 0 + 1, so hidden charms stay countable.
        const int32 Cells = Case.Icons + (Case.Overflow.IsEmpty() ? 0 : 1);
        // Fatal on a mismatch, since the loop below reads children by index up to Cells.
        ASSERT_EQ(Bar->CharmColumn->GetChildrenCount(), Cells);
        for (int32 Index = 0; Index < Cells; ++Index)
        {
            const USizeBox* Box = Cast<USizeBox>(Bar->CharmColumn->GetChildAt(Index));
            ASSERT_NE(Box, nullptr) << Index;
            EXPECT_FLOAT_EQ(Box->WidthOverride, Case.Edge) << Index;
            EXPECT_FLOAT_EQ(Box->HeightOverride, Case.Edge) << Index;
            EXPECT_EQ(Box->GetVisibility(), ESlateVisibility::HitTestInvisible);
            const USizeBoxSlot* Slot = Cast<USizeBoxSlot>(Box->GetContentSlot());
            ASSERT_NE(Slot, nullptr);
            EXPECT_EQ(Slot->HorizontalAlignment, HAlign_Center);
            EXPECT_EQ(Slot->VerticalAlignment, VAlign_Center);
            // Icons come first and the count last, so just the indexes below Icons must hold an
            // image.
            if (Index < Case.Icons)
            {
                EXPECT_TRUE(Box->GetContent()->IsA<UImage>()) << Index;
            }
        }
        if (!Case.Overflow.IsEmpty())
        {
            // The loop above has already asserted that each child is a size box, so the inner cast
            // can be dereferenced here.
            const UTextBlock* More = Cast<UTextBlock>(Cast<USizeBox>(Bar->CharmColumn->GetChildAt(Cells - 1))->GetContent());
            ASSERT_NE(More, nullptr);
            EXPECT_EQ(More->GetText().ToString(), Case.Overflow);
            EXPECT_EQ(More->Justification, ETextJustify::Center);
        }
        Bar->RemoveFromParent();
    }

    // On screen the bar follows the charm events; off screen it has let go of them.
    Worn().TemporaryEquippedCharmPassiveSkills = {};
    Worn().EquippedCharmPassiveSkills = {Ember};
    UWidgetRoguelikeCharmBar* Bar =
        CreateWidget<UWidgetRoguelikeCharmBar>(Controller(), UWidgetRoguelikeCharmBar::StaticClass());
    Bar->AddToViewport();
    ASSERT_EQ(Bar->CharmColumn->GetChildrenCount(), 1);
    // Each step gives the list a new length, so the child count tells which broadcast rebuilt the
    // column: two after the run's event, three after the equip event.
    Worn().EquippedCharmPassiveSkills = {Ember, Frost};
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game.World());
    ASSERT_NE(Roguelike, nullptr);
    Roguelike->OnRunCharmsChanged.Broadcast();
    EXPECT_EQ(Bar->CharmColumn->GetChildrenCount(), 2);
    Worn().EquippedCharmPassiveSkills = {Ember, Frost, Vigor};
    Skills->OnCharmEquipChanged.Broadcast();
    EXPECT_EQ(Bar->CharmColumn->GetChildrenCount(), 3);
    Bar->RemoveFromParent();
    // The list shrinks to one while the column still holds three cells. A binding left on either
    // event would rebuild it and show as a count of 1.
    Worn().EquippedCharmPassiveSkills = {Ember};
    Roguelike->OnRunCharmsChanged.Broadcast();
    Skills->OnCharmEquipChanged.Broadcast();
    EXPECT_EQ(Bar->CharmColumn->GetChildrenCount(), 3) << "unsubscribed";
}

TEST_F(WidgetRoguelikeHud, TheRewardNoticeFadesInHoldsFadesOutAndRemovesItself)
{
    struct FCase
    {
        const char* Name;
        float In;
        float Hold;
        float Out;
        float OpacityAtStart;
    };
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // The opacity right after the grant is 0 when there is a fade-in to run and 1 when the fade-in
    // time is zero or negative.
    const FCase Cases[] = {
        {"the defaults", 0.25f, 2.0f, 0.5f, 0.0f},
        {"no fade-in: visible at once", 0.0f, 1.0f, 0.5f, 1.0f},
        {"negative and NaN times read 0", -1.0f, 1.0f, NaN, 1.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UWidgetRoguelikeRewardNotify* Notice =
            CreateWidget<UWidgetRoguelikeRewardNotify>(Controller(), UWidgetRoguelikeRewardNotify::StaticClass());
        ASSERT_NE(Notice, nullptr);
        Notice->FadeInSeconds = Case.In;
        Notice->HoldSeconds = Case.Hold;
        Notice->FadeOutSeconds = Case.Out;
        Notice->AddToViewport(100);
        Notice->OnRewardGranted(ERoguelikeRoomType::Exp, FText::FromString(TEXT("Exp")));
        EXPECT_FLOAT_EQ(Notice->GetRenderOpacity(), Case.OpacityAtStart);
        // A comparison with NaN is false, so NaN falls to 0 here just as a negative time does. The
        // ticks below must use these cleaned values, as a NaN would spoil the tick length.
        const float In = Case.In > 0.0f ? Case.In : 0.0f;
        const float Out = Case.Out > 0.0f ? Case.Out : 0.0f;
        if (In > 0.0f)
        {
            // The steps walk through the whole timeline. For the defaults they are 0.125, 0.125,
            // 1.0, 1.25 and 0.35 seconds, 2.85 in all against the notice's 2.75.
            Game.Tick(In * 0.5);
            EXPECT_NEAR(Notice->GetRenderOpacity(), 0.5f, 0.05f) << "halfway in";
            Game.Tick(In * 0.5);
        }
        Game.Tick(Case.Hold * 0.5);
        EXPECT_FLOAT_EQ(Notice->GetRenderOpacity(), 1.0f) << "holding";
        EXPECT_TRUE(Notice->IsInViewport());
        // Covers the rest of the hold and half of the fade-out. With no fade-out this tick already
        // reaches the notice's end, so the halfway check is left to cases that have one.
        Game.Tick(Case.Hold * 0.5 + Out * 0.5);
        if (Out > 0.0f)
        {
            EXPECT_NEAR(Notice->GetRenderOpacity(), 0.5f, 0.05f) << "halfway out";
        }
        // The extra 0.1 second carries the clock past the end instead of landing exactly on it,
        // where rounding could leave the notice on screen.
        Game.Tick(Out * 0.5 + 0.1);
        EXPECT_FALSE(Notice->IsInViewport()) << "gone after in, hold and out";
        EXPECT_FALSE(Notice->bShowing);
        EXPECT_FLOAT_EQ(Notice->GetRenderOpacity(), 0.0f);
    }
}
