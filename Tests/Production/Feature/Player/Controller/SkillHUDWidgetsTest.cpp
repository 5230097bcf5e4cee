// The skill HUD and the currency display: the ignite panel's pips and smooth gauge, its end
// animation and the ready icon around the burning buff; the instant-skill HUD's slots and icon
// states; the currency display's one-second count and its binding.
#include "SkillMenuTestGame.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/RichTextBlock.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Controller/Widget/IgniteReadyIconWidget.h"
#include "Feature/Player/Controller/Widget/InstantSkillUI.h"
#include "Feature/Player/Controller/Widget/Skill/CurrencyDisplayWidget.h"
#include "Feature/Player/Controller/Widget/Skill/ScoreCounterComponent.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerIgniteSkill.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Runs the HUD widgets against a live player and records their event hooks as text. Test
// subclasses append one line per hook to this shared log, and each test joins the log to check the
// order and the number of events together. Layouts are registered per class before a widget is
// created, since the widgets here have no designed asset. Tests then change the player's stacks,
// gauge, Qi, state or currency, tick fixed frames where time matters, and compare visibilities,
// brushes and numbers. The log is cleared after set-up steps whose events are not under test.
TArray<FString> GHudEvents;
} // namespace

// Gauge and Max grow together, one entry per gauge update, so the same index in both belongs to
// the same call. Gains go to the shared log instead, where their order is compared as text.
class UTestIgnitePanel : public UWidgetPlayerIgniteSkill
{
    DECLARE_CLASS(UTestIgnitePanel, UWidgetPlayerIgniteSkill)
protected:
    void UpdateIgniteGaugeUI_Implementation(float ProgressValue, bool bIsMax) override
    {
        Gauge.Add(ProgressValue);
        Max.Add(bIsMax);
    }
    void OnGainIgnitePointEvent_Implementation(int32 NewPoint) override
    {
        GHudEvents.Add(FString::Printf(TEXT("gain %d"), NewPoint));
    }

public:
    TArray<float> Gauge;
    TArray<bool> Max;
};
IMPLEMENT_CLASS(UTestIgnitePanel, "/Script/ProductionTests") {}

// Logs its hooks without a name, as only one such icon exists at a time. It has no entry among the
// registered layouts.
class UTestReadyIcon : public UIgniteReadyIconWidget
{
    DECLARE_CLASS(UTestReadyIcon, UIgniteReadyIconWidget)
protected:
    void OnShowIgniteReadyIcon_Implementation(bool bShow) override { GHudEvents.Add(bShow ? TEXT("show") : TEXT("hide")); }
    void OnActivateIgniteReadyIcon_Implementation() override { GHudEvents.Add(TEXT("activate")); }
};
IMPLEMENT_CLASS(UTestReadyIcon, "/Script/ProductionTests") {}

// Prefixes its events with the widget's own name, because the HUD holds two of these icons and the
// log must tell which one changed.
class UTestInstantIcon : public UInstantSkillIconUI
{
    DECLARE_CLASS(UTestInstantIcon, UInstantSkillIconUI)
protected:
    void OnStateChanged_Implementation(EInstantSkillIconState NewState) override
    {
        // The state is logged as its enum number. In the instant HUD test 0 is Normal, 1 is
        // PreActive and 2 is Activate.
        GHudEvents.Add(FString::Printf(TEXT("%s %d"), *GetName(), static_cast<int32>(NewState)));
    }
    void OnPlayOverheatSkill_Implementation() override { GHudEvents.Add(GetName() + TEXT(" overheat")); }
};
IMPLEMENT_CLASS(UTestInstantIcon, "/Script/ProductionTests") {}

// Adds no behaviour. Having its own class lets the fixture register a layout for it without
// touching the base class.
class UTestInstantHUD : public UInstantSkillUI
{
    DECLARE_CLASS(UTestInstantHUD, UInstantSkillUI)
};
IMPLEMENT_CLASS(UTestInstantHUD, "/Script/ProductionTests") {}

