// The tutorial combat room component: wave tutorials scheduled after the wave's staggered spawns,
// closed at the room's or the wave's end, the guide followed by its tip, and the dark overlay with
// its fade, its hold, its overrides and the freeze the burning-form input ends.
#include "Feature/Tutorial/TutorialCombatRoomComponent.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "../Player/Controller/ControllerPlayerBaseTestSupport.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/TutorialTripComponent.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "InputAction.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Puts the tutorial component on a real combat room, broadcasts the room's state changes and steps
// time to see what appears. A start schedules the wave's entry; after its delay the component
// shows a tip, a guide or a dark overlay, and the end of the wave or room closes it. Which of the
// two ends closes it depends on the number of waves. MakeRoom must come before AddTip and
// AddOverlay, because they write into the component it creates. Results are read from the
// controller's tip slot, the overlay widget, the player and the slow-time subsystem.
class TutorialCombatRoomComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Runs.GameInstance()->SetIsDisplayTutorial(true);
        Runs.GameInstance()->CurrentSaveGameData = NewObject<UMainSaveGame>(Runs.GameInstance());
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Tips = Controller->TutorialTipComponent;
        Tips->WidgetTutorialTipClass = URecordingTutorialTip::StaticClass();
        Tips->WidgetActionListTutorialTipClass = URecordingActionTip::StaticClass();
        Controller->WidgetTutorialDetailClass = UWidgetTutorialDetail::StaticClass();
        Player =
            Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        // The player stays where it is during the long time steps.
        Player->GetCharacterMovement()->DisableMovement();
        // Far away from the player, so that the room's states come from Tell and not from the
        // player walking in.
        Room = Runs.World()->SpawnActor<ACombatRoom>(FVector(100000.0, 0.0, 0.0), FRotator::ZeroRotator);
        Room->UniqueID = FName(TEXT("Tutorial_Component_Room"));
        Room->bDontSaveCombtRoom = true;
    }

    // A room of the given waves, each of SpawnCount spawns SpawnDelay apart, with the component on it.
    void MakeRoom(int32 WaveCount, int32 SpawnCount = 1, float SpawnDelay = 0.0f)
    {
        TArray<::Wave> Waves;
        for (int32 Index = 0; Index < WaveCount; ++Index)
        {
            ::Wave& Wave = Waves.AddDefaulted_GetRef();
            Wave.SpawnParameters.SetNum(SpawnCount);
            Wave.SpawnDelay = SpawnDelay;
        }
        // The waves are in place before the component is registered, and the call reports whether
        // the room accepted them.
        ASSERT_TRUE(Room->ReplaceWaveList(MoveTemp(Waves)));
        // The room is the component's outer, which is how the component finds its owner. The last
        // check confirms it.
        Component = NewObject<UTutorialCombatRoomComponent>(Room);
        Component->RegisterComponent();
        ASSERT_EQ(Component->OwnerCombatRoom.Get(), Room);
    }

    ::TutorialWaveData& AddTip(int32 Wave, const TCHAR* Flag, ETutorialType Type = ETutorialType::Tip)
    {
        ::TutorialWaveData& Data = Component->TutorialWaveData.Add(Wave);
        // Tip text and a guide page are both filled in, so one helper serves every type. The
        // returned reference points into the map and may be invalid after another entry is added,
        // so callers finish with it first.
        Data.TutorialType = Type;
        Data.TutorialFlag = FName(Flag);
        Data.TutorialTip.TextData.TutorialTitle = FText::FromString(Flag);
        Data.TutorialGuide.AddDefaulted();
        return Data;
    }

    TutorialDarkOverlayData& AddOverlay(int32 Wave)
    {
        return AddTip(Wave, TEXT("Overlay"), ETutorialType::DarkOverlay).DarkOverlay;
    }

    // Broadcasts on the room's own delegate, so the component is reached through its binding and
    // not by a direct call.
    void Tell(ECombatRoomState State, int32 Wave) { Room->OnCombatRoomUpdate.Broadcast(State, Wave); }

    // The regular tip on screen, after its widget had a frame.
    FString Shown()
    {
        Runs.GetLoop().TickFrames(1);
        // The slot's flag counts only while a widget is showing; otherwise the result is a dash.
        const FName Flag = Tips->GetShowingTipWidget(ETutorialTipKind::Regular)
                               ? Tips->GetSlot(ETutorialTipKind::Regular).CurrentFlag
                               : NAME_None;
        return Flag.IsNone() ? FString(TEXT("-")) : Flag.ToString();
    }

    float Opacity() const
    {
        // -1 means that there is no overlay, to tell it from one at the very start of its fade,
        // which has opacity 0.
        return Component->OverlayWidget ? Component->OverlayWidget->GetRenderOpacity() : -1.0f;
    }

    UGameViewportSubsystem* Viewport() const
    {
        return Runs.GameInstance()->GetSubsystem<UGameViewportSubsystem>();
    }

    FGameRuns Runs;
    AControllerPlayerBase* Controller = nullptr;
    UTutorialTripComponent* Tips = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    ACombatRoom* Room = nullptr;
    UTutorialCombatRoomComponent* Component = nullptr;
};
} // namespace

