// The player HUD: binding to the announced player, showing and hiding, the health bar's gauges,
// low-health warning and width, the status effects that keep the HUD up, the combo counter in and
// out of a stage run, the slow-motion bar, the revive counter and the coin pop-up's countdown.
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"

#include "../../../GameCore/GameCoreTestSupport.h"
#include "../../../StageRunBehavior/StageRunTestWorld.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/ProgressBar.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Controller/Widget/EndlessMultiplierWidget.h"
#include "Feature/Player/Controller/Widget/WidgetCoin.h"
#include "Feature/Player/Controller/Widget/WidgetLowHpOverlay.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerCrosshair.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHealthBar.h"
#include "Feature/Player/Controller/Widget/WidgetReviveCounter.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/TestScope.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// The recording classes below are static and outlive a single test, so their overrides fetch the
// current scope's log each time they run instead of capturing one.
FEventLog& Events()
{
    return FTestScope::Get().Events();
}

// Content of the HUD, its health bar and the low-health overlay that logs the events it plays.
UClass* RecordingHUDClass()
{
    // Built on the first call and reused afterwards. The layout is registered, unregistered and
    // instantiated by this class, so repeated calls have to return the same one.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetPlayerHUD::StaticClass(), TEXT("WBP_RecordingPlayerHUD_C"));
        // The overlay argument is logged as 0 or 1, so a shown overlay reads "HUD:Show 1".
        Builder.Override(TEXT("OnShowEvent"), [](UWidgetPlayerHUD*, bool bOverlay)
                         { Events().Add(FString::Printf(TEXT("HUD:Show %d"), bOverlay ? 1 : 0)); });
        Builder.Override(TEXT("OnHideEvent"), [](UWidgetPlayerHUD*, bool bOverlay)
                         { Events().Add(FString::Printf(TEXT("HUD:Hide %d"), bOverlay ? 1 : 0)); });
        return Builder.Finish();
    }();
    return Class;
}

UClass* RecordingHealthBarClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetPlayerHealthBar::StaticClass(),
                                       TEXT("WBP_RecordingHealthBar_C"));
        // These lines go to the same log as the HUD's, which lets a test check the order between a
        // bar event and the HUD showing.
        Builder.Override(TEXT("OnLowHealthChanged"), [](UWidgetPlayerHealthBar*, bool bLow)
                         { Events().Add(FString::Printf(TEXT("Bar:Low %d"), bLow ? 1 : 0)); });
        Builder.Override(TEXT("OnPoisonStatusBegin"),
                         [](UWidgetPlayerHealthBar*) { Events().Add(TEXT("Bar:PoisonBegin")); });
        Builder.Override(TEXT("OnPoisonStatusEnd"),
                         [](UWidgetPlayerHealthBar*) { Events().Add(TEXT("Bar:PoisonEnd")); });
        return Builder.Finish();
    }();
    return Class;
}

UClass* RecordingOverlayClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetLowHpOverlay::StaticClass(),
                                       TEXT("WBP_RecordingLowHpOverlay_C"));
        // The overlay logs under its own prefix, so its start and end can be told apart from the
        // bar's low-health event that accompanies them.
        Builder.Override(TEXT("PlayLowHpAnimation"),
                         [](UWidgetLowHpOverlay*) { Events().Add(TEXT("Overlay:Low")); });
        Builder.Override(TEXT("PlayLowHpEndAnimation"),
                         [](UWidgetLowHpOverlay*) { Events().Add(TEXT("Overlay:End")); });
        return Builder.Finish();
    }();
    return Class;
}