class UTestCurrencyDisplay : public UCurrencyDisplayWidget
{
    DECLARE_CLASS(UTestCurrencyDisplay, UCurrencyDisplayWidget)
protected:
    void OnCurrencyChangeEvent_Implementation(int32 OldValue, int32 NewValue, bool bInstant) override
    {
        // A count from 100 to 250 logs "change 100>250", and a change without counting gets "
        // instant" at the end.
        GHudEvents.Add(FString::Printf(TEXT("change %d>%d%s"), OldValue, NewValue, bInstant ? TEXT(" instant") : TEXT("")));
    }
};
IMPLEMENT_CLASS(UTestCurrencyDisplay, "/Script/ProductionTests") {}

namespace
{
// The names given here match the widget fields the tests read back, such as StacksContainer, so a
// field and its name must be renamed together.
template <class T> T* AddNamed(UWidgetTree& Tree, UPanelWidget* Parent, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    Parent->AddChild(Widget);
    return Widget;
}

void BuildIgniteLayout(UUserWidget& Widget, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    for (const TCHAR* Container : {TEXT("StacksContainer"), TEXT("SkillLevelContainer")})
    {
        UHorizontalBox* Box = AddNamed<UHorizontalBox>(Tree, Root, Container);
        // Five pips are more than any test needs, so the surplus ones show whether the panel
        // collapses what lies beyond the capacity.
        for (int32 Pip = 0; Pip < 5; ++Pip)
        {
            Box->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass()));
        }
    }
    AddNamed<UImage>(Tree, Root, TEXT("CurrentIgniteSkillIcon"));
    // The layout supplies the animation too, under the name the panel's IgniteMax_End field
    // carries, so that the last-stack test has something to play.
    UWidgetAnimation* End = NewObject<UWidgetAnimation>(&Widget, TEXT("IgniteMax_End"));
    End->EndTime = 0.5f;
    Widget.Animations.Add(End);
}

void BuildInstantIconLayout(UUserWidget&, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    AddNamed<UImage>(Tree, Root, TEXT("SkillIcon"));
    AddNamed<URichTextBlock>(Tree, Root, TEXT("InputIcon"));
}

void BuildInstantLayout(UUserWidget&, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    // Both icons are test icons with a registered layout of their own, so building the HUD also
    // builds the image and input text inside each icon.
    AddNamed<UTestInstantIcon>(Tree, Root, TEXT("FirstIcon"));
    AddNamed<UTestInstantIcon>(Tree, Root, TEXT("SecondIcon"));
    AddNamed<URichTextBlock>(Tree, Root, TEXT("InputIcon"));
}

void BuildCurrencyLayout(UUserWidget&, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    AddNamed<UImage>(Tree, Root, TEXT("Icon"));
    AddNamed<URichTextBlock>(Tree, Root, TEXT("CurrencyText"));
}

// Wraps the menu test game and copies its pointers once it has started. Every registered layout
// must be in the TearDown list as well.
class SkillHUDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GHudEvents.Reset();
        // Layouts are looked up by class when a widget is created, so they are registered before
        // the game starts and before any Show call.
        UUserWidget::RegisterLayout(UTestIgnitePanel::StaticClass(), BuildIgniteLayout);
        UUserWidget::RegisterLayout(UTestInstantIcon::StaticClass(), BuildInstantIconLayout);
        UUserWidget::RegisterLayout(UTestInstantHUD::StaticClass(), BuildInstantLayout);
        UUserWidget::RegisterLayout(UTestCurrencyDisplay::StaticClass(), BuildCurrencyLayout);
        ASSERT_TRUE(Test.Start(3));
        Controller = Test.Controller;
        Player = Test.Player;
        Skills = Test.Skills;
    }
    void TearDown() override
    {
        // Registrations are static and would outlive this fixture, so each one made in SetUp is
        // undone here.
        for (UClass* Class : {UTestIgnitePanel::StaticClass(), UTestInstantIcon::StaticClass(),
                              UTestInstantHUD::StaticClass(), UTestCurrencyDisplay::StaticClass()})
        {
            UUserWidget::UnregisterLayout(Class);
        }
        GHudEvents.Reset();
    }

    SkillCharacterData& Record() { return Test.Record(); }
    void Own(const FGameplayTag& Tag, int32 Level = 0) { Test.Own(Tag, Level); }
    // Reports a failed creation but still returns null, so each test asserts the result before
    // using it. The widget is on the viewport on return, but most tests still bind it to the
    // player or a component themselves.
    template <class T> T* Show()
    {
        T* Widget = CreateWidget<T>(Controller, T::StaticClass());
        EXPECT_NE(Widget, nullptr);
        if (Widget)
        {
            Widget->AddToViewport();
        }
        return Widget;
    }
    UPlayerIgniteSkillComponent& Ignite() { return *Player->IgniteSkillComponent; }
    void Frames(int32 Count) { Test.TickFrames(Count); }
    // Writes one character per child: "-" for collapsed and "o" for any other visibility, Hidden
    // included. Three shown pips of five read "ooo--".
    static FString Visibilities(const UPanelWidget& Box)
    {
        FString Out;
        for (int32 Index = 0; Index < Box.GetChildrenCount(); ++Index)
        {
            Out += Box.GetChildAt(Index)->GetVisibility() == ESlateVisibility::Collapsed ? TEXT("-") : TEXT("o");
        }
        return Out;
    }

    FSkillMenuTestGame Test;
    // These references point into Test and are bound when the fixture is built, so Test has to
    // stay declared above them.
    FScopedSkillCatalogue& Catalogue = Test.Catalogue;
    FGameRuns& Game = Test.Game;
    APlayerController* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
};
} // namespace

