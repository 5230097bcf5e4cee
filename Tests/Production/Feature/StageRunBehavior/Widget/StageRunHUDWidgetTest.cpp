/*
 * Drives the stage run's status, pending-pick and charm bar widgets through a live test world and
 * checks what they show. The fixture registers small layouts for the native widget classes, then
 * creates widgets from those classes or from generated subclasses whose overridden events append
 * to GWidgetEvents. Run writes counters straight into the live run state and broadcasts
 * OnRunStateChanged, which makes widgets on screen rebuild their view. The layout lambdas read the
 * file's globals when a widget is created, so these must be set before CreateWidget. World,
 * layouts and event list are set up and taken down around each test.
 */
#include "../StageRunTestWorld.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/StageRunBehavior/Widget/CharmBarWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunPendingPickWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunStatusWidget.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the override lambdas, which capture nothing and so can only write to a global. Entries
// stand in call order, and tests reset the list before a step whose events they compare.
TArray<FString> GWidgetEvents;

// Content's subclasses: they record their events.
UClass* RecordingStatusClass()
{
    // Built on the first call and reused by later tests, so the class name is registered once.
    // Rooting keeps garbage collection from destroying the class while this static pointer still
    // refers to it.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UStageRunStatusWidget::StaticClass(), TEXT("WBP_TestRunStatus_C"));
        // The recorded number is the level as shown, one above RunLevel: reaching RunLevel 2
        // records "level up 3".
        Builder.Override(TEXT("OnLevelUp"), [](UStageRunStatusWidget*, int32 Level)
                         { GWidgetEvents.Add(FString::Printf(TEXT("level up %d"), Level)); });
        Builder.Override(TEXT("OnViewChanged"), [](UStageRunStatusWidget*, const StageRunHUDView& View)
                         { GWidgetEvents.Add(FString::Printf(TEXT("view %d"), View.DisplayLevel)); });
        UClass* Made = Builder.Finish();
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

UClass* RecordingCharmBarClass()
{
    static UClass* Class = []
    {
        // Overrides four events so that their relative order can be compared as one joined string,
        // which separate counters could not show.
        FGeneratedClassBuilder Builder(UCharmBarWidget::StaticClass(), TEXT("WBP_TestCharmBar_C"));
        Builder.Override(TEXT("OnBarFilled"), [](UCharmBarWidget*, int32 Picks)
                         { GWidgetEvents.Add(FString::Printf(TEXT("filled %d"), Picks)); });
        Builder.Override(TEXT("OnCharmPicked"), [](UCharmBarWidget*, int32 Picks)
                         { GWidgetEvents.Add(FString::Printf(TEXT("picked %d"), Picks)); });
        Builder.Override(TEXT("OnPendingCharmPicksCleared"), [](UCharmBarWidget*)
                         { GWidgetEvents.Add(TEXT("cleared")); });
        Builder.Override(TEXT("OnInputTypeUpdated"), [](UCharmBarWidget*, EPlayerInputType Type)
                         { GWidgetEvents.Add(TEXT("input ") + UEnum::GetValueAsString(Type)); });
        UClass* Made = Builder.Finish();
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

template <class T> T* Add(UWidgetTree& Tree, UOverlay* Root, const TCHAR* Name)
{
    // The name must equal that of the widget property a test reads through, because the layout is
    // tied to the widget's fields by name.
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    Root->AddChild(Widget);
    return Widget;
}

// Layouts as content makes them; the charm bar's full bar only when bWithFullBar.
bool GWithFullBar = true;
// Read by the charm bar's layout lambda when a bar is created, not when the layout is registered;
// SetUp therefore replaces it for each test.
UMaterial* GFillMaterial = nullptr;

void RegisterLayouts()
{
    // Registered for the native class, yet it also serves the generated WBP_TestRunStatus_C, whose
    // texts the status test reads.
    UUserWidget::RegisterLayout(UStageRunStatusWidget::StaticClass(),
                                [](UUserWidget&, UWidgetTree& Tree)
                                {
                                    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
                                    Tree.RootWidget = Root;
                                    Add<UTextBlock>(Tree, Root, TEXT("LevelText"));
                                    Add<UProgressBar>(Tree, Root, TEXT("XPBar"));
                                    Add<UTextBlock>(Tree, Root, TEXT("XPText"));
                                    Add<UTextBlock>(Tree, Root, TEXT("WalletText"));
                                    // No BankedText: an absent widget is skipped.
                                });
    UUserWidget::RegisterLayout(UStageRunPendingPickWidget::StaticClass(),
                                [](UUserWidget&, UWidgetTree& Tree)
                                {
                                    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
                                    Tree.RootWidget = Root;
                                    Add<UTextBlock>(Tree, Root, TEXT("CountText"));
                                    Add<UTextBlock>(Tree, Root, TEXT("HintText"));
                                });
    UUserWidget::RegisterLayout(UCharmBarWidget::StaticClass(),
                                [](UUserWidget&, UWidgetTree& Tree)
                                {
                                    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
                                    Tree.RootWidget = Root;
                                    // Hidden is a marker: a bar that manages its background sets
                                    // HitTestInvisible or Collapsed, so a background still Hidden
                                    // was never touched.
                                    Add<UImage>(Tree, Root, TEXT("BackgroundImage"))->SetVisibility(ESlateVisibility::Hidden);
                                    Add<UImage>(Tree, Root, TEXT("FillImage"))->SetBrushFromMaterial(GFillMaterial);
                                    Add<UImage>(Tree, Root, TEXT("PendingGlow"));
                                    // Leaves the widget out altogether when false, so the bar's
                                    // PendingFullBar has nothing to bind to.
                                    if (GWithFullBar)
                                    {
                                        Add<UImage>(Tree, Root, TEXT("PendingFullBar"));
                                    }
                                    Add<UOverlay>(Tree, Root, TEXT("PendingCountBadge"));
                                    Add<UTextBlock>(Tree, Root, TEXT("PendingCountText"));
                                    Add<UImage>(Tree, Root, TEXT("InputIconImage"));
                                });
}

// Gives each test a started world with known thresholds and an idle run. Tests begin a run through
// Run, so what widgets show before one can be checked first.
class StageRunHUDWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GWidgetEvents.Reset();
        GWithFullBar = true;
        // Rooted because only a raw global points at it, which garbage collection does not see.
        GFillMaterial = NewObject<UMaterial>();
        GFillMaterial->AddToRoot();
        RegisterLayouts();
        // Two thresholds make RunLevel 2 the maximum: level 0 spans 0 to 100 XP, level 1 spans 100
        // to 250, and past that there is no next threshold.
        World.Config->LevelXPThresholds = {100, 250};
        World.Config->BonusXPPerUnusedCharmPoint = 20;
        // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs.
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
    }

    void TearDown() override
    {
        // The world stops first, while the layouts and the material its widgets use still exist.
        World.Stop();
        for (UClass* Class : {UStageRunStatusWidget::StaticClass(), UStageRunPendingPickWidget::StaticClass(),
                              UCharmBarWidget::StaticClass()})
        {
            UUserWidget::UnregisterLayout(Class);
        }
        // The root flag has to go before the object is marked as garbage, as Unreal does not
        // accept a rooted object there.
        GFillMaterial->RemoveFromRoot();
        GFillMaterial->MarkAsGarbage();
        GWidgetEvents.Reset();
    }

    // A run of stage Main played in the hub, with these counters.
    void Run(int32 Level, int32 Earned, int32 Picks, int32 Wallet = 40)
    {
        // Starts a run on the first call only, so a loop over cases changes the counters of one
        // and the same run. Clearing the pending travel keeps the test in the hub.
        if (!StageRun->IsRunActive())
        {
            ASSERT_TRUE(StageRun->StartRun(StageRunTestTags::Main()));
            StageRun->ClearPendingTravel();
        }
        // Writing the state directly bypasses the level-up and pick logic, so combinations such as
        // a negative total can be set. Nothing notices the writes until the broadcast, which
        // therefore comes last.
        StageRunState& State = World.LiveState();
        State.RunLevel = Level;
        State.RunXPEarned = Earned;
        State.PendingCharmPicks = Picks;
        State.RunXPWallet = Wallet;
        StageRun->OnRunStateChanged.Broadcast();
    }

    template <class T> T* Show(UClass* Class)
    {
        // Adding the widget to the viewport constructs it, and from then on it follows the run; a
        // widget that is only created does not yet show anything.
        T* Widget = CreateWidget<T>(World.Game, Class);
        EXPECT_NE(Widget, nullptr);
        Widget->AddToViewport();
        return Widget;
    }

    // Declared before StageRun, which merely points at the subsystem inside this world and is
    // valid only after Start succeeded.
    FStageRunTestWorld World;
    UStageRunSubsystem* StageRun = nullptr;
};
} // namespace

