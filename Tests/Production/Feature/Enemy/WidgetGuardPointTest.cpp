// The enemy's guard-point bars: what the bar shows for a guard change, its animation, when the bar
// above an enemy shows and hides, the highlight of the targeted enemy, the bindings that follow the
// guard-bar option, the guard-break material, the boss bar and the component's turning.
#include "Feature/Enemy/WidgetGuardPoint.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/CanvasPanel.h"
#include "Components/Image.h"
#include "Components/ProgressBar.h"
#include "Data/CurveFloat.h"
#include "Data/CurveLinearColor.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/WidgetBossGuardPoint.h"
#include "Feature/Enemy/WidgetGuardPointComponent.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "GameFramework/PlayerController.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/EventLog.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
// The log that the scripted events of all bars write to. It is shared by the whole process, so
// SetUp, TearDown and MakeBar empty it, and a test resets it again before the step whose events it
// compares.
FEventLog GBarEvents;

// The content class of the bars: each Blueprint event writes to the log.
template <class TBar> UClass* ScriptedBarClass(const TCHAR* Name)
{
    // Builds a class derived from TBar at run time, with overrides that stand where a Blueprint
    // would implement the events. Name becomes the name of the new class, so each bar type needs
    // its own.
    FGeneratedClassBuilder Builder(TBar::StaticClass(), Name);
    for (const TCHAR* Event :
         {TEXT("OnAnimationGetBlock"), TEXT("OnAnimationGetHit"), TEXT("OnAnimationRecovery"),
          TEXT("OnGuardBlockEvent"), TEXT("OnGuardBreakEvent"), TEXT("OnGuardRecoveryEvent"),
          TEXT("OnResetWidget")})
    {
        // The lambda outlives this loop, so it captures its own copy of the name by value.
        const FString Logged(Event);
        Builder.Override(Event, [Logged](UWidgetGuardPointBase*) { GBarEvents.Add(Logged); });
    }
    Builder.Override(TEXT("OnGuardChangeEvent"), [](UWidgetGuardPointBase*, float Changed)
                     { GBarEvents.Add(FString::Printf(TEXT("OnGuardChangeEvent %.2f"), Changed)); });
    // The highlight handler takes a UWidgetGuardPoint, so it is added for that class alone. Its
    // entry carries the bar's name because the highlight test ticks two bars that write to the
    // same log.
    if constexpr (std::is_same_v<TBar, UWidgetGuardPoint>)
    {
        Builder.Override(
            TEXT("OnHighlightChange"),
            [](UWidgetGuardPoint* Bar, bool bHighLight) {
                GBarEvents.Add(FString::Printf(TEXT("%s Highlight %d"), *Bar->GetName(), int32(bHighLight)));
            });
    }
    return Builder.Finish();
}
UClass* ScriptedGuardPointClass()
{
    // Built on the first call and kept for the later ones, so the class is registered under its
    // name just once.
    static UClass* Class = ScriptedBarClass<UWidgetGuardPoint>(TEXT("WBP_GuardPointTest_C"));
    return Class;
}
UClass* ScriptedBossGuardPointClass()
{
    static UClass* Class = ScriptedBarClass<UWidgetBossGuardPoint>(TEXT("WBP_BossGuardPointTest_C"));
    return Class;
}

// Between 0 and 1 the value equals the time, so an expected value can be read straight off the
// elapsed seconds.
UCurveFloat* LinearCurve(UObject* Outer)
{
    UCurveFloat* Curve = NewObject<UCurveFloat>(Outer);
    Curve->FloatCurve.AddKey(0.0f, 0.0f);
    Curve->FloatCurve.AddKey(1.0f, 1.0f);
    return Curve;
}
// Red follows the curve time; the other channels read 0.
UCurveLinearColor* RedRampCurve(UObject* Outer)
{
    UCurveLinearColor* Curve = NewObject<UCurveLinearColor>(Outer);
    Curve->FloatCurves[0].AddKey(0.0f, 0.0f);
    Curve->FloatCurves[0].AddKey(1.0f, 1.0f);
    return Curve;
}

class WidgetGuardPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GBarEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        ASSERT_NE(Instance, nullptr);
        // Both options are on before any bar is made, because a bar initialised with the guard-bar
        // option off binds nothing and would miss the events.
        Instance->SetShownHUDWidget(true);
        Instance->SetShownGuardPointWidget(true);
        Enemy = SpawnEnemy();
        ASSERT_NE(Enemy, nullptr);
    }
    void TearDown() override { GBarEvents.Reset(); }

    ACharacterAIBase* SpawnEnemy() const
    {
        ACharacterAIBase* Spawned = Game.World()->SpawnActor<ACharacterAIBase>();
        if (Spawned)
        {
            // A full guard of 100 lets a guard value be read as a percentage: 50 is a fraction of
            // 0.5.
            Spawned->GuardPoint.MaxValue = 100.0f;
            Spawned->GuardPoint.Value = 100.0f;
        }
        return Spawned;
    }

    // A bar with its panels, images and progress bar, tied to the enemy; the log starts empty.
    template <class TBar = UWidgetGuardPoint> TBar* MakeBar(ACharacterAIBase* Owner, UClass* Class = nullptr)
    {
        TBar* Bar = CreateWidget<TBar>(Game.World(), Class ? Class : ScriptedGuardPointClass());
        // The parts that a widget Blueprint would supply are made by hand, and before
        // InitializeGuardPointWidget, so that the initialisation already finds them.
        Bar->CanvasPanelGuardBar = NewObject<UCanvasPanel>(Bar);
        Bar->BarCanvasBackground = NewObject<UCanvasPanel>(Bar);
        Bar->GuardBreakImage = NewObject<UImage>(Bar);
        Bar->CoinCenterImage = NewObject<UImage>(Bar);
        Bar->Background = NewObject<UImage>(Bar);
        Bar->GuardBar = NewObject<UProgressBar>(Bar);
        Bar->InitializeGuardPointWidget(Owner, true);
        // Drops whatever the initialisation logged, so that a test sees just the events it causes
        // itself.
        GBarEvents.Reset();
        return Bar;
    }

    void SetGuard(float Value, ACharacterAIBase* Target = nullptr)
    {
        ACharacterAIBase* Owner = Target ? Target : Enemy;
        // The value is written before the broadcast, which passes it on to the bars. Tests that
        // write GuardPoint.Value directly change the guard without telling a bar.
        Owner->GuardPoint.Value = Value;
        Owner->OnGuardPointChangeEvent.Broadcast(Owner->GuardPoint);
    }
    static void Tick(UUserWidget* Bar, float Seconds, int32 Steps = 1)
    {
        for (int32 Step = 0; Step < Steps; ++Step)
        {
            // The time is split evenly, so 2.1 seconds in 10 steps are ten ticks of 0.21 s.
            Bar->TickWidget(Seconds / Steps);
        }
    }
    // Announces a hit without applying it: the enemy's guard and hit points stay as they were, and
    // the bar reacts to the result alone.
    void TakeHit(EDamageResolve Resolve, float GuardDamage)
    {
        DamageProperty Damage;
        DamageResult Result(Enemy, Damage);
        Result.Resolve = Resolve;
        Result.GuardPointDamage = GuardDamage;
        Enemy->OnDamageReceived.Broadcast(FHitResult(), Damage, Result);
    }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UProductionGameInstance* Instance = nullptr;
    ACharacterAIBase* Enemy = nullptr;
};
} // namespace

TEST_F(WidgetGuardPointTest, GuardChangesOutsideTheToleranceAnimateAndWithinItSetTheFillAtOnce)
{
    struct FCase
    {
        float From;
        float To;
        const TCHAR* Event; // null: none
        bool bShown;
        bool bRestartsAnimation;
    };
    // The changes of 0.04 in either direction lie within the tolerance, those of 0.30 outside it.
    // A rise reports its event too, but neither shows the bar nor restarts the animation.
    const FCase Cases[] = {
        {80.0f, 76.0f, nullptr, false, false},
        {80.0f, 84.0f, nullptr, false, false},
        {80.0f, 50.0f, TEXT("OnGuardChangeEvent -0.30"), true, true},
        {50.0f, 80.0f, TEXT("OnGuardChangeEvent 0.30"), false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("%g -> %g"), Case.From, Case.To));
        // Written without a broadcast and before MakeBar, so the bar starts out from this value.
        Enemy->GuardPoint.Value = Case.From;
        UWidgetGuardPoint* Bar = MakeBar(Enemy);
        Bar->DisappearDelay = 5.0f;
        // Run the start-up animation out while shown, then hide the bar again.
        Bar->SetVisibility(ESlateVisibility::Visible);
        Tick(Bar, 1.5f);
        Bar->SetVisibility(ESlateVisibility::Collapsed);
        // Taken after the start-up animation has ended, so it is the settled fill that a change
        // outside the tolerance must leave alone until the next tick.
        const float FillBefore = Bar->GuardBar->GetPercent();
        GBarEvents.Reset();

        SetGuard(Case.To);
        EXPECT_EQ(GBarEvents.Events, Case.Event ? TArray<FString>({Case.Event}) : TArray<FString>());
        EXPECT_EQ(Bar->IsVisible(), Case.bShown);
        // No tick has run since the change, so a time of 0 means the animation was restarted;
        // otherwise the 1.5 s ticked above still count.
        EXPECT_EQ(Bar->GetBarAnimationTime() == 0.0f, Case.bRestartsAnimation);
        // The progress bar shows the part that is lost, not the part that is left: a guard of 76
        // gives a fill of 0.24.
        EXPECT_FLOAT_EQ(Bar->GuardBar->GetPercent(), Case.Event ? FillBefore : 1.0f - Case.To / 100.0f);
        EXPECT_FLOAT_EQ(Bar->GetTargetGuardPercent(), Case.To / 100.0f);
        // All cases share one enemy and compare the log exactly, so an earlier bar that still
        // answered the broadcast would add a second event.
        Bar->MarkAsGarbage();
    }
}