TEST_F(SkillHUDTest, TheIgnitePanelShowsStackAndLevelPipsFromThePlayer)
{
    UMaterialInterface* Full = NewObject<UMaterialInterface>();
    UMaterialInterface* Empty = NewObject<UMaterialInterface>();
    UIgniteSkillInfo* Blaze = Catalogue.Catalogue->IgniteSkills[0];
    // Level 0 has no pip of its own, so four entries cover levels 0 to 3 and give three pips, and
    // owning level 2 fills two of them.
    Blaze->IgniteSkillLevelInfos.SetNum(4);
    Own(SkillTestTags::Blaze, 2);
    ASSERT_TRUE(Skills->EquipIgniteSkill(0, SkillTestTags::Blaze));
    // The stacks are put in place before the panel exists, so the panel has to read them when the
    // player is announced and cannot rely on a change event.
    Ignite().StacksCount.MaxValue = 3;
    Ignite().StacksCount.Value = 2;

    UTestIgnitePanel* Panel = Show<UTestIgnitePanel>();
    ASSERT_NE(Panel, nullptr);
    // The materials must be set before the broadcast below, because that is when the pips get
    // their brushes.
    Panel->StackFullMaterial = Panel->SkillLevelFullMaterial = Full;
    Panel->StackEmptyMaterial = Panel->SkillLevelEmptyMaterial = Empty;
    FControllableCharacterServices::OnPlayerCharacterInitialized().Broadcast(Player);
    EXPECT_EQ(Panel->GetStackCount(), 2);
    EXPECT_EQ(Visibilities(*Panel->StacksContainer), TEXT("ooo--")) << "capacity 3 of 5 pips";
    EXPECT_EQ(Cast<UImage>(Panel->StacksContainer->GetChildAt(1))->Brush.GetResourceObject(), Full);
    EXPECT_EQ(Cast<UImage>(Panel->StacksContainer->GetChildAt(2))->Brush.GetResourceObject(), Empty);
    EXPECT_EQ(Visibilities(*Panel->SkillLevelContainer), TEXT("ooo--")) << "4 level entries give 3 pips";
    EXPECT_EQ(Cast<UImage>(Panel->SkillLevelContainer->GetChildAt(1))->Brush.GetResourceObject(), Full);
    EXPECT_EQ(Cast<UImage>(Panel->SkillLevelContainer->GetChildAt(2))->Brush.GetResourceObject(), Empty)
        << "owning level 2 fills pips 0 and 1";

    GHudEvents.Reset();
    // Going from 2 to 3 stacks logs one gain carrying the new count, and the pip at index 2 turns
    // from empty to full while the number of visible pips stays at three.
    Ignite().StacksCount.SetValue(3);
    EXPECT_EQ(FString::Join(GHudEvents, TEXT(", ")), TEXT("gain 3"));
    EXPECT_EQ(Visibilities(*Panel->StacksContainer), TEXT("ooo--"));
    EXPECT_EQ(Cast<UImage>(Panel->StacksContainer->GetChildAt(2))->Brush.GetResourceObject(), Full);
    Panel->RemoveFromParent();
}

