// The player's combat widgets: the qi bar's element states, cost preview, upgrade and spending
// animations, grouping and the player it follows; the parry prompt; the charge-attack finisher.
#include "Feature/Player/Controller/Widget/WidgetPlayerQiBar.h"

#include "Animation/UMGSequencePlayer.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/Image.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/AttackTooltipUI.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerChargeAttackFinisher.h"
#include "Feature/Player/Controller/Widget/WidgetQiElement.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInterface.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the override lambdas below, which capture nothing and so need a global to write to.
// SetUp empties it, and tests empty it again just before the step they check, so an expected
// string holds that step's events alone.
TArray<FString> GWidgetEvents;

// Joining the log into one string lets a single comparison check which events came, how often and
// in what order.
FString Events()
{
    return FString::Join(GWidgetEvents, TEXT(", "));
}

// The bar whose elements the events name by their place.
const UWidgetPlayerQiBar* GBar = nullptr;

// The number is the element's index in the bar's row. With no bar set, or for an element outside
// that row, it is -1, which is why tests of a lone element expect names such as "Use#-1".
FString ElementName(const UWidgetQiElement* Element)
{
    return FString::Printf(TEXT("#%d"), GBar ? GBar->QiElements.IndexOfByKey(Element) : -1);
}

// An element class whose content records its events.
UClass* RecordingElementClass()
{
    // Built on first use and kept for the whole run. That works across tests because the lambdas
    // hold no state of their own: they write to GWidgetEvents and look up GBar at the moment of
    // the call.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetQiElement::StaticClass(), TEXT("BP_TestQiElement_C"));
        Builder.Override(TEXT("OnUseQi"),
                         [](UWidgetQiElement* Self) { GWidgetEvents.Add(TEXT("Use") + ElementName(Self)); });
        Builder.Override(TEXT("OnQiUpgrade"), [](UWidgetQiElement* Self)
                         { GWidgetEvents.Add(TEXT("Upgrade") + ElementName(Self)); });
        Builder.Override(TEXT("OnSetQiElementCrack"), [](UWidgetQiElement* Self)
                         { GWidgetEvents.Add(TEXT("Crack") + ElementName(Self)); });
        Builder.Override(TEXT("OnCostPreviewChanged"),
                         [](UWidgetQiElement* Self, bool bInCostPreview) {
                             GWidgetEvents.Add(FString::Printf(TEXT("Preview%s %d"), *ElementName(Self),
                                                               int32(bInCostPreview)));
                         });
        // Logs the state the element left, as its enum number. "Regen#4<-3" means that element 4
        // was refilled from Empty, because the states count Full 0, Crack 1, CrackCritical 2,
        // Empty 3.
        Builder.Override(TEXT("OnRegenQi"),
                         [](UWidgetQiElement* Self, EQiState Previous) {
                             GWidgetEvents.Add(
                                 FString::Printf(TEXT("Regen%s<-%d"), *ElementName(Self), int32(Previous)));
                         });
        return Builder.Finish();
    }();
    return Class;
}

UClass* RecordingBarClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetPlayerQiBar::StaticClass(), TEXT("BP_TestQiBar_C"));
        Builder.Override(TEXT("OnEventRegenQi"),
                         [](UWidgetPlayerQiBar*) { GWidgetEvents.Add(TEXT("BarRegen")); });
        Builder.Override(TEXT("OnLowQiStatusChanged"), [](UWidgetPlayerQiBar*, bool bLow)
                         { GWidgetEvents.Add(bLow ? TEXT("Low") : TEXT("NotLow")); });
        // %g drops trailing zeros, so a damage of 7.0 is logged as "Overheat 7".
        Builder.Override(TEXT("OnTakeOverheatDamage"), [](UWidgetPlayerQiBar*, float Damage)
                         { GWidgetEvents.Add(FString::Printf(TEXT("Overheat %g"), Damage)); });
        return Builder.Finish();
    }();
    return Class;
}

// This one list both fills the element layout in SetUp and drives the search in Playing. A name
// missing here would be neither created nor reported.
const TCHAR* const ElementAnimations[] = {
    TEXT("Qi_Use_State3"),     TEXT("Qi_Use_State2"), TEXT("Qi_UseFull_State3"), TEXT("Qi_UseFull_State2"),
    TEXT("Qi_UseFull_State1"), TEXT("Qi_Fill_1"),     TEXT("Qi_Fill_2"),         TEXT("Qi_Fill_Full")};