TEST_F(TutorialCombatRoomComponentTest, AWaveTutorialWaitsForTheWavesStaggeredSpawns)
{
    MakeRoom(1, 3, 0.5f);
    // Three spawns have two gaps between them, so the wait is 1 + 2 x 0.5 = 2 seconds.
    AddTip(0, TEXT("Tip_Wave0")).DelayTutorialShowTime = 1.0f;
    Tell(ECombatRoomState::StartCombatRoom, 0);
    EXPECT_TRUE(Component->IsShowPending());
    Runs.GetLoop().AdvanceSeconds(1.9);
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "1 s + 2 x 0.5 s not yet over";
    Runs.GetLoop().AdvanceSeconds(0.1);
    EXPECT_EQ(Shown(), FString(TEXT("Tip_Wave0")));
}

TEST_F(TutorialCombatRoomComponentTest, AKeyWithoutAWaveShowsAtOnceWithoutTheSpawnDelay)
{
    MakeRoom(1, 3, 0.5f);
    AddTip(0, TEXT("Tip_Wave0"));
    // The room has only wave 0, so key 1 has no spawns to wait for. Counting wave 0's gaps would
    // have delayed it by 1 second.
    AddTip(1, TEXT("Tip_NoWave"));
    Component->ScheduleWaveTutorial(1);
    EXPECT_FALSE(Component->IsShowPending());
    EXPECT_EQ(Shown(), FString(TEXT("Tip_NoWave")));
    EXPECT_EQ(Component->GetCurrentTutorialWave(), 1);

    // Neither a wave nor an entry exists for 7, so the call must leave everything as it was.
    Component->ScheduleWaveTutorial(7);
    EXPECT_EQ(Component->GetCurrentTutorialWave(), 1) << "an index without an entry keeps the current wave";
}

TEST_F(TutorialCombatRoomComponentTest, WaveTutorialsCloseAtTheRoomsOrTheWavesEnd)
{
    struct Step
    {
        ECombatRoomState State;
        int32 Wave;
        const TCHAR* Expected;
    };
    struct Case
    {
        const TCHAR* Name;
        int32 Waves;
        TArray<Step> Steps;
    };
    // With one wave, the wave's end leaves the tip up and the room's end closes it. With two, the
    // end of wave 0 moves on to the tip of wave 1, the room's end leaves that one up, and the end
    // of wave 1 closes it.
    const Case Cases[] = {
        {TEXT("single wave"),
         1,
         {{ECombatRoomState::StartCombatRoom, 0, TEXT("Tip_Wave0")},
          {ECombatRoomState::EndWave, 0, TEXT("Tip_Wave0")},
          {ECombatRoomState::EndCombatRoom, 0, TEXT("-")}}},
        {TEXT("single wave, its end as a room reports it (its spawn waves gone, wave -1)"),
         1,
         {{ECombatRoomState::StartCombatRoom, 0, TEXT("Tip_Wave0")},
          {ECombatRoomState::EndCombatRoom, -1, TEXT("-")}}},
        {TEXT("two waves"),
         2,
         {{ECombatRoomState::StartCombatRoom, 0, TEXT("Tip_Wave0")},
          {ECombatRoomState::EndWave, 0, TEXT("Tip_Wave1")},
          {ECombatRoomState::EndCombatRoom, 1, TEXT("Tip_Wave1")},
          {ECombatRoomState::EndWave, 1, TEXT("-")}}},
    };
    for (const Case& Test : Cases)
    {
        SCOPED_TRACE(Test.Name);
        TearDown();
        // Each case gets a new controller, player and room, so no tip is carried over from the
        // case before.
        SetUp();
        MakeRoom(Test.Waves);
        for (int32 Wave = 0; Wave < Test.Waves; ++Wave)
        {
            AddTip(Wave, *FString::Printf(TEXT("Tip_Wave%d"), Wave)).TutorialTip.bForceHide = true;
        }
        for (const Step& Each : Test.Steps)
        {
            if (Each.Wave < 0)
            {
                // Emptied before the broadcast, so the component cannot count the waves at that
                // moment to learn that the room had just one.
                Room->SpawnWaves.Reset();
            }
            Tell(Each.State, Each.Wave);
            // Leaves time for a closing tip to go and for the next one to take its place.
            Runs.GetLoop().AdvanceSeconds(0.5);
            EXPECT_EQ(Shown(), FString(Each.Expected)) << static_cast<int32>(Each.State) << " " << Each.Wave;
        }
    }
}