TEST_F(SkillHUDTest, TheGaugeFillsInFixedStepsAndDropsAtOnce)
{
    FloatVariable& Gauge = Ignite().IgniteSkillGauge;
    Gauge.MinValue = 0.0f;
    Gauge.MaxValue = 1.0f;
    Gauge.Value = 0.2f;
    // Full stacks are what allow the gauge to report its maximum, so the landing step can be told
    // from the steps before it.
    Ignite().StacksCount.MaxValue = 2;
    Ignite().StacksCount.Value = 2;
    UTestIgnitePanel* Panel = Show<UTestIgnitePanel>();
    ASSERT_NE(Panel, nullptr);
    Panel->OnPlayerInitialized(Player);
    // Half a second is ample for the gauge to settle at 0.2, so the arrays can be cleared and then
    // hold only the next fill.
    Frames(30);
    ASSERT_FALSE(Panel->Gauge.IsEmpty());
    EXPECT_FLOAT_EQ(Panel->Gauge.Last(), 0.2f);
    Panel->Gauge.Reset();
    Panel->Max.Reset();

    // The rise is 0.6, which takes 0.4 s at 1.5 per second. After 12 frames the gauge is still on
    // its way, and after 30 frames, or 0.5 s, it has landed.
    Gauge.SetValue(0.8f);
    EXPECT_TRUE(Panel->IsGaugeFilling());
    Frames(12); // 0.2 s: about half way
    EXPECT_TRUE(Panel->IsGaugeFilling());
    Frames(18);
    EXPECT_FALSE(Panel->IsGaugeFilling());
    const int32 Landing = Panel->Gauge.IndexOfByPredicate([](float Value) { return Value >= 0.8f; });
    ASSERT_NE(Landing, INDEX_NONE);
    // One step adds 1.5 x 0.016 = 0.024, and 0.6 / 0.024 is 25 steps. Float rounding can leave a
    // sliver that needs a 26th. Landing is an index, hence the + 1.
    EXPECT_GE(Landing + 1, 25);
    EXPECT_LE(Landing + 1, 26) << "0.6 at 1.5 per second in steps of 0.016 s";
    EXPECT_FLOAT_EQ(Panel->Gauge[Landing], 0.8f) << "the last step lands exactly";
    for (int32 Step = 0; Step < Landing; ++Step)
    {
        EXPECT_FALSE(Panel->Max[Step]) << "only the landing may report the maximum";
    }
    EXPECT_TRUE(Panel->Max[Landing]) << "the stacks are full";

    Panel->Gauge.Reset();
    // A falling value is not smoothed: one update arrives inside SetValue, with no frame ticked.
    Gauge.SetValue(0.1f);
    ASSERT_EQ(Panel->Gauge.Num(), 1);
    EXPECT_FLOAT_EQ(Panel->Gauge[0], 0.1f);
    EXPECT_FALSE(Panel->IsGaugeFilling());

    // A fill speed of 0 would never land: the target shows at once.
    Panel->GaugeFillSpeed = 0.0f;
    Panel->Gauge.Reset();
    // From 0.1 to 0.5 is a rise, which would normally be spread over frames, so the single
    // immediate update comes from the zero speed.
    Gauge.SetValue(0.5f);
    ASSERT_EQ(Panel->Gauge.Num(), 1);
    EXPECT_FLOAT_EQ(Panel->Gauge[0], 0.5f);
    Panel->RemoveFromParent();
}