TEST_F(WidgetGuardPointTest, TheDropAnimationRunsOneSecondAlongTheCurveAndColoursWithOrWithoutIt)
{
    for (const bool bWithCurve : {true, false})
    {
        SCOPED_TRACE(bWithCurve ? "with curve" : "without curve");
        Enemy->GuardPoint.Value = 100.0f;
        UWidgetGuardPoint* Bar = MakeBar(Enemy);
        Bar->DisappearDelay = 5.0f;
        Bar->GuardBarCurve = bWithCurve ? LinearCurve(Bar) : nullptr;
        Bar->BackgroundGuardPointBarColorCurve = RedRampCurve(Bar);
        Bar->CoinColorCurve = RedRampCurve(Bar);
        SetGuard(50.0f);
        ASSERT_TRUE(Bar->IsVisible());

        Tick(Bar, 0.5f);
        // Halfway through the second the linear curve reads 0.5, so the drop from 1.0 to 0.5
        // stands at 0.75. Without a curve the animated value stays at 1.0.
        const float Animated = bWithCurve ? 0.75f : 1.0f;
        EXPECT_FLOAT_EQ(Bar->GetAnimatedGuardPercent(), Animated);
        EXPECT_FLOAT_EQ(Bar->GuardBar->GetPercent(), bWithCurve ? 0.25f : 0.0f);
        // The colour curves are read at the lost part, so red equals the fill of the bar: 0.25
        // with the curve and 0 without.
        EXPECT_FLOAT_EQ(Bar->Background->ColorAndOpacity.R, 1.0f - Animated);
        EXPECT_FLOAT_EQ(Bar->CoinCenterImage->ColorAndOpacity.R, 1.0f - Animated);

        Tick(Bar, 0.5f);
        EXPECT_FLOAT_EQ(Bar->GuardBar->GetPercent(), bWithCurve ? 0.5f : 0.0f);
        // The second is over: the colours are no longer set.
        Bar->Background->SetColorAndOpacity(FLinearColor(0.3f, 0.0f, 0.0f, 1.0f));
        Tick(Bar, 0.1f);
        EXPECT_FLOAT_EQ(Bar->Background->ColorAndOpacity.R, 0.3f);
        Bar->MarkAsGarbage();
    }
}

TEST_F(WidgetGuardPointTest, AShownBarHidesDisappearDelayAfterTheGuardIsFullAgain)
{
    struct FCase
    {
        float DisappearDelay;
        float Guard;
        float Ticked;
        bool bShown;
    };
    const FCase Cases[] = {
        {0.0f, 100.0f, 1.0f / 60.0f, false}, // full guard, no delay: hidden on the next tick
        {2.0f, 100.0f, 1.9f, true},
        {2.0f, 100.0f, 2.1f, false},
        {0.0f, 60.0f, 3.0f, true}, // the timer runs only at full guard
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("delay %g guard %g after %g s"), Case.DisappearDelay, Case.Guard,
                                      Case.Ticked));
        Enemy->GuardPoint.Value = Case.Guard;
        UWidgetGuardPoint* Bar = MakeBar(Enemy);
        EXPECT_FALSE(Bar->IsVisible()) << "collapsed from its initialisation";
        Bar->DisappearDelay = Case.DisappearDelay;
        // A block shows the bar even at full guard, which gives the hide timer something to end.
        Enemy->OnBlockedEvent.Broadcast();
        EXPECT_TRUE(Bar->IsVisible());
        EXPECT_EQ(GBarEvents.Events, TArray<FString>({TEXT("OnGuardBlockEvent")}));
        // Several small ticks make the timer add up over frames. With a delay of 2 s, nine steps
        // of 0.21 s reach 1.89 s, and the tenth passes the delay.
        Tick(Bar, Case.Ticked, 10);
        EXPECT_EQ(Bar->IsVisible(), Case.bShown);
        Bar->MarkAsGarbage();
    }
}