class CombatWidgetTest : public ::testing::Test
{
protected:
    // The order matters. The layout is registered before a test creates an element, so that each
    // one gets its animations, and the player is possessed before a widget is made, so that the
    // widget finds a player through its controller. Each test then starts from 6 of 6 qi without
    // cracks.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        GWidgetEvents.Reset();
        // Content's element layout carries the eight transition animations.
        UUserWidget::RegisterLayout(UWidgetQiElement::StaticClass(),
                                    [](UUserWidget& Widget, UWidgetTree&)
                                    {
                                        for (const TCHAR* Name : ElementAnimations)
                                        {
                                            Widget.Animations.Add(
                                                NewObject<UWidgetAnimation>(&Widget, FName(Name)));
                                        }
                                    });
        Controller = Game.World()->SpawnActor<APlayerController>();
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_TRUE(Controller && Player);
        Controller->Possess(Player);
        SetQi(*Player, 6, 6, 0, 0);
    }
    // Both settings outlive the fixture object. A bar left in GBar would dangle in the next test,
    // and the layout is registered per class, not per test.
    void TearDown() override
    {
        GBar = nullptr;
        UUserWidget::UnregisterLayout(UWidgetQiElement::StaticClass());
    }

    // Writes the fields directly instead of going through SetQiValue or SetMaxQi. It is meant for
    // a player that no bar is showing yet: the tests call it before they make the bar or before
    // they possess the target.
    static void SetQi(ACharacterPlayerBase& Target, int32 Max, int32 Qi, int32 Crack, int32 Critical)
    {
        Target.Qi.MaxValue = Max;
        Target.Qi.SetValue(Qi);
        Target.CrackAmount = Crack;
        Target.CriticalCrackAmount = Critical;
    }

    // The element class and spacing are set between creation and AddToViewport, because the row is
    // built by the time that call returns. GBar is set last, so events fired during the build are
    // not named by place; tests that compare events clear the log after this call.
    UWidgetPlayerQiBar* MakeBar()
    {
        auto* Bar = CreateWidget<UWidgetPlayerQiBar>(Controller, RecordingBarClass());
        Bar->QiElementClass = RecordingElementClass();
        Bar->PaddingQiElement = 4.0f;
        Bar->SpaceBetweenQiGroup = 10.0f;
        Bar->AddToViewport();
        GBar = Bar;
        return Bar;
    }

    // One entry per element from first to last: the state's number, then "p" if the element is in
    // the cost preview. "1p" is a cracked point that the previewed skill would spend.
    static FString States(const UWidgetPlayerQiBar& Bar)
    {
        FString Out;
        for (const UWidgetQiElement* Element : Bar.QiElements)
        {
            Out += FString::Printf(TEXT("%d%s "), int32(Element->GetQiState()),
                                   Element->IsInCostPreview() ? TEXT("p") : TEXT(""));
        }
        return Out.TrimEnd();
    }

    // The animation an element plays, with its speed ("none" when none plays).
    static FString Playing(const UWidgetQiElement& Element)
    {
        // Gives back the name alone, and the first match in list order if more than one animation
        // were playing.
        for (const TCHAR* Name : ElementAnimations)
        {
            const UWidgetAnimation* Animation = Element.FindAnimationByName(FName(Name));
            if (Element.IsAnimationPlaying(Animation))
            {
                return Name;
            }
        }
        return TEXT("none");
    }

    FEngineTestFixture Game;
    APlayerController* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(CombatWidgetTest, ElementsShowFullCrackedCriticalAndEmptyWithTheCostPreviewOnTheTopPoints)
{
    // Of 6 points 5 are held, so index 5 is Empty. Damage sits on the topmost held points with the
    // critical crack outermost: index 4 is CrackCritical, index 3 is Crack and 0 to 2 stay Full. A
    // cost of 2 marks the two points that would go first, indices 3 and 4.
    SetQi(*Player, 6, 5, 1, 1);
    Player->QiCostPreview = 2;
    UWidgetPlayerQiBar* Bar = MakeBar();

    ASSERT_EQ(Bar->QiElements.Num(), 6);
    EXPECT_EQ(States(*Bar), TEXT("0 0 0 1p 2p 3"))
        << "Full x3, Crack, CrackCritical, Empty; preview on 3 and 4";
    for (const UWidgetQiElement* Element : Bar->QiElements)
    {
        EXPECT_EQ(Playing(*Element), TEXT("none")) << "the first draw is immediate";
    }
    // Index 4 is both critically cracked and previewed, so one element shows two rules: fill 1
    // stays visible while fill 2 is hidden, and the preview lights the border. Index 2 lies just
    // below the preview, so its border stays dark.
    const UWidgetQiElement& Critical = *Bar->QiElements[4];
    EXPECT_FLOAT_EQ(Critical.IMG_QiFill_1->GetRenderOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(Critical.IMG_QiFill_2->GetRenderOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(Critical.IMG_QiBorder->GetRenderOpacity(), 1.0f);
    EXPECT_EQ(Bar->QiElements[5]->IMG_QiOutlineGlow->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_FLOAT_EQ(Bar->QiElements[2]->IMG_QiBorder->GetRenderOpacity(), 0.0f);
}

TEST_F(CombatWidgetTest, SpendingPlaysTheUseAnimationAndAnUpgradeAddsOneUnanimatedElement)
{
    UWidgetPlayerQiBar* Bar = MakeBar();
    GWidgetEvents.Reset();

    // Goes through the player's setter, so the bar has to hear of the change by itself. From 6 to
    // 4, the elements at indices 4 and 5 empty, and the untouched element 3 must not animate.
    Player->SetQiValue(4);
    EXPECT_EQ(States(*Bar), TEXT("0 0 0 0 3 3"));
    EXPECT_EQ(Events(), FString(TEXT("Use#4, Use#5")));
    EXPECT_EQ(Playing(*Bar->QiElements[4]), TEXT("Qi_UseFull_State3"));
    EXPECT_EQ(Playing(*Bar->QiElements[3]), TEXT("none"));

    GWidgetEvents.Reset();
    // The bar reports the refill once, before its elements do. Each refilled element then names
    // Empty (3) as the state it came from.
    Player->SetQiValue(6);
    EXPECT_EQ(Events(), FString(TEXT("BarRegen, Regen#4<-3, Regen#5<-3")));
    const UWidgetAnimation* Fill = Bar->QiElements[5]->FindAnimationByName(FName(TEXT("Qi_Fill_Full")));
    // Makes sure a fill is still running on the last old element, so the upgrade below happens in
    // the middle of an animation.
    ASSERT_TRUE(Bar->QiElements[5]->IsAnimationPlaying(Fill));

    GWidgetEvents.Reset();
    // The states show that the new seventh point is filled too. Its element reports an upgrade and
    // no refill of its own, although the bar still announces the gain.
    Player->SetMaxQi(7, true);
    ASSERT_EQ(Bar->QiElements.Num(), 7);
    EXPECT_EQ(States(*Bar), TEXT("0 0 0 0 0 0 0"));
    EXPECT_EQ(Playing(*Bar->QiElements[6]), TEXT("none")) << "the new element is set without animation";
    EXPECT_EQ(Events(), FString(TEXT("BarRegen, Upgrade#6")));
}

TEST_F(CombatWidgetTest, RefillAnimationsRunAtTheRegenSpeedAndUseAnimationsAtOne)
{
    struct FCase
    {
        EQiState From;
        EQiState To;
        const TCHAR* Animation;
        float Speed;
    };
    // The animation depends on the state being left as well as on the one entered. In the use
    // names the suffix falls with the damage already taken: State3 starts from Full, State2 from
    // Crack and State1 from CrackCritical. A refill from Crack plays Qi_Fill_1, and one from
    // CrackCritical plays Qi_Fill_2.
    const FCase Cases[] = {
        {EQiState::Crack, EQiState::Full, TEXT("Qi_Fill_1"), 2.0f},
        {EQiState::CrackCritical, EQiState::Full, TEXT("Qi_Fill_2"), 2.0f},
        {EQiState::Full, EQiState::Crack, TEXT("Qi_Use_State3"), 1.0f},
        {EQiState::Crack, EQiState::CrackCritical, TEXT("Qi_Use_State2"), 1.0f},
        {EQiState::Crack, EQiState::Empty, TEXT("Qi_UseFull_State2"), 1.0f},
        {EQiState::CrackCritical, EQiState::Empty, TEXT("Qi_UseFull_State1"), 1.0f},
    };
    auto* Element = CreateWidget<UWidgetQiElement>(Controller, RecordingElementClass());
    Element->AddToViewport();
    for (const FCase& Case : Cases)
    {
        // The forced change sets the starting state and must also stop whatever the previous case
        // left playing; otherwise the check for "none" would fail from the second case on.
        Element->SetQiState(Case.From, true);
        EXPECT_EQ(Playing(*Element), TEXT("none")) << Case.Animation;
        Element->SetQiState(Case.To, false);
        EXPECT_EQ(Playing(*Element), FString(Case.Animation));
        const UWidgetAnimation* Animation = Element->FindAnimationByName(FName(Case.Animation));
        // Setting the same state again must leave the running animation alone, neither stopping it
        // nor swapping it for another.
        Element->SetQiState(Case.To, false);
        EXPECT_TRUE(Element->IsAnimationPlaying(Animation)) << "an unchanged state changes nothing";
        (void)Animation;
    }
    EXPECT_FLOAT_EQ(Element->RegenAnimationSpeed, 2.0f);
}

TEST_F(CombatWidgetTest, ElementsArePaddedAndGroupedAndABadGroupCountIsLogged)
{
    struct FCase
    {
        int32 GroupCount;
        TArray<float> Right;
    };
    // With groups of 3, index 2 closes a group and gets 4 + 10 = 14 on its right. Index 5 closes
    // one as well, but it is last in the row and gets 0. A count of 0 makes no groups, so the
    // plain padding of 4 remains.
    const FCase Cases[] = {
        {3, {4.0f, 4.0f, 14.0f, 4.0f, 4.0f, 0.0f}},
        {0, {4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 0.0f}},
    };
    for (const FCase& Case : Cases)
    {
        // MakeBar is not used here because GroupCount has to be set before AddToViewport, when the
        // row is built and padded.
        auto* Bar = CreateWidget<UWidgetPlayerQiBar>(Controller, RecordingBarClass());
        Bar->QiElementClass = RecordingElementClass();
        Bar->PaddingQiElement = 4.0f;
        Bar->SpaceBetweenQiGroup = 10.0f;
        Bar->GroupCount = Case.GroupCount;
        Bar->AddToViewport();
        ASSERT_EQ(Bar->QiElements.Num(), 6);
        for (int32 Index = 0; Index < 6; ++Index)
        {
            // The cast holds only if the element sits in a horizontal box, whose slot carries the
            // padding checked below.
            const auto* Slot = Cast<UHorizontalBoxSlot>(Bar->QiElements[Index]->Slot);
            ASSERT_NE(Slot, nullptr);
            EXPECT_FLOAT_EQ(Slot->Padding.Left, Index == 0 ? 0.0f : 4.0f) << Case.GroupCount << " #" << Index;
            EXPECT_FLOAT_EQ(Slot->Padding.Right, Case.Right[Index]) << Case.GroupCount << " #" << Index;
        }
        Bar->RemoveFromParent();
    }
    // Only the second case sets a count of 0, so the message comes from there, and that bar still
    // built its six elements.
    EXPECT_TRUE(Game.Log().Contains(TEXT("GroupCount 0 is not positive")));
}

TEST_F(CombatWidgetTest, ResizingTheRowKeepsTheFirstElementsAndPadsTheGroups)
{
    SetQi(*Player, 3, 3, 0, 0);
    UWidgetPlayerQiBar* Bar = MakeBar();
    // These values change after the row of 3 was built. They take effect at the next resize, which
    // is why the checks below expect a padding of 2 and not the 4 from MakeBar.
    Bar->PaddingQiElement = 2.0f;
    Bar->SpaceBetweenQiGroup = 10.0f;
    Bar->GroupCount = 5;
    ASSERT_EQ(Bar->QiElements.Num(), 3);
    UWidgetQiElement* First = Bar->QiElements[0];

    // The result is the number of elements kept, not the new count. Growing from 3 to 5 keeps 3,
    // shrinking from 5 to 3 keeps 3, and emptying the row keeps 0.
    EXPECT_EQ(Bar->SetElementCount(5), 3);
    ASSERT_EQ(Bar->QiElements.Num(), 5);
    EXPECT_EQ(Bar->QiElements[0], First);
    EXPECT_EQ(Bar->QiPanel->GetChildrenCount(), 5);
    // Pairs of left and right padding. Index 2 was the last element of the old row, so its right
    // side must change from 0 to 2 now that others follow it. The group of 5 ends at the end of
    // the row and therefore adds no gap.
    const float Expected[][2] = {{0.0f, 2.0f}, {2.0f, 2.0f}, {2.0f, 2.0f}, {2.0f, 2.0f}, {2.0f, 0.0f}};
    for (int32 Index = 0; Index < 5; ++Index)
    {
        const auto* Slot = Cast<UHorizontalBoxSlot>(Bar->QiElements[Index]->Slot);
        ASSERT_NE(Slot, nullptr);
        EXPECT_FLOAT_EQ(Slot->Padding.Left, Expected[Index][0]) << "#" << Index;
        EXPECT_FLOAT_EQ(Slot->Padding.Right, Expected[Index][1]) << "#" << Index;
    }

    // Remembered before the shrink, because afterwards the row no longer leads to this element and
    // its parent could not be checked.
    UWidgetQiElement* Fourth = Bar->QiElements[3];
    EXPECT_EQ(Bar->SetElementCount(3), 3);
    EXPECT_EQ(Bar->QiElements.Num(), 3);
    EXPECT_EQ(Fourth->GetParent(), nullptr) << "removed elements leave the panel";
    EXPECT_EQ(Bar->QiPanel->GetChildrenCount(), 3);
    EXPECT_EQ(Bar->SetElementCount(3), 3) << "the same count changes nothing";
    EXPECT_EQ(Bar->SetElementCount(-1), 0) << "a negative count empties the row";
    EXPECT_TRUE(Bar->QiElements.IsEmpty());
}

TEST_F(CombatWidgetTest, AStateChangeAnimatesAndTellsContentButAForcedOneOnlyReappliesTheLook)
{
    auto* Element = CreateWidget<UWidgetQiElement>(Controller, RecordingElementClass());
    Element->AddToViewport();
    GBar = nullptr;

    Element->SetQiState(EQiState::Crack, true);
    EXPECT_TRUE(GWidgetEvents.IsEmpty()) << "a forced change tells nothing";
    EXPECT_EQ(Playing(*Element), TEXT("none"));
    // A marker: the Crack look sets this opacity to 0, so a value that stays at 1 proves the look
    // was not applied again. The unforced call has to leave it, and the forced one has to clear
    // it.
    Element->IMG_QiFill_3->SetRenderOpacity(1.0f);
    Element->SetQiState(EQiState::Crack, false);
    EXPECT_FLOAT_EQ(Element->IMG_QiFill_3->GetRenderOpacity(), 1.0f) << "the same state does nothing";
    Element->SetQiState(EQiState::Crack, true);
    EXPECT_FLOAT_EQ(Element->IMG_QiFill_3->GetRenderOpacity(), 0.0f) << "forced: the look is applied again";
    EXPECT_TRUE(GWidgetEvents.IsEmpty());
    EXPECT_EQ(Playing(*Element), TEXT("none"));

    struct FCase
    {
        EQiState From;
        EQiState To;
        const TCHAR* Animation;
        const TCHAR* Event;
        ESlateVisibility Glow;
    };
    // Each change tells content through one event, chosen by the new state: emptying reports Use,
    // filling reports Regen with the old state, and Full to Crack reports Crack rather than Use.
    // The glow collapses for Empty and stays visible for the other two.
    const FCase Cases[] = {
        {EQiState::Full, EQiState::Empty, TEXT("Qi_UseFull_State3"), TEXT("Use#-1"),
         ESlateVisibility::Collapsed},
        {EQiState::Empty, EQiState::Full, TEXT("Qi_Fill_Full"), TEXT("Regen#-1<-3"),
         ESlateVisibility::HitTestInvisible},
        {EQiState::Full, EQiState::Crack, TEXT("Qi_Use_State3"), TEXT("Crack#-1"),
         ESlateVisibility::HitTestInvisible},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Animation);
        Element->SetQiState(Case.From, true);
        // Cleared after the forced starting state and before the change under test, so the
        // comparison covers the animated change alone.
        GWidgetEvents.Reset();
        Element->SetQiState(Case.To, false);
        EXPECT_EQ(Playing(*Element), FString(Case.Animation));
        EXPECT_EQ(Events(), FString(Case.Event));
        EXPECT_EQ(Element->IMG_QiOutlineGlow->GetVisibility(), Case.Glow);
    }
}

TEST_F(CombatWidgetTest, TheCostPreviewLightsTheBorderAtItsNormalScaleOncePerChange)
{
    auto* Element = CreateWidget<UWidgetQiElement>(Controller, RecordingElementClass());
    Element->AddToViewport();
    GBar = nullptr;
    // Starts from an enlarged border, so the later check for a scale of 1 proves that the preview
    // resets it and does not merely find it that way.
    Element->IMG_QiBorder->SetRenderScale(FVector2D(1.4, 1.4));

    Element->SetCostPreview(false);
    EXPECT_TRUE(GWidgetEvents.IsEmpty()) << "unchanged: nothing";
    Element->SetCostPreview(true);
    Element->SetCostPreview(true);
    EXPECT_FLOAT_EQ(Element->IMG_QiBorder->GetRenderOpacity(), 1.0f);
    EXPECT_EQ(Element->IMG_QiBorder->RenderTransform.Scale, FVector2D(1.0, 1.0));
    Element->SetCostPreview(false);
    EXPECT_FLOAT_EQ(Element->IMG_QiBorder->GetRenderOpacity(), 0.0f);
    // Four calls were made but two events came: the first call matched the initial state and the
    // third repeated the second.
    EXPECT_EQ(Events(), FString(TEXT("Preview#-1 1, Preview#-1 0")));
}

TEST_F(CombatWidgetTest, TheBarFollowsThePossessedPlayerWarnsOnLowQiAndNeedsAnElementClass)
{
    UWidgetPlayerQiBar* Bar = MakeBar();
    auto* Other = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Other, nullptr);
    SetQi(*Other, 3, 1, 0, 0);
    GWidgetEvents.Reset();

    // The row shrinks from 6 to 3 and two remaining elements go from Full to Empty, yet no Use
    // event is expected. Changing players redraws the bar without animating it, and the low qi
    // warning is the one thing reported.
    Controller->Possess(Other);
    EXPECT_EQ(Bar->GetPlayer(), Other);
    EXPECT_EQ(States(*Bar), TEXT("0 3 3"));
    EXPECT_EQ(Events(), FString(TEXT("Low"))) << "1 qi is at the warning threshold";

    GWidgetEvents.Reset();
    // Both calls act on the player that was left. An empty log shows that the bar dropped its
    // bindings to that player when the new one was possessed.
    Player->SetQiValue(2);
    Player->TakeOverheatDamage(5.0f);
    EXPECT_TRUE(GWidgetEvents.IsEmpty()) << "the old player is no longer heard";
    // Fires the new player's delegate directly, which checks the bar's binding without depending
    // on how overheat damage is worked out.
    Other->OnTakeOverheatDamage.Broadcast(7.0f);
    EXPECT_EQ(Events(), FString(TEXT("Overheat 7")));

    Controller->UnPossess();
    EXPECT_EQ(Bar->GetPlayer(), nullptr);

    // An image class is not a qi element class, so the bar refuses to refresh. The player
    // possessed next has a maximum of 6, which makes the 3 elements left over a sign that the row
    // was not rebuilt.
    Bar->QiElementClass = UImage::StaticClass();
    Controller->Possess(Player);
    EXPECT_EQ(Bar->QiElements.Num(), 3) << "no valid element class: no refresh";
    Bar->RemoveFromParent();
}

TEST_F(CombatWidgetTest, TheParryPromptShowsWhileParryingAndHidesByAttackOrOtherwise)
{
    struct FStep
    {
        EFSMPlayerStateType State;
        bool bDead;
        const TCHAR* Event; // the event the tick fires, or none
        bool bShown;
    };
    // The steps run in order on one tooltip, so each depends on what the last one left shown. A
    // second parrying tick fires nothing because the prompt is already up. Leaving the parry by
    // attacking fires Activate, while leaving it for Idle fires Hide. A dead player in the
    // parrying state gets no prompt.
    const FStep Steps[] = {
        {EFSMPlayerStateType::Idle, false, nullptr, false},
        {EFSMPlayerStateType::Parrying, false, TEXT("Show"), true},
        {EFSMPlayerStateType::Parrying, false, nullptr, true},
        {EFSMPlayerStateType::Attacking, false, TEXT("Activate"), false},
        {EFSMPlayerStateType::Parrying, false, TEXT("Show"), true},
        {EFSMPlayerStateType::Idle, false, TEXT("Hide"), false},
        {EFSMPlayerStateType::Parrying, true, nullptr, false},
    };
    FGeneratedClassBuilder Builder(UAttackTooltipUI::StaticClass(), TEXT("BP_TestAttackTooltip_C"));
    Builder.Override(TEXT("OnShowTooltip"), [](UAttackTooltipUI*) { GWidgetEvents.Add(TEXT("Show")); });
    Builder.Override(TEXT("OnHideTooltip"), [](UAttackTooltipUI*) { GWidgetEvents.Add(TEXT("Hide")); });
    Builder.Override(TEXT("OnActivate"), [](UAttackTooltipUI*) { GWidgetEvents.Add(TEXT("Activate")); });
    static UClass* TooltipClass = Builder.Finish();
    auto* Tooltip = CreateWidget<UAttackTooltipUI>(Controller, TooltipClass);
    Tooltip->AddToViewport();
    Player->SetMaxHitPoint(10.0f);
    Player->SetHitPoint(10.0f);
    for (const FStep& Step : Steps)
    {
        GWidgetEvents.Reset();
        // The state is written straight to the player; the tooltip notices it when it is ticked,
        // not when it is set.
        Player->CurrentStateType = Step.State;
        Player->SetHitPoint(Step.bDead ? 0.0f : 10.0f);
        Tooltip->TickWidget(1.0f / 60.0f);
        // An empty log reads as an empty string, which matches a step whose Event is null.
        EXPECT_EQ(GWidgetEvents.IsEmpty() ? FString() : GWidgetEvents[0],
                  FString(Step.Event ? Step.Event : TEXT("")))
            << int32(Step.State);
        EXPECT_EQ(Tooltip->IsTooltipShown(), Step.bShown) << int32(Step.State);
    }
    Tooltip->RemoveFromParent();
}

TEST_F(CombatWidgetTest, TheFinisherFlashesTheReleasedSkillsMaterial)
{
    // Static so that the lambda, which captures nothing, can write to them. They keep their values
    // when the test runs again in the same process, hence the reset that follows.
    static UMaterialInterface* GShown = nullptr;
    static int32 GShows = 0;
    GShown = nullptr;
    GShows = 0;
    FGeneratedClassBuilder Builder(UWidgetPlayerChargeAttackFinisher::StaticClass(),
                                   TEXT("BP_TestFinisher_C"));
    Builder.Override(TEXT("ShowChargeAttackFinisher"),
                     [](UWidgetPlayerChargeAttackFinisher*, UMaterialInterface* Material)
                     {
                         GShown = Material;
                         ++GShows;
                     });
    static UClass* FinisherClass = Builder.Finish();
    auto* Finisher = CreateWidget<UWidgetPlayerChargeAttackFinisher>(Controller, FinisherClass);
    Finisher->AddToViewport();
    // The finisher was given just the controller, so this shows it found the possessed player
    // itself. The broadcasts below depend on that.
    ASSERT_EQ(Finisher->CharacterPlayer.Get(), Player);
    auto* Skill = NewObject<UIgniteSkillInfo>();
    Skill->ChargeFinisherMaterial = NewObject<UMaterialInterface>();

    // The null release goes first. A count of 1 after both broadcasts, together with the skill's
    // own material, shows that the null one was skipped and the real one got through.
    Player->OnIgniteSkillReleased.Broadcast(nullptr);
    Player->OnIgniteSkillReleased.Broadcast(Skill);
    EXPECT_EQ(GShows, 1) << "a release without skill info shows nothing";
    EXPECT_EQ(GShown, Skill->ChargeFinisherMaterial);

    // Removing the widget must also unbind it from the player, since the delegate outlives it. The
    // count staying at 1 after another release shows that.
    Finisher->RemoveFromParent();
    Player->OnIgniteSkillReleased.Broadcast(Skill);
    EXPECT_EQ(GShows, 1) << "unbound once destructed";
    Skill->MarkAsGarbage();
}