TEST_F(SkillHUDTest, TheLastStackPlaysTheEndAnimationAndTheReadyIconWaitsForTheBuff)
{
    Ignite().StacksCount.MaxValue = 2;
    Ignite().StacksCount.Value = 2;
    UTestIgnitePanel* Panel = Show<UTestIgnitePanel>();
    ASSERT_NE(Panel, nullptr);
    Panel->OnPlayerInitialized(Player);
    // The count is lowered before the broadcast, as the panel looks at what is left. Both
    // broadcasts carry 1, and only the remaining count, first 1 and then 0, decides whether the
    // animation plays.
    Ignite().StacksCount.SetValue(1);
    Player->OnIgniteSkillStacksConsumed.Broadcast(1);
    EXPECT_FALSE(Panel->IsAnimationPlaying(Panel->IgniteMax_End)) << "one of two stacks spent";
    Ignite().StacksCount.SetValue(0);
    Player->OnIgniteSkillStacksConsumed.Broadcast(1);
    EXPECT_TRUE(Panel->IsAnimationPlaying(Panel->IgniteMax_End));
    Panel->RemoveFromParent();

    UTestReadyIcon* Icon = Show<UTestReadyIcon>();
    ASSERT_NE(Icon, nullptr);
    Icon->OnPlayerInitialized(Player);
    // Drops whatever binding to the player logged, so the joined text below starts with the first
    // gauge update.
    GHudEvents.Reset();
    Icon->UpdateIgniteGauge(0.0f, 1.0f, 1.0f, EIgniteEvent::Attacking);
    EXPECT_TRUE(Icon->bIsIconShown);
    Player->OnBurningBuffActiveChanged.Broadcast(true);
    EXPECT_FALSE(Icon->bIsIconShown) << "the buff's start hides it";
    Icon->UpdateIgniteGauge(0.0f, 1.0f, 1.0f, EIgniteEvent::Attacking);
    EXPECT_FALSE(Icon->bIsIconShown) << "never shown during the buff";
    Player->OnBurningBuffActiveChanged.Broadcast(false);
    // The same update that was ignored during the buff shows the icon again, and the next one, at
    // 0.5 of 1.0, hides it. "activate" appears once in the log because only the buff's start
    // causes it.
    Icon->UpdateIgniteGauge(0.0f, 1.0f, 1.0f, EIgniteEvent::Attacking);
    Icon->UpdateIgniteGauge(0.0f, 0.5f, 1.0f, EIgniteEvent::Attacking);
    EXPECT_EQ(FString::Join(GHudEvents, TEXT(", ")), TEXT("show, activate, hide, show, hide"));
    Icon->RemoveFromParent();
}