TEST_F(WidgetGuardPointTest, ReceivedHitsAnimateOnlyBlocksAndGuardDamageOnAShownBar)
{
    struct FCase
    {
        EDamageResolve Resolve;
        float GuardDamage;
        bool bShown;
        const TCHAR* Event;
    };
    // A block needs no guard damage to animate, a plain hit does. A hidden bar plays nothing, and
    // a block by the shield plays nothing even with guard damage.
    const FCase Cases[] = {
        {EDamageResolve::Blocked, 0.0f, true, TEXT("OnAnimationGetBlock")},
        {EDamageResolve::Hit, 10.0f, true, TEXT("OnAnimationGetHit")},
        {EDamageResolve::Hit, 0.0f, true, nullptr},
        {EDamageResolve::Hit, 10.0f, false, nullptr},
        {EDamageResolve::Blocked, 0.0f, false, nullptr},
        {EDamageResolve::ShieldBlocked, 10.0f, true, nullptr},
    };
    UWidgetGuardPoint* Bar = MakeBar(Enemy);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("resolve %d guard damage %g shown %d"), int32(Case.Resolve),
                                      Case.GuardDamage, int32(Case.bShown)));
        GBarEvents.Reset();
        // One bar serves all cases, so its visibility is set by hand each time instead of being
        // left over from the case before.
        Bar->SetVisibility(Case.bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
        TakeHit(Case.Resolve, Case.GuardDamage);
        EXPECT_EQ(GBarEvents.Events, Case.Event ? TArray<FString>({Case.Event}) : TArray<FString>());
    }
    Bar->MarkAsGarbage();
}

TEST_F(WidgetGuardPointTest, TheTargetedEnemysBarIsHighlightedAndEveryBarWhenNothingIsTargeted)
{
    ACharacterPlayerBase* Player =
        Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    // Possessed by the first player controller, so that this character's lock target is the one
    // the bars go by.
    Game.World()->GetFirstPlayerController()->Possess(Player);
    ACharacterAIBase* Other = SpawnEnemy();
    UWidgetGuardPoint* First = MakeBar(Enemy);
    UWidgetGuardPoint* Second = MakeBar(Other);
    // Empties the log first and ticks the bars in a fixed order, so the entries can be compared as
    // a list.
    const auto TickBoth = [&]
    {
        GBarEvents.Reset();
        Tick(First, 1.0f / 60.0f);
        Tick(Second, 1.0f / 60.0f);
    };

    TickBoth(); // collapsed bars follow the target too
    EXPECT_TRUE(First->bHighLight);
    EXPECT_TRUE(Second->bHighLight);
    EXPECT_EQ(GBarEvents.Events, TArray<FString>({First->GetName() + TEXT(" Highlight 1"),
                                                  Second->GetName() + TEXT(" Highlight 1")}));

    Player->LockTargetComp->SetLockingTarget(Other);
    TickBoth();
    EXPECT_FALSE(First->bHighLight);
    EXPECT_TRUE(Second->bHighLight);
    // The second bar was highlighted before and stays so, which is no change; the log therefore
    // holds just the first bar's switch to 0.
    EXPECT_EQ(GBarEvents.Events, TArray<FString>({First->GetName() + TEXT(" Highlight 0")}));

    TickBoth();
    EXPECT_TRUE(GBarEvents.Events.IsEmpty()) << "no change, no event";
    Player->LockTargetComp->SetLockingTarget(nullptr);
    First->MarkAsGarbage();
    Second->MarkAsGarbage();
}