// Calls BuildView directly, without a widget, so that the arithmetic is checked apart from text
// and visibility.
TEST_F(StageRunHUDWidgets, TheViewFollowsTheLevelsThresholdsAndTreatsNegativeCountersAsZero)
{
    // A null subsystem yields the default view: no run, level 1 on display, and charms assumed to
    // be left.
    const StageRunHUDView Defaults = UStageRunHUDWidget::BuildView(nullptr);
    EXPECT_FALSE(Defaults.bRunActive);
    EXPECT_EQ(Defaults.DisplayLevel, 1);
    EXPECT_TRUE(Defaults.bCharmOptionsLeft);

    struct FCase
    {
        const char* Name;
        int32 Level;
        int32 Earned;
        int32 Picks;
        int32 Into;
        int32 For;
        float Progress;
        bool bMax;
        int32 ShownPicks;
        int32 Bonus;
    };
    // First row: 180 earned at level 1 is 180 - 100 = 80 into a span of 250 - 100 = 150, and 3
    // picks at 20 XP give a bonus of 60. At the maximum level 300 - 250 = 50 still counts, but the
    // span is 0, so progress is fixed at 1 rather than divided.
    const FCase Cases[] = {
        {"180 earned at level 1", 1, 180, 3, 80, 150, 80.0f / 150.0f, false, 3, 60},
        {"the maximum level", 2, 300, 0, 50, 0, 1.0f, true, 0, 0},
        {"below the first threshold", 0, 40, 1, 40, 100, 0.4f, false, 1, 20},
        {"a negative earned total and pick count", 0, -10, -2, 0, 100, 0.0f, false, 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        Run(Case.Level, Case.Earned, Case.Picks);
        const StageRunHUDView View = UStageRunHUDWidget::BuildView(StageRun);
        EXPECT_TRUE(View.bRunActive) << Case.Name;
        // The display counts from 1 while RunLevel counts from 0.
        EXPECT_EQ(View.DisplayLevel, Case.Level + 1) << Case.Name;
        EXPECT_EQ(View.XPIntoLevel, Case.Into) << Case.Name;
        EXPECT_EQ(View.XPForLevel, Case.For) << Case.Name;
        EXPECT_NEAR(View.XPProgress, Case.Progress, 1e-4f) << Case.Name;
        EXPECT_EQ(View.bMaxLevel, Case.bMax) << Case.Name;
        EXPECT_EQ(View.PendingCharmPicks, Case.ShownPicks) << Case.Name;
        EXPECT_EQ(View.UnusedPointBonusXP, Case.Bonus) << Case.Name;
        EXPECT_EQ(View.RunXPWallet, 40) << Case.Name;
        EXPECT_EQ(View.BonusXPPerUnusedPoint, 20) << Case.Name;
    }
}

// Follows one status widget from before a run, through a level-up, to its removal from the screen.
TEST_F(StageRunHUDWidgets, TheStatusShowsLevelAndExperienceDuringARunOnly)
{
    UStageRunStatusWidget* Status = Show<UStageRunStatusWidget>(RecordingStatusClass());
    EXPECT_EQ(Status->GetVisibility(), ESlateVisibility::Collapsed) << "outside a run";
    EXPECT_TRUE(GWidgetEvents.IsEmpty()) << "a collapsed refresh tells content nothing";

    Run(1, 180, 0);
    EXPECT_EQ(Status->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Status->LevelText->GetText().ToString(), TEXT("Lv 2"));
    EXPECT_EQ(Status->XPText->GetText().ToString(), TEXT("80 / 150"));
    EXPECT_NEAR(Status->XPBar->GetPercent(), 0.533f, 1e-3f);
    EXPECT_EQ(Status->WalletText->GetText().ToString(), TEXT("Run XP 40"));
    EXPECT_EQ(GWidgetEvents.Last(), TEXT("view 2"));

    // A level-up refreshes, then tells the shown level.
    GWidgetEvents.Reset();
    // 180 + 100 = 280 passes the last threshold of 250, so the run reaches level 2, shown as 3,
    // and the XP text changes from numbers to MAX.
    StageRun->AddRunXP(100);
    EXPECT_EQ(Status->XPText->GetText().ToString(), TEXT("MAX"));
    // Namespace and key are checked besides the string, so a plain unlocalised "MAX" would fail.
    EXPECT_EQ(FTextInspector::GetNamespace(Status->XPText->GetText()).Get(FString()), TEXT("StageRunStatus"));
    EXPECT_EQ(FTextInspector::GetKey(Status->XPText->GetText()).Get(FString()), TEXT("MaxLevel"));
    EXPECT_FLOAT_EQ(Status->XPBar->GetPercent(), 1.0f);
    EXPECT_TRUE(GWidgetEvents.Contains(TEXT("level up 3"))) << *FString::Join(GWidgetEvents, TEXT(" | "));

    // Taken off screen it no longer follows the run.
    Status->RemoveFromParent();
    GWidgetEvents.Reset();
    StageRun->ResetRunState();
    // Outside a run a listening widget collapses, as the start of this test shows. Keeping its old
    // visibility after the reset proves that it stopped listening.
    EXPECT_EQ(Status->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_TRUE(GWidgetEvents.IsEmpty());
}

// Checks the three wordings of the hint, chosen by the bonus per point and by whether the charm
// pool still offers anything.
TEST_F(StageRunHUDWidgets, ThePendingPickHintTellsWhatAnUnusedPickIsWorth)
{
    UStageRunPendingPickWidget* Pending = Show<UStageRunPendingPickWidget>(UStageRunPendingPickWidget::StaticClass());
    Run(1, 120, 0);
    EXPECT_EQ(Pending->GetVisibility(), ESlateVisibility::Collapsed) << "no pick owed";

    struct FCase
    {
        const char* Name;
        int32 Bonus;
        TArray<FGameplayTag> Pool;
        const TCHAR* Hint;
    };
    // The last case multiplies: 3 points at 20 XP each make +60 XP. The first names the value per
    // pick instead, and a bonus of 0 drops that part of the text.
    const FCase Cases[] = {
        {"with a bonus", 20, {StageRunTestTags::PickA()}, TEXT("Charm pick ready  |  unused: +20 XP each on clear")},
        {"without a bonus", 0, {StageRunTestTags::PickA()}, TEXT("Charm pick ready")},
        {"no charms left", 20, {}, TEXT("No charms left: 3 point(s) = +60 XP on clear")},
    };
    for (const FCase& Case : Cases)
    {
        World.Config->BonusXPPerUnusedCharmPoint = Case.Bonus;
        World.Config->CharmPool = Case.Pool;
        // Config changes send no notification of their own, so Run is repeated with the same
        // counters purely for its broadcast.
        Run(1, 120, 3);
        EXPECT_EQ(Pending->GetVisibility(), ESlateVisibility::HitTestInvisible) << Case.Name;
        EXPECT_EQ(Pending->CountText->GetText().ToString(), TEXT("x3")) << Case.Name;
        EXPECT_EQ(Pending->HintText->GetText().ToString(), Case.Hint) << Case.Name;
    }
}

// Takes one bar through creation, construction, an empty state, an owed pick and removal. The bar
// is created by hand rather than with Show because some checks must happen before it enters the
// viewport.
TEST_F(StageRunHUDWidgets, TheCharmBarFillsItsMaterialAndShowsBadgesWhileAPickIsOwed)
{
    UCharmBarWidget* Bar = CreateWidget<UCharmBarWidget>(World.Game, RecordingCharmBarClass());
    ASSERT_NE(Bar, nullptr);
    ASSERT_NE(Bar->FillMaterial, nullptr) << "the fill material is made at initialisation";
    EXPECT_FLOAT_EQ(Bar->FillMaterial->K2_GetScalarParameterValue(TEXT("Percent")), 0.0f);
    // Values above 1 are clamped, and both the stored percentage and the material parameter must
    // show the clamped value.
    Bar->SetFillPercent(1.5f);
    EXPECT_FLOAT_EQ(Bar->GetFillPercent(), 1.0f);
    EXPECT_FLOAT_EQ(Bar->FillMaterial->K2_GetScalarParameterValue(TEXT("Percent")), 1.0f);

    FSlateBrush PadIcon;
    PadIcon.ImageSize = FVector2D(64.0, 64.0);
    Bar->InputIconBrushes.Add(EPlayerInputType::Gamepad, PadIcon);
    Bar->AddToViewport();
    EXPECT_EQ(GWidgetEvents, TArray<FString>{TEXT("input EPlayerInputType::Keyboard")})
        << "the current input type is applied at construction";

    // 50 of the 100 XP that level 0 needs is half a bar. No pick is owed, so the badge, glow and
    // icon collapse and the plain background shows.
    Run(0, 50, 0);
    EXPECT_FLOAT_EQ(Bar->FillMaterial->K2_GetScalarParameterValue(TEXT("Percent")), 0.5f);
    EXPECT_TRUE(Bar->PendingCountText->GetText().IsEmpty());
    EXPECT_EQ(Bar->PendingCountText->GetVisibility(), ESlateVisibility::Collapsed) << "collapsed, not blank";
    EXPECT_EQ(Bar->PendingGlow->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Bar->PendingCountBadge->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Bar->InputIconImage->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Bar->BackgroundImage->GetVisibility(), ESlateVisibility::HitTestInvisible);

    GWidgetEvents.Reset();
    // The brush added for Gamepad before construction is looked up now; its 64 by 64 size
    // identifies it on the icon image.
    World.Game->OnInputTypeUpdated.Broadcast(EPlayerInputType::Gamepad);
    EXPECT_EQ(Bar->InputIconImage->Brush.ImageSize, FVector2D(64.0, 64.0));
    // 50 + 60 = 110 crosses the first threshold of 100, which grants one pick and so triggers
    // "filled 1".
    StageRun->AddRunXP(60);
    EXPECT_EQ(Bar->PendingCountText->GetText().ToString(), TEXT("1"));
    EXPECT_EQ(Bar->PendingCountText->GetVisibility(), ESlateVisibility::HitTestInvisible);
    // A braced list needs a single element type, hence the cast of the image pointer to UWidget.
    for (UWidget* Shown : {Bar->PendingGlow, Bar->PendingFullBar, Bar->PendingCountBadge,
                           static_cast<UWidget*>(Bar->InputIconImage)})
    {
        EXPECT_EQ(Shown->GetVisibility(), ESlateVisibility::HitTestInvisible) << *Shown->GetName();
    }
    EXPECT_EQ(Bar->BackgroundImage->GetVisibility(), ESlateVisibility::Collapsed);
    // Broadcast by hand with 0 picks remaining: the bar reports the pick first and then, because
    // nothing is left, that the pending picks are cleared.
    StageRun->OnRunCharmPicked.Broadcast(StageRunTestTags::PickA(), 0);
    EXPECT_EQ(FString::Join(GWidgetEvents, TEXT(" | ")),
              TEXT("input EPlayerInputType::Gamepad | filled 1 | picked 0 | cleared"));

    Bar->RemoveFromParent();
    GWidgetEvents.Reset();
    World.Game->OnInputTypeUpdated.Broadcast(EPlayerInputType::Keyboard);
    StageRun->OnRunCharmPicked.Broadcast(StageRunTestTags::PickA(), 0);
    EXPECT_TRUE(GWidgetEvents.IsEmpty()) << "every binding is removed at destruction";
}

// The background gives way to the full bar while a pick is owed. Without a full bar there is
// nothing to swap with, so the visibility set by the layout must survive both with and without
// picks.
TEST_F(StageRunHUDWidgets, ACharmBarWithoutTheFullBarLeavesItsBackgroundAlone)
{
    // Must precede CreateWidget, since the layout reads the flag while it builds the tree.
    GWithFullBar = false;
    UCharmBarWidget* Bar = CreateWidget<UCharmBarWidget>(World.Game, UCharmBarWidget::StaticClass());
    ASSERT_NE(Bar, nullptr);
    Bar->AddToViewport();
    for (int32 Picks : {0, 2})
    {
        Run(0, 10, Picks);
        EXPECT_EQ(Bar->BackgroundImage->GetVisibility(), ESlateVisibility::Hidden) << Picks;
    }
    EXPECT_EQ(Bar->PendingCountText->GetText().ToString(), TEXT("2"));
}