// The recording HUD's layout: the native one with the recording health bar.
void BuildRecordingHUDLayout(UUserWidget&, UWidgetTree& Tree)
{
    // The child names must match the HUD's fields, such as HealthBar and PB_SlowEffectDuration,
    // which the tests read after the HUD is created.
    UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("HUDRoot"));
    Tree.RootWidget = Root;
    Root->AddChild(
        Tree.ConstructWidget<UWidgetPlayerHealthBar>(RecordingHealthBarClass(), TEXT("HealthBar")));
    Root->AddChild(Tree.ConstructWidget<UWidgetPlayerCrosshair>(UWidgetPlayerCrosshair::StaticClass(),
                                                                TEXT("Crosshair")));
    Root->AddChild(Tree.ConstructWidget<UWidgetReviveCounter>(UWidgetReviveCounter::StaticClass(),
                                                              TEXT("ReviveCounter")));
    Root->AddChild(Tree.ConstructWidget<UEndlessMultiplierWidget>(UEndlessMultiplierWidget::StaticClass(),
                                                                  TEXT("ComboCounter")));
    Root->AddChild(
        Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), TEXT("PB_SlowEffectDuration")));
}

// A shown HUD of the recording class, made after the possessed player of 100 hit points announced
// itself.
class PlayerHUDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layout has to be registered before the HUD is created further down. TearDown removes
        // it again because the class it hangs on outlives the test.
        UUserWidget::RegisterLayout(RecordingHUDClass(), &BuildRecordingHUDLayout);
        GameCoreTestMaps::Register();
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        PC = UGameplayStatics::GetPlayerController(Game.World(), 0);
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        // Without gravity the character does not fall while frames are ticked below.
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        // The possessed player announces itself once the level is through its loading gate; the
        // HUD is made afterwards and hears only the announcements the tests make.
        PC->Possess(Player);
        // The wait is capped at 1200 frames, so a player that never initialises fails the
        // assertion that follows instead of hanging the run.
        for (int32 Frame = 0; Frame < 1200 && !Player->IsInitialized(); ++Frame)
        {
            Game.GetLoop().TickFrames(1);
        }
        ASSERT_TRUE(Player->IsInitialized());
        // Maximum and value are both 100, so a hit-point number in the tests is also its
        // percentage.
        Player->HitPoint.MaxValue = Player->HitPoint.Value = 100.0f;
        HUD = CreateWidget<UWidgetPlayerHUD>(PC, RecordingHUDClass());
        ASSERT_NE(HUD, nullptr);
        ASSERT_NE(HUD->HealthBar, nullptr);
        HUD->AddToViewport();
        HUD->SetVisibility(ESlateVisibility::HitTestInvisible);
        // Drops whatever the setup logged, so each test starts from an empty log.
        Events().Reset();
    }

    void TearDown() override { UUserWidget::UnregisterLayout(RecordingHUDClass()); }

    // A stand-alone health bar of the recording class with an overlay, shown.
    UWidgetPlayerHealthBar* NewBar()
    {
        // The overlay is assigned before the bar is shown. Tests bind the player themselves
        // through OnPlayerInitialized, which lets them check the bar before and after binding.
        UWidgetPlayerHealthBar* Bar = CreateWidget<UWidgetPlayerHealthBar>(PC, RecordingHealthBarClass());
        Bar->LowHPOverlayUI = CreateWidget<UWidgetLowHpOverlay>(PC, RecordingOverlayClass());
        Bar->AddToViewport();
        return Bar;
    }

    // Repeats by hand the announcement the player made before the HUD existed.
    void Announce() { FControllableCharacterServices::OnPlayerCharacterInitialized().Broadcast(Player); }
    // Copies the log and empties it, so each expectation covers only what happened since the
    // previous call.
    TArray<FString> Take()
    {
        TArray<FString> Taken = Events().Events;
        Events().Reset();
        return Taken;
    }

    FGameRuns Game;
    APlayerController* PC = nullptr;
    UWidgetPlayerHUD* HUD = nullptr;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(PlayerHUDTest, TheAnnouncedPlayerInitialisesAndShowsTheHUDWhichShowsOnceAndHidesAlways)
{
    EXPECT_FALSE(HUD->IsInitialized()) << "it waits for a player";
    EXPECT_FALSE(HUD->IsShowing());
    Announce();
    EXPECT_TRUE(HUD->IsInitialized());
    EXPECT_EQ(HUD->PlayerCharacter.Get(), Player);
    EXPECT_TRUE(HUD->IsShowing());
    EXPECT_EQ(HUD->HealthBar->PlayerCharacter.Get(), Player) << "the bar binds itself too";
    EXPECT_EQ(HUD->ReviveCounter->BoundPlayer.Get(), Player);

    // The second argument is the logged overlay flag. The announcement already logged "HUD:Show
    // 0", so this Show adds nothing. Both Hides log although the second finds the HUD hidden, the
    // next Show logs 1, and the last Show is dropped because the HUD is showing.
    HUD->Show(false, true);
    HUD->Hide(false, true);
    HUD->Hide(false, false);
    HUD->Show(false, true);
    HUD->Show(false, false);
    EXPECT_EQ(Take(), TArray<FString>(
                          {TEXT("HUD:Show 0"), TEXT("HUD:Hide 1"), TEXT("HUD:Hide 0"), TEXT("HUD:Show 1")}));

    // A later announcement (a new character) binds that one and shows a hidden HUD again.
    HUD->Hide(false, false);
    ACharacterPlayerBase* Respawned = Game.World()->SpawnActor<ACharacterPlayerBase>();
    // The HUD was hidden just before, since a showing HUD would log no Show and the effect of the
    // second announcement would not be seen.
    FControllableCharacterServices::OnPlayerCharacterInitialized().Broadcast(Respawned);
    EXPECT_EQ(HUD->PlayerCharacter.Get(), Respawned);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("HUD:Hide 0"), TEXT("HUD:Show 0")}));
}