TEST_F(TutorialCombatRoomComponentTest, ARoomThatGoesTakesItsWavesTipWithIt)
{
    MakeRoom(1);
    AddTip(0, TEXT("Tip_Wave0")).TutorialTip.bForceHide = true;
    Tell(ECombatRoomState::StartCombatRoom, 0);
    ASSERT_EQ(Shown(), FString(TEXT("Tip_Wave0")));
    // No end state is broadcast, so the tip has to be closed by the component's own end.
    Room->Destroy();
    Runs.GetLoop().AdvanceSeconds(0.5);
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "a passed room is destroyed before it reports its end";
}

TEST_F(TutorialCombatRoomComponentTest, AGuideThenTipOpensTheTipWhenTheGuideCloses)
{
    MakeRoom(1);
    // Guide and tip share one flag, which is why the tip later appears under the guide's name.
    AddTip(0, TEXT("Guide_Wave0"), ETutorialType::GuideThenTip);
    Tell(ECombatRoomState::StartCombatRoom, 0);
    Runs.GetLoop().TickFrames(2);
    UWidgetTutorialDetail* Guide = Controller->GetWidgetTutorialDetail();
    ASSERT_NE(Guide, nullptr);
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "the tip waits for the guide";

    // Stands in for the player closing the guide, which is what opens the tip.
    Guide->OnGuideClosed.Broadcast();
    EXPECT_EQ(Shown(), FString(TEXT("Guide_Wave0")));
    // The tip is removed first, so that a second close event could only show it again if the
    // handler were still bound.
    Controller->CloseTutorialTip(FName(TEXT("Guide_Wave0")), false, true);
    Runs.GetLoop().AdvanceSeconds(0.5);
    Guide->OnGuideClosed.Broadcast();
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "unbound after the first close";
}

TEST_F(TutorialCombatRoomComponentTest, TheOverlayFadesInFixedStepsWhateverTheFrameTime)
{
    MakeRoom(1);
    TutorialDarkOverlayData& Overlay = AddOverlay(0);
    Overlay.Duration = 1.0f;
    Tell(ECombatRoomState::StartCombatRoom, 0);
    ASSERT_NE(Component->OverlayWidget, nullptr);
    EXPECT_TRUE(Viewport()->IsWidgetAdded(Component->OverlayWidget)) << "a plain border on the viewport";
    // Below widgets at order 0, so the overlay darkens the game without covering them.
    EXPECT_EQ(Viewport()->GetWidgetZOrder(Component->OverlayWidget), -1);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    // 1.25 - 1 leaves 0.25 seconds for the fade, which is fifteen steps of 1/60 second.
    EXPECT_NEAR(Controller->GetPlayerHUDTimeRemaining(), 1.25f, 1e-4f) << "Duration + FadeInTime";

    // Eight 20 ms frames are 0.16 s: nine whole 1/60 s ticks of the fifteen of the fade.
    for (int32 Frame = 0; Frame < 8; ++Frame)
    {
        Runs.GetLoop().Tick(0.02);
    }
    // Nine steps of fifteen give 0.6. A fade scaled by the frame time would be at 0.16 / 0.25 =
    // 0.64.
    EXPECT_NEAR(Opacity(), 0.6f, 1e-4f);
    Runs.GetLoop().AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);

    // Held for its duration, then faded out over FadeOutTime and removed.
    Runs.GetLoop().AdvanceSeconds(0.95);
    // 0.16 + 0.2 + 0.95 = 1.31 seconds have passed, just over the 1.25, so the fade-out has begun
    // but is not finished.
    ASSERT_NE(Component->OverlayWidget, nullptr);
    EXPECT_LT(Opacity(), 1.0f);
    // Kept here because the component drops its own pointer, and the viewport still has to be
    // asked about the widget.
    UWidget* Border = Component->OverlayWidget;
    Runs.GetLoop().AdvanceSeconds(0.3);
    EXPECT_EQ(Component->OverlayWidget, nullptr);
    EXPECT_FALSE(Viewport()->IsWidgetAdded(Border));
}