TEST_F(WidgetGuardPointTest, TheGuardBarOptionBindsAndUnbindsAllFiveBindingsOnce)
{
    // Raises each bound event of the enemy in a fixed order and returns what was logged. The block
    // comes first and shows the bar, which the later hit animation needs. The guard ends at 100
    // again, so the next round starts from the same value and its drop to 40 reads -0.60, even if
    // the bar did not hear this one.
    const auto RaiseAll = [this]
    {
        GBarEvents.Reset();
        Enemy->OnBlockedEvent.Broadcast();
        Enemy->OnGuardBreakEvent.Broadcast();
        Enemy->OnGuardRecoveryEvent.Broadcast(Enemy->GuardPoint);
        SetGuard(40.0f);
        TakeHit(EDamageResolve::Blocked, 0.0f);
        SetGuard(100.0f);
        return GBarEvents.Events;
    };
    // Seven entries from six broadcasts: the recovery logs its animation as well as its event, and
    // the guard change is raised twice.
    const TArray<FString> Bound = {TEXT("OnGuardBlockEvent"),        TEXT("OnGuardBreakEvent"),
                                   TEXT("OnAnimationRecovery"),      TEXT("OnGuardRecoveryEvent"),
                                   TEXT("OnGuardChangeEvent -0.60"), TEXT("OnAnimationGetBlock"),
                                   TEXT("OnGuardChangeEvent 0.60")};

    // The guard-bar option off at initialisation (the HUD option on): nothing is bound.
    Instance->SetShownGuardPointWidget(false);
    UWidgetGuardPoint* Bar = MakeBar(Enemy);
    EXPECT_FALSE(Bar->IsTakenDamageBound());
    EXPECT_TRUE(RaiseAll().IsEmpty());

    Instance->SetShownGuardPointWidget(true);
    EXPECT_TRUE(Bar->IsTakenDamageBound());
    EXPECT_EQ(RaiseAll(), Bound);

    Instance->SetShownGuardPointWidget(false);
    // Turning the option off also hides the bar at once, without waiting for a tick.
    EXPECT_FALSE(Bar->IsVisible());
    EXPECT_FALSE(Bar->IsTakenDamageBound());
    EXPECT_TRUE(RaiseAll().IsEmpty());

    // Turning the option on twice and initialising twice more must not add bindings; a second one
    // would show up as a repeated entry in the exact comparison below.
    Instance->SetShownGuardPointWidget(true);
    Instance->SetShownGuardPointWidget(true);
    Bar->InitializeGuardPointWidget(Enemy, false);
    Bar->InitializeGuardPointWidget(Enemy, false);
    EXPECT_EQ(RaiseAll(), Bound) << "each binding once";
    Bar->MarkAsGarbage();
}

TEST_F(WidgetGuardPointTest, TheGuardBreakImageRunsItsMaterialTimeOnlyWithAMaterialAndADuration)
{
    struct FCase
    {
        bool bMaterial;
        float Duration;
        float ExpectedTime;
    };
    // The material time is the elapsed part of the duration: 0.5 s of 2 s gives 0.25. A duration
    // of 0 leaves it at 0 instead of dividing by zero.
    const FCase Cases[] = {{true, 2.0f, 0.25f}, {true, 0.0f, 0.0f}, {false, 1.0f, 0.0f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("material %d duration %g"), int32(Case.bMaterial), Case.Duration));
        UWidgetGuardPoint* Bar = MakeBar(Enemy);
        Bar->GuardPointBarMaterial = Case.bMaterial ? NewObject<UMaterial>(Bar) : nullptr;
        Bar->DisplayGuardBreakBarDuration = Case.Duration;
        Enemy->OnGuardBreakEvent.Broadcast();
        EXPECT_TRUE(Bar->IsVisible());
        // The break starts the display timer with its own duration, not with DisappearDelay.
        EXPECT_FLOAT_EQ(Bar->GetDisplayTimer(), Case.Duration);
        Bar->GuardBreakImage->SetVisibility(ESlateVisibility::Visible);
        // The display timer runs only below a hide at full guard, so a lowered guard keeps the bar
        // shown during the tick, even in the case with duration 0.
        Enemy->GuardPoint.Value = 50.0f;
        Tick(Bar, 0.5f);
        EXPECT_FLOAT_EQ(Bar->GetGuardBreakTime(), 0.5f);
        // Holds without a material too: then both sides are null.
        EXPECT_EQ(Bar->GuardBreakImage->Brush.ResourceObject, Bar->MaterialInstanceDynamic);
        if (Case.bMaterial)
        {
            ASSERT_NE(Bar->MaterialInstanceDynamic, nullptr);
            EXPECT_FLOAT_EQ(Bar->MaterialInstanceDynamic->K2_GetScalarParameterValue(TEXT("Time")),
                            Case.ExpectedTime);
        }
        else
        {
            EXPECT_EQ(Bar->MaterialInstanceDynamic, nullptr);
        }
        Bar->MarkAsGarbage();
    }
}