TEST_F(PlayerHUDTest, BothGaugesRestartFromTheLastValueAndRunOnTheEngineClock)
{
    UWidgetPlayerHealthBar* Bar = HUD->HealthBar;
    Announce();
    // The hit-point events of two hits: 100 to 60, and 0.25 s later 60 to 40.
    Bar->OnUpdateHitPointValue(60.0f, 100.0f, 100.0f);
    // The arguments above are new value, old value and maximum. The front gauge takes 0.5 s, so
    // after 0.25 s it is at 100 - 40 * 0.5 = 80. The delayed gauge takes 1.25 s, so it is at 100 -
    // 40 * 0.2 = 92.
    Game.GetLoop().AdvanceSeconds(0.25);
    EXPECT_NEAR(Bar->GetShownGauge(), 0.8f, 1e-3f) << "halfway from 100 to 60";
    EXPECT_NEAR(Bar->GetShownDelayGauge(), 0.92f, 1e-3f);

    // Both gauges start again from the event's old value. From 60 to 40 they reach 50 and 56 after
    // 0.25 s. Starting from the shown 80, the front gauge would read 60 instead.
    Bar->OnUpdateHitPointValue(40.0f, 60.0f, 100.0f);
    Game.GetLoop().AdvanceSeconds(0.25);
    EXPECT_NEAR(Bar->GetShownGauge(), 0.5f, 1e-3f) << "from 60, not from the 80 shown";
    EXPECT_NEAR(Bar->GetShownDelayGauge(), 0.56f, 1e-3f);
    Game.GetLoop().AdvanceSeconds(0.25);
    EXPECT_NEAR(Bar->GetShownGauge(), 0.4f, 1e-3f) << "at 40 at 0.75 s";
    // Half a second into the second hit, the delayed gauge is at 60 - 20 * 0.4 = 52, still behind
    // the front gauge at 40.
    EXPECT_GT(Bar->GetShownDelayGauge(), 0.45f);
    Game.GetLoop().AdvanceSeconds(0.75);
    EXPECT_NEAR(Bar->GetShownDelayGauge(), 0.4f, 1e-3f) << "the delayed gauge at 40 at 1.5 s";

    // The player's own event reaches the bar; a zero maximum gives fraction 0.
    Player->SetHitPoint(30.0f);
    // The target is held in hit points and not as a fraction, hence 30 and not 0.3.
    EXPECT_EQ(Bar->GaugeTargetValue, 30.0f);
    // No fraction exists for a maximum of 0, so both gauges must read exactly 0 and not the result
    // of a division by it.
    Bar->OnUpdateHitPointValue(10.0f, 20.0f, 0.0f);
    Game.GetLoop().AdvanceSeconds(0.1);
    EXPECT_EQ(Bar->GetShownGauge(), 0.0f);
    EXPECT_EQ(Bar->GetShownDelayGauge(), 0.0f);
}