TEST_F(SkillHUDTest, TheInstantHUDShowsEquippedOwnedSkillsAndFollowsGuardAndCast)
{
    UTestInstantHUD* Hud = Show<UTestInstantHUD>();
    ASSERT_NE(Hud, nullptr);
    Hud->InitializeData(Player);
    EXPECT_EQ(Hud->GetVisibility(), ESlateVisibility::Hidden) << "nothing equipped";

    Own(SkillTestTags::Dash);
    // Slot 0 stays empty so that the first icon collapses while the second shows Dash, which
    // proves that icons follow slots and do not close up.
    Record().EquippedInstantSkills = {FGameplayTag(), SkillTestTags::Dash};
    // The record was edited directly, without the skill manager, so the change is announced by
    // hand for the HUD to read it.
    Skills->OnInstantSkillChanged.Broadcast();
    EXPECT_EQ(Hud->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Hud->FirstIcon->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Hud->SecondIcon->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Hud->SecondIcon->ShownSkillInfo, Catalogue.Catalogue->InstantSkills[0]);

    // A cost of 3 against 1 Qi makes the skill unaffordable, which is what marks the icon as
    // overheated once the player guards.
    Catalogue.Catalogue->InstantSkills[0]->QiCost = 3;
    Player->Qi.SetValue(1);
    GHudEvents.Reset();
    Player->SetCurrentStateType(EFSMPlayerStateType::Guarding);
    Frames(1);
    EXPECT_TRUE(Hud->SecondIcon->bOverheat);
    EXPECT_EQ(Hud->SecondIcon->IconState, EInstantSkillIconState::PreActive);
    EXPECT_EQ(Hud->InputIcon->GetVisibility(), ESlateVisibility::Collapsed);

    // The value is the slot index, so 1 means the second icon. The -1 sent later stands for no
    // slot and ends the cast.
    Player->OnInstantSkillSlotActivated.Broadcast(1);
    Frames(1);
    EXPECT_EQ(Hud->SecondIcon->IconState, EInstantSkillIconState::Activate);
    Player->OnInstantSkillSlotActivated.Broadcast(-1);
    Player->SetCurrentStateType(EFSMPlayerStateType::Idle);
    Frames(1);
    EXPECT_EQ(Hud->SecondIcon->IconState, EInstantSkillIconState::Normal);
    EXPECT_EQ(Hud->InputIcon->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    const FString Second = Hud->SecondIcon->GetName();
    // Guarding logs state 1 and the overheat, the cast logs 2 and returning to idle logs 0. The
    // first icon must not appear, and no state may be logged twice.
    EXPECT_EQ(FString::Join(GHudEvents, TEXT(", ")),
              FString::Printf(TEXT("%s 1, %s overheat, %s 2, %s 0"), *Second, *Second, *Second, *Second));
    Hud->RemoveFromParent();
}

TEST_F(SkillHUDTest, TheCurrencyCountsForOneSecondAndFollowsOnlyItsComponent)
{
    UPlayerCurrencyComponent* Purse = Player->GetPlayerCurrencyComponent();
    ASSERT_NE(Purse, nullptr);
    // Set before binding, so the display must take over the current amount at once and not wait
    // for a change.
    Purse->SetCurrency(EPlayerCurrencyType::Exp, 100);
    UTestCurrencyDisplay* Display = Show<UTestCurrencyDisplay>();
    ASSERT_NE(Display, nullptr);
    Display->BindToComponent(Purse);
    EXPECT_EQ(Display->CurrencyText->Text.ToString(), TEXT("100"));
    GHudEvents.Reset();

    Purse->SetCurrency(EPlayerCurrencyType::Exp, 250);
    EXPECT_EQ(FString::Join(GHudEvents, TEXT(", ")), TEXT("change 100>250")) << "once, at the start";
    // 30 frames are half of the one-second count, so the value should be near 100 + 150 / 2 = 175.
    // The wide bounds leave room for a frame more or less.
    Frames(30);
    const int32 Halfway = Display->CurrencyCounter->GetDisplayValue();
    EXPECT_GT(Halfway, 150);
    EXPECT_LT(Halfway, 200);
    // This makes 61 frames in all, one more than a second, so rounding in the frame times cannot
    // leave the count just short of 250.
    Frames(31);
    EXPECT_EQ(Display->CurrencyText->Text.ToString(), TEXT("250"));
    EXPECT_EQ(GHudEvents.Num(), 1);

    Purse->SetCurrency(EPlayerCurrencyType::RunExp, 7);
    EXPECT_EQ(Display->DisplayedCurrency, 250) << "the other currency is ignored";

    // Binding another component stops the first.
    ACharacterPlayerBase* Other = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Other, nullptr);
    Other->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 9);
    Display->BindToComponent(Other->GetPlayerCurrencyComponent());
    EXPECT_EQ(Display->CurrencyText->Text.ToString(), TEXT("9"));
    // The old purse still exists and changes, so a binding left on it would move the display away
    // from 9.
    Purse->SetCurrency(EPlayerCurrencyType::Exp, 500);
    EXPECT_EQ(Display->DisplayedCurrency, 9);
    Display->RemoveFromParent();
}

// Ticks the counter directly with chosen times, without a world or a widget, so the values can be
// compared exactly.
TEST(ScoreCounter, ACountTakesOneSecondWhateverItsSize)
{
    UScoreCounterComponent* Counter = NewObject<UScoreCounterComponent>();
    Counter->SetValueInstant(10);
    EXPECT_FALSE(Counter->TickCounter(0.1f)) << "idle at its target";
    // The distance is 1,000,000, so half a second covers 500,000 and shows 500,010. The speed
    // follows from the distance, not from a fixed rate.
    Counter->SetTargetValue(1000010);
    EXPECT_TRUE(Counter->TickCounter(0.5f));
    EXPECT_EQ(Counter->GetDisplayValue(), 500010);
    // The new count runs from 500,010 down to 10. A quarter of a second covers 125,000 of the
    // 500,000 and leaves 375,010.
    Counter->SetTargetValue(10);
    EXPECT_TRUE(Counter->TickCounter(0.25f)) << "a new target counts a fresh second from here";
    EXPECT_EQ(Counter->GetDisplayValue(), 375010);
    // The tick that reaches the target still returns true, and false comes only from a counter
    // that was already idle.
    EXPECT_TRUE(Counter->TickCounter(0.75f));
    EXPECT_EQ(Counter->GetDisplayValue(), 10);
    // The distance is 13, so 0.1 s takes off 1.3 and leaves 8.7. Rounding to the nearest would
    // show 9, so the expected 8 pins the floor.
    Counter->SetTargetValue(-3);
    Counter->TickCounter(0.1f);
    EXPECT_EQ(Counter->GetDisplayValue(), 8) << "floored: 10 - 1.3 shows 8";
}