TEST_F(WidgetGuardPointTest, TheBossBarStaysShownAndCollapsesOnlyItsGuardBreakImage)
{
    UWidgetBossGuardPoint* Bar = MakeBar<UWidgetBossGuardPoint>(Enemy, ScriptedBossGuardPointClass());
    // Unlike the bar above an enemy, this one is visible straight after its initialisation, and it
    // stays so although the guard is full throughout.
    EXPECT_TRUE(Bar->IsVisible());
    EXPECT_FALSE(Bar->GuardBreakImage->IsVisible());
    Enemy->OnGuardBreakEvent.Broadcast();
    Bar->GuardBreakImage->SetVisibility(ESlateVisibility::Visible);
    Tick(Bar, 0.5f);
    EXPECT_TRUE(Bar->GuardBreakImage->IsVisible()) << "the guard-break time is not over";
    // Brings the time since the break to 1.1 s. The guard-break time thus ends somewhere after 0.5
    // s and by 1.1 s, and only the image collapses.
    Tick(Bar, 0.6f);
    EXPECT_TRUE(Bar->IsVisible());
    EXPECT_FALSE(Bar->GuardBreakImage->IsVisible());
    Bar->MarkAsGarbage();
}

TEST_F(WidgetGuardPointTest, HidingOnDeathStopsTheDisplayTimerAndIgnoresLaterGuardChanges)
{
    UWidgetGuardPoint* Bar = MakeBar(Enemy);
    Bar->DisappearDelay = 3.0f;
    Enemy->OnBlockedEvent.Broadcast();
    Bar->HideOnOwnerDeath();
    EXPECT_EQ(Bar->GetDisplayTimer(), 0.0f);
    EXPECT_FALSE(Bar->IsVisible());
    // The enemy counts as dead from here on, with its hit points at their minimum.
    Enemy->HitPoint.Value = Enemy->HitPoint.MinValue;
    GBarEvents.Reset();
    // On a living enemy a drop from 100 to 10 lies far outside the tolerance and would log a
    // change and show the bar.
    SetGuard(10.0f);
    EXPECT_TRUE(GBarEvents.Events.IsEmpty());
    EXPECT_FALSE(Bar->IsVisible());
    Bar->MarkAsGarbage();
}

TEST_F(WidgetGuardPointTest, TheComponentTurnsToTheCameraAtMostEveryIntervalAndOnlyInWorldSpace)
{
    UWidgetGuardPointComponent* Component = Enemy->WidgetGuardPointComponent;
    ASSERT_NE(Component, nullptr);
    EXPECT_EQ(Component->GetWidgetSpace(), EWidgetSpace::Screen);
    EXPECT_EQ(Component->GetDrawSize(), FVector2D(256.0, 32.0));
    EXPECT_EQ(Component->GetPivot(), FVector2D(0.5, 1.0));
    APlayerCameraManager* Camera = Game.World()->GetFirstPlayerController()->PlayerCameraManager;
    ASSERT_NE(Camera, nullptr);
    // Puts the camera 500 units along +Y from the enemy, so that facing it means a yaw of 90.
    Enemy->SetActorLocation(Camera->GetCameraLocation() - FVector(0.0, 500.0, 0.0));
    const auto Yaw = [Component] { return Component->GetComponentRotation().Yaw; };
    const float Step = 1.0f / 30.0f;

    // This single tick is longer than the five ticks of 1/30 s that bring the turn below, so it is
    // the widget space that prevents it here.
    Component->TickComponent(0.2f, LEVELTICK_All, nullptr);
    EXPECT_NEAR(Yaw(), 0.0, 1e-3) << "Screen space never turns";

    Component->SetWidgetSpace(EWidgetSpace::World);
    // Three ticks add up to 0.1 s, which is not yet enough for a turn.
    for (int32 Tick = 0; Tick < 3; ++Tick)
    {
        Component->TickComponent(Step, LEVELTICK_All, nullptr);
        EXPECT_NEAR(Yaw(), 0.0, 1e-3) << "tick " << Tick << ": the interval is not over";
    }
    Component->TickComponent(Step, LEVELTICK_All, nullptr);
    // After the fifth tick, at about 0.167 s, the turn must have happened; the check leaves open
    // which of the last two ticks made it.
    Component->TickComponent(Step, LEVELTICK_All, nullptr);
    EXPECT_NEAR(Yaw(), 90.0, 1e-3);
}