TEST_F(PlayerHUDTest, LowHealthIsAtMostAQuarterAboveZeroAndPlaysOnlyOnceBound)
{
    UWidgetPlayerHealthBar* Bar = NewBar();
    // The flag follows the numbers even without a player, and only the feedback is held back.
    Bar->UpdateHealth(10.0f, 100.0f, false);
    EXPECT_TRUE(Bar->bIsLowHealth);
    EXPECT_TRUE(Take().IsEmpty()) << "no feedback before a player is bound";
    // Binding reads the player's 100 of 100, which clears the flag set above. That change is
    // silent as well.
    Bar->OnPlayerInitialized(Player);
    EXPECT_FALSE(Bar->bIsLowHealth) << "a full player";
    EXPECT_TRUE(Take().IsEmpty());

    struct FCase
    {
        float Current;
        float Max;
        bool bLow;
        TArray<FString> Played;
    };
    // The rows run in order on one bar, and feedback plays only when the flag changes, so each row
    // depends on the one before. 25 of 100 is exactly a quarter and counts as low, 26 does not,
    // and 0 is not low either. The last row stays not low, so it plays nothing.
    const FCase Cases[] = {
        {25.0f, 100.0f, true, {TEXT("Overlay:Low"), TEXT("Bar:Low 1")}},
        {26.0f, 100.0f, false, {TEXT("Overlay:End"), TEXT("Bar:Low 0")}},
        {25.0f, 100.0f, true, {TEXT("Overlay:Low"), TEXT("Bar:Low 1")}},
        {0.0f, 100.0f, false, {TEXT("Overlay:End"), TEXT("Bar:Low 0")}},
        {5.0f, 0.0f, false, {}},
    };
    for (const FCase& Case : Cases)
    {
        Bar->UpdateHealth(Case.Current, Case.Max, false);
        EXPECT_EQ(Bar->bIsLowHealth, Case.bLow) << Case.Current << "/" << Case.Max;
        EXPECT_EQ(Take(), Case.Played) << Case.Current << "/" << Case.Max;
    }

    // A player bound while low plays the overlay at once.
    Player->HitPoint.Value = 20.0f;
    // The 20 was written straight to the field, because SetHitPoint sends a hit-point event that
    // the earlier bar could also hear and log.
    UWidgetPlayerHealthBar* Late = NewBar();
    Late->OnPlayerInitialized(Player);
    // Binding a low player starts the overlay but does not raise the bar's own low-health event,
    // unlike a change while bound.
    EXPECT_EQ(Take(), TArray<FString>({TEXT("Overlay:Low")}));
}

TEST_F(PlayerHUDTest, TheBarWidensWithMaxHitPointsFromTheFirstMaximumAndNeverNarrows)
{
    UWidgetPlayerHealthBar* Bar = NewBar();
    Bar->bScaleBarWidthWithMaxHealth = true;
    Bar->HealthCanvasBar = NewObject<UCanvasPanel>(Bar);
    struct FCase
    {
        float Max;
        double Scale;
    };
    // The order matters: the first maximum, 100, becomes the base. Then 150 gives 150 / 100 = 1.5,
    // while 80 would give 0.8 and is held at 1.0. A maximum of 0 also gives 1.0, and neither
    // replaces the base.
    for (const FCase& Case : {FCase{100.0f, 1.0}, FCase{150.0f, 1.5}, FCase{80.0f, 1.0}, FCase{0.0f, 1.0}})
    {
        Bar->UpdateHealth(50.0f, Case.Max, false);
        EXPECT_DOUBLE_EQ(Bar->HealthCanvasBar->RenderTransform.Scale.X, Case.Scale) << Case.Max;
        EXPECT_DOUBLE_EQ(Bar->HealthCanvasBar->RenderTransform.Scale.Y, 1.0) << Case.Max;
    }
    EXPECT_EQ(Bar->BaseMaxHitPointForWidth, 100.0f);
    // With the pivot just left of the bar, widening grows it almost entirely to the right: at
    // scale 1.5 the left edge shifts by only about 0.019 of the width.
    EXPECT_EQ(Bar->HealthCanvasBar->RenderTransformPivot, FVector2D(-0.0385f, 0.5));
}