TEST_F(TutorialCombatRoomComponentTest, AnOverlayWithoutDurationStaysUntilTheWaveCloses)
{
    MakeRoom(1);
    AddOverlay(0);
    Tell(ECombatRoomState::StartCombatRoom, 0);
    // With no duration set there is no sum to use, so the player HUD is requested for an hour.
    EXPECT_NEAR(Controller->GetPlayerHUDTimeRemaining(), 3600.0f, 1e-2f);
    Runs.GetLoop().AdvanceSeconds(30.0);
    ASSERT_NE(Component->OverlayWidget, nullptr);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);

    // The close starts the same fade-out as a finished duration, so the widget needs a moment
    // before it is gone.
    Tell(ECombatRoomState::EndCombatRoom, 0);
    Runs.GetLoop().AdvanceSeconds(0.3);
    EXPECT_EQ(Component->OverlayWidget, nullptr);
}

TEST_F(TutorialCombatRoomComponentTest, TheFreezeSlowsTimeUntilTheBurningFormInput)
{
    MakeRoom(1);
    TutorialDarkOverlayData& Overlay = AddOverlay(0);
    Overlay.bFreezeUntilIgnite = true;
    // Below the lower limit on purpose: the request further down must carry 0.01 and not this
    // value.
    Overlay.FreezeWorldTimeDilation = 0.001f;
    Tell(ECombatRoomState::StartCombatRoom, 0);
    EXPECT_TRUE(Component->IsFrozen());
    EXPECT_FLOAT_EQ(Opacity(), 1.0f) << "full at once";

    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(Room);
    ASSERT_NE(SlowTime, nullptr);
    // The component itself is the key of the request, and the same key is used below to check that
    // it was removed.
    const SlowTimeDataContainer* Request = SlowTime->FindSlowTimeRequest(Component);
    ASSERT_NE(Request, nullptr);
    const SlowTimeDataParameters& Data = Request->Parameters;
    // Time blends from 1 down to 0.01 within 0.4 seconds, for the world and for the player alike.
    EXPECT_FLOAT_EQ(Data.SlowTimeDuration, 0.4f);
    EXPECT_FLOAT_EQ(Data.GlobalTimeDilation, 1.0f);
    EXPECT_FLOAT_EQ(Data.EndGlobalTimeDilation, 0.01f) << "never below 0.01";
    EXPECT_FLOAT_EQ(Data.SlowTimePlayer.TimeDilation, 1.0f);
    EXPECT_FLOAT_EQ(Data.SlowTimePlayer.EndTimeDilation, 0.01f);
    EXPECT_EQ(Data.GlobalBlendOption, EAlphaBlendOption::HermiteCubic);
    EXPECT_EQ(Data.SlowTimePlayer.BlendOption, EAlphaBlendOption::HermiteCubic);
    EXPECT_TRUE(Data.bUsingTimeRatioForCurve);
    // The request does not end with its 0.4 seconds; the slow time stays until the input removes
    // it.
    EXPECT_FALSE(Data.bAutoDisableByDuration);
    // On slowed time the blend would hold itself back more and more as it went on.
    EXPECT_TRUE(Data.bUpdateTimeWithRealTime);

    Runs.GetLoop().AdvanceSeconds(1.0);
    EXPECT_LT(Runs.World()->GetWorldSettings()->TimeDilation, 0.05f) << "the blend ran on real time";

    // Calls the bound handler with an empty action instance, so no key press has to be simulated.
    Component->OnIgniteInputPressed(FInputActionInstance());
    EXPECT_FALSE(Component->IsFrozen());
    EXPECT_FALSE(SlowTime->HasSlowTimeRequest(Component));
    // Both dilations are back at 1 at once, before another frame is ticked.
    EXPECT_FLOAT_EQ(Runs.World()->GetWorldSettings()->TimeDilation, 1.0f);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.0f);
    Runs.GetLoop().AdvanceSeconds(0.3);
    EXPECT_EQ(Component->OverlayWidget, nullptr) << "faded out after the input";
}

TEST_F(TutorialCombatRoomComponentTest, WithTheBurningBuffOnTheOverlayDoesNotFreeze)
{
    MakeRoom(1);
    AddOverlay(0).bFreezeUntilIgnite = true;
    // Set before the room starts, since the component looks at the buff when it opens the overlay.
    Player->bIsBurningBuffActive = true;
    Tell(ECombatRoomState::StartCombatRoom, 0);
    EXPECT_FALSE(Component->IsFrozen());
    // The overlay is still full at once, as with a freeze; only the slowing of time is left out.
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    Runs.GetLoop().AdvanceSeconds(5.0);
    EXPECT_NE(Component->OverlayWidget, nullptr) << "stays until the wave's tutorial closes";
    Tell(ECombatRoomState::EndCombatRoom, 0);
    Runs.GetLoop().AdvanceSeconds(0.3);
    EXPECT_EQ(Component->OverlayWidget, nullptr);
}