TEST_F(PlayerHUDTest, PoisonAndFreezeKeepTheHUDUpAndOverheatCountsLikeThem)
{
    UStatusEffectComponent* Effects = Player->GetStatusEffectComponent();
    ASSERT_NE(Effects, nullptr);
    Announce();
    // A showing HUD logs no further Show, so it is hidden and the log emptied before the first
    // effect begins.
    HUD->Hide(false, false);
    Take();

    // The delegates are raised directly, without a real effect running, so only the test decides
    // when an effect begins or ends.
    const auto Begin = [Effects](const FGameplayTag& Tag) { Effects->OnStatusEffectBegin.Broadcast(Tag); };
    const auto End = [Effects](const FGameplayTag& Tag) { Effects->OnStatusEffectEnd.Broadcast(Tag); };
    // The hold count runs 1 for poison, 2 with freeze, still 2 after cold and burn, then 1 and 0
    // as the two end. The bar's poison event is logged before the HUD shows.
    Begin(TAG_StatusEffect_Poison);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("Bar:PoisonBegin"), TEXT("HUD:Show 0")})) << "a hidden HUD shows";
    EXPECT_EQ(HUD->ForceShowCount, 1);
    // Hidden again while poison still holds the count at 1, so the Show logged next can only come
    // from freeze.
    HUD->Hide(false, false);
    Take();
    Begin(TAG_StatusEffect_Freeze);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("HUD:Show 0")})) << "freeze shows it without a poison event";
    EXPECT_EQ(HUD->ForceShowCount, 2);
    Begin(TAG_StatusEffect_Cold);
    Begin(TAG_StatusEffect_Burn);
    EXPECT_TRUE(Take().IsEmpty());
    EXPECT_EQ(HUD->ForceShowCount, 2);

    End(TAG_StatusEffect_Freeze);
    EXPECT_EQ(HUD->ForceShowCount, 1);
    // Poison still holds the HUD, so ending freeze must not record a hide delay yet.
    EXPECT_EQ(HUD->RemainingHideDelay, 0.0f);
    End(TAG_StatusEffect_Poison);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("Bar:PoisonEnd")}));
    EXPECT_EQ(HUD->ForceShowCount, 0);
    EXPECT_EQ(HUD->RemainingHideDelay, 3.0f) << "the last end records the hide delay";
    EXPECT_TRUE(HUD->IsShowing()) << "the count never changes whether it shows";

    // A release at 0 stays at 0 and records the delay again; the overheat counts like an effect.
    HUD->RemainingHideDelay = 0.0f;
    // The delay was zeroed by hand, so the 3.0 read below must come from this call. The count has
    // to stop at 0: at -1, the next effect would only bring it back to 0 and hold nothing.
    HUD->SetForceShowForStatusEffect(false);
    EXPECT_EQ(HUD->ForceShowCount, 0);
    EXPECT_EQ(HUD->RemainingHideDelay, 3.0f);
    Player->OnPlayerOverheatChanged.Broadcast(true);
    EXPECT_EQ(HUD->ForceShowCount, 1);
    // A new hold clears the recorded delay, so an earlier release leaves no delay pending while
    // the player overheats.
    EXPECT_EQ(HUD->RemainingHideDelay, 0.0f);
    Player->OnPlayerOverheatChanged.Broadcast(false);
    EXPECT_EQ(HUD->ForceShowCount, 0);

    HUD->ResetPlayerHUDState();
    // The count would read 1 here if the reset had left the HUD listening to the player.
    Player->OnPlayerOverheatChanged.Broadcast(true);
    EXPECT_EQ(HUD->ForceShowCount, 0) << "the reset let go of the overheat";
}

TEST_F(PlayerHUDTest, EffectsActiveWhenThePlayerAppearsAreTakenInOrder)
{
    UStatusEffectComponent* Effects = Player->GetStatusEffectComponent();
    // The effects are marked before the announcement, when the HUD is not yet bound to this
    // player. It therefore has to read them from the component while binding instead of hearing
    // them begin.
    for (const FGameplayTag& Tag : {TAG_StatusEffect_Cold.GetTag(), TAG_StatusEffect_Freeze.GetTag(),
                                    TAG_StatusEffect_Poison.GetTag(), TAG_StatusEffect_Burn.GetTag()})
    {
        Effects->DefaultProfiles.Add(Tag, StatusEffectProfileData());
        Effects->MarkStatusEffectBegun(Tag);
    }
    Announce();
    // The filter leaves out the HUD's own Show line, so only the bar's events are compared.
    EXPECT_EQ(Events().Filter(TEXT("Bar:")), TArray<FString>({TEXT("Bar:PoisonBegin")}))
        << "poison, freeze and cold are taken; only poison has an event of its own";
    EXPECT_TRUE(HUD->IsShowing());
}

TEST_F(PlayerHUDTest, TheSlowMotionBarShowsTheRemainingShareAndCollapsesWithout)
{
    Announce();
    UProgressBar* Bar = HUD->PB_SlowEffectDuration;
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::Collapsed);
    // The arguments are the remaining and the full duration, so 1.5 of 3.0 fills half the bar.
    Player->AimBulletTimeComponent->OnBulletTimeUpdated.Broadcast(1.5f, 3.0f);
    EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_FLOAT_EQ(Bar->GetPercent(), 0.5f);
    // 4 of 3 would be 1.33, and the share is held at 1.
    HUD->UpdateSlowEffectBar(4.0f, 3.0f);
    EXPECT_FLOAT_EQ(Bar->GetPercent(), 1.0f);
    Player->AimBulletTimeComponent->OnBulletTimeUpdated.Broadcast(0.0f, 3.0f);
    EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::Collapsed);
    // A full duration of 0 collapses the bar even though 1.0 is left, because no share can be
    // formed from it.
    HUD->UpdateSlowEffectBar(1.0f, 0.0f);
    EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(PlayerHUDTest, TheReviveCounterShowsTheBoundPlayersChargesAndZeroOfZeroAlone)
{
    UWidgetReviveCounter* Counter =
        CreateWidget<UWidgetReviveCounter>(PC, UWidgetReviveCounter::StaticClass());
    // Binding no player is allowed and shows 0 of 0.
    Counter->BindPlayer(nullptr);
    EXPECT_EQ(Counter->GetShownCurrent(), 0);
    EXPECT_EQ(Counter->GetShownMax(), 0);
    Counter->BindPlayer(Player);
    EXPECT_EQ(Counter->GetShownCurrent(), Player->GetReviveChargesRemaining());
    EXPECT_EQ(Counter->GetShownMax(), Player->GetMaxReviveCharges());
    // The counter shows the values the event carries. The player's own charges are not changed
    // here.
    Player->GetReviveChargesChangedDelegate()->Broadcast(1, 3);
    EXPECT_EQ(Counter->GetShownCurrent(), 1);
    EXPECT_EQ(Counter->GetShownMax(), 3);
    Counter->UnbindPlayer();
    // Once unbound, the counter keeps the last values it showed, so it stays at 1 and ignores the
    // 2.
    Player->GetReviveChargesChangedDelegate()->Broadcast(2, 3);
    EXPECT_EQ(Counter->GetShownCurrent(), 1);
}