TEST_F(TutorialCombatRoomComponentTest, TheOverridesSetHitPointsQiAndIgniteStacks)
{
    MakeRoom(1);
    // A controller whose content made the player HUD.
    auto* Filled = Runs.World()->SpawnActor<AFilledTestController>();
    // The player changes controllers, so the overlay reaches the HUD of this one.
    Filled->Possess(Player);
    UWidgetPlayerHUD* HUD = Filled->GetWidgetPlayerHUD();
    ASSERT_NE(HUD, nullptr);
    // Everything is switched off first, so a gauge found on at the end was switched on by the
    // overlay.
    HUD->EnableHUDComponent(EPlayerHUDComponentType::All, false);
    UPlayerIgniteSkillComponent* Ignite = Player->IgniteSkillComponent;
    ASSERT_NE(Ignite, nullptr);
    struct Case
    {
        const TCHAR* Name;
        float IgnitePercent;
        bool bBlockedGauge;
        int32 ExpectedStacks;
    };
    // Of 3 stacks, 0.5 gives 1.5 and rounds to 2, while 1.5 gives 4.5 and is capped at 3. In the
    // last case the gauge has an infinite maximum, so filling it never yields a stack and the
    // component has to give up.
    const Case Cases[] = {
        {TEXT("half of three rounds up"), 0.5f, false, 2},
        {TEXT("above the maximum stops at it"), 1.5f, false, 3},
        {TEXT("a gauge that takes nothing stops"), 1.0f, true, 0},
    };
    for (const Case& Test : Cases)
    {
        SCOPED_TRACE(Test.Name);
        // Stacks, gauge, hit points and qi are set again for each case, because the same player
        // carries them over from the last one.
        Ignite->StacksCount.MaxValue = 3;
        Ignite->StacksCount.SetValue(0);
        Ignite->IgniteSkillGauge.MaxValue =
            Test.bBlockedGauge ? std::numeric_limits<float>::infinity() : 100.0f;
        Ignite->IgniteSkillGauge.SetValue(0.0f);
        Player->HitPoint.MaxValue = 200.0f;
        Player->SetHitPoint(10.0f);
        Player->SetMaxQi(5, true);
        Player->SetQiValue(0);
        TutorialDarkOverlayData Overlay;
        Overlay.bOverrideHP = true;
        Overlay.HPPercent = 0.5f;
        Overlay.bOverrideQi = true;
        Overlay.QiPercent = 0.5f;
        Overlay.bOverrideIgnite = true;
        Overlay.IgnitePercent = Test.IgnitePercent;
        Component->ShowDarkOverlay(Overlay);
        // Half of the maximum of 200, whatever the value was before.
        EXPECT_FLOAT_EQ(Player->HitPoint.Value, 100.0f);
        EXPECT_EQ(Player->GetQiValue(), 3) << "2.5 rounds half up";
        EXPECT_EQ(Player->GetIgniteStacksCount(), Test.ExpectedStacks);
        // Lets the overlay fade away completely, so the next case opens a new one.
        Component->EndDarkOverlay();
        Runs.GetLoop().AdvanceSeconds(0.3);
    }
    // The three overridden gauges are switched on; the others stay off.
    const FString Dump = HUD->DescribeForDump();
    // The text begins at the start of the list of switched-off parts, so a hit point, qi or ignite
    // gauge listed ahead of these would break the match.
    EXPECT_NE(Dump.Find(TEXT(" off=Instant,QuickshotStance,ReviveCounter,CharmBar")), INDEX_NONE) << *Dump;
    EXPECT_TRUE(HUD->IsHUDComponentEnabled(EPlayerHUDComponentType::Ignite));
}

TEST_F(TutorialCombatRoomComponentTest, OnAnotherActorTheComponentDoesNothing)
{
    AActor* Other = Runs.World()->SpawnActor<AActor>();
    auto* Stray = NewObject<UTutorialCombatRoomComponent>(Other);
    Stray->RegisterComponent();
    EXPECT_FALSE(Stray->OwnerCombatRoom.IsValid());
    // The entry would open an overlay on a room, so the missing room is the only thing that can
    // prevent it.
    Stray->TutorialWaveData.Add(0).TutorialType = ETutorialType::DarkOverlay;
    // Called directly, because this actor has no room delegate that could reach the component.
    Stray->OnCombatRoomUpdate(ECombatRoomState::StartCombatRoom, 0);
    EXPECT_EQ(Stray->OverlayWidget, nullptr);
}