TEST_F(PlayerHUDTest, TheCoinPopUpHidesWhenItsDelayRunsOutAndANegativeDelayStands)
{
    static UClass* CoinClass = []
    {
        FGeneratedClassBuilder Builder(UWidgetCoin::StaticClass(), TEXT("WBP_RecordingCoin_C"));
        Builder.Override(TEXT("OnEventHideCoinDisplay"),
                         [](UWidgetCoin*) { Events().Add(TEXT("Coin:Hide")); });
        return Builder.Finish();
    }();
    UWidgetCoin* Coin = CreateWidget<UWidgetCoin>(PC, CoinClass);
    Coin->AddToViewport();
    // After 0.4 s about 0.11 is left, and the next 0.15 s takes the count below 0, which hides the
    // pop-up. The count then stays negative, and that must not hide it again on later frames.
    Coin->DisplayDelayCount = 0.51f;
    Game.GetLoop().AdvanceSeconds(0.4);
    EXPECT_TRUE(Take().IsEmpty());
    Game.GetLoop().AdvanceSeconds(0.15);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("Coin:Hide")}));
    Game.GetLoop().AdvanceSeconds(1.0);
    EXPECT_TRUE(Take().IsEmpty()) << "the negative count stands";

    Coin->DisplayDelayCount = 0.25f;
    Coin->bIsPauseDisplayDelayCount = true;
    Game.GetLoop().AdvanceSeconds(1.0);
    EXPECT_TRUE(Take().IsEmpty()) << "paused";
    // The pause stops only the countdown run by the ticks. Direct calls still subtract: 0.25 - 0.1
    // leaves 0.15, and taking off another 0.2 passes 0 and hides the pop-up.
    Coin->DelayDisplayCoin(0.1f);
    EXPECT_TRUE(Take().IsEmpty());
    Coin->DelayDisplayCoin(0.2f);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("Coin:Hide")}));
}

TEST(PlayerHUDStageRun, TheComboCounterAndRunExpFollowTheRun)
{
    FStageRunTestWorld World;
    ASSERT_TRUE(World.Start());
    APlayerController* PC = UGameplayStatics::GetPlayerController(World.Runs.World(), 0);
    // The native class is used here, so the combo counter comes from the HUD's own layout and not
    // from the recording one.
    UWidgetPlayerHUD* HUD = CreateWidget<UWidgetPlayerHUD>(PC, UWidgetPlayerHUD::StaticClass());
    ACharacterPlayerBase* Player = World.Runs.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_TRUE(HUD && Player && HUD->ComboCounter && Player->PlayerCurrencyComp);
    // Starting from 25 makes it visible that binding outside a run sets the run experience to 0.
    Player->PlayerCurrencyComp->SetCurrency(EPlayerCurrencyType::RunExp, 25);
    HUD->OnPlayerInitialized(Player);
    EXPECT_EQ(HUD->ComboCounter->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Player->PlayerCurrencyComp->GetCurrency(EPlayerCurrencyType::RunExp), 0) << "outside a run";

    ASSERT_TRUE(World.StageRun->StartRun(StageRunTestTags::Main()));
    World.StageRun->ClearPendingTravel();
    // Writing the wallet does not notify anyone. The currency and the counter's visibility follow
    // from the state-changed broadcast on the next line.
    World.LiveState().RunXPWallet = 40;
    World.StageRun->OnRunStateChanged.Broadcast();
    EXPECT_EQ(HUD->ComboCounter->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Player->PlayerCurrencyComp->GetCurrency(EPlayerCurrencyType::RunExp), 40) << "the run's wallet";

    // The combo shows through the counter while the run lasts.
    Player->ComboCounterComponent->AddComboHit(3);
    // One call adds one hit to the combo, whatever number is passed with it: here 3 is passed and
    // the counter reads 1.
    EXPECT_EQ(HUD->ComboCounter->CurrentCombo, 1);
    HUD->RemoveFromParent();
    World.Stop();
}
