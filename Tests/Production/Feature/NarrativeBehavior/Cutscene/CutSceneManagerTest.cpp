// The cutscene manager's queue around a real player and controller: tables and instant sequences
// queued, replaced and inserted, the context applied once per entry and undone, the wait for an
// acceptable player state, played rows saved, the camera return, and skipping.
#include "Feature/Narrative/Cutscene/CutSceneManager.h"

#include "../../Player/PlayerCharacterTestSupport.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Camera/Controller/PlayerCameraControllerLookAtActor.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/Component/ActorSmoothRotationComponent.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/MovieScene.h"
#include "MovieScene/MovieSceneTracks.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Drives the cutscene manager by its own calls and by loop ticks, then reads back the queue, the
// blocks held on the player and the announcements. A listener adds each announcement to this
// shared log, which SetUp empties and tests reset midway to look at a single step. Sequences and
// tables are built in memory with known lengths, so that Advance can stop on a chosen side of an
// entry's end. Whether the save was written shows in its version text, which SetUp sets to a
// marker. SetUp must assign the player and the save before a test plays anything.
TArray<FString> GCutsceneEvents;

// Writes the manager's and the player's announcements to the event log.
class UCutsceneTestListener : public UObject
{
    // Dynamic delegates bind to reflected functions of a UObject, so the handlers live in a class
    // of their own and are registered in its reflection block below.
    DECLARE_CLASS(UCutsceneTestListener, UObject)
public:
    void HandleStarted(const CutsceneContext&) { GCutsceneEvents.Add(TEXT("Started")); }
    void HandleFinished() { GCutsceneEvents.Add(TEXT("Finished")); }
    void HandleSkipped() { GCutsceneEvents.Add(TEXT("Skipped")); }
    void HandleResetFSM() { GCutsceneEvents.Add(TEXT("ResetFSM")); }
};

FName N(const TCHAR* Name)
{
    return FName(Name);
}

class CutSceneManagerTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        // The log is a global and outlives the fixture, so entries from an earlier test would
        // otherwise remain.
        GCutsceneEvents.Reset();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Cutscenes = UCutSceneManager::Get(Game.World());
        ASSERT_NE(Cutscenes, nullptr);
        Cutscenes->PlayerCharacter = Player;
        Instance = Game.Runs().GameInstance();
        // A new save for each test, so no row counts as played because of an earlier one.
        Save = NewObject<UMainSaveGame>(Instance);
        Instance->CurrentSaveGameData = Save;
        // A write stamps the save with the project's version.
        Save->SetSaveGameVersion(TEXT("unwritten"));
        // Bound last, so whatever spawning the player announces stays out of the log.
        UCutsceneTestListener* Listener = NewObject<UCutsceneTestListener>(Cutscenes);
        Cutscenes->OnCutsceneStarted.AddDynamic(Listener, &UCutsceneTestListener::HandleStarted);
        Cutscenes->OnCutsceneFinished.AddDynamic(Listener, &UCutsceneTestListener::HandleFinished);
        Cutscenes->OnSkipAllCutscene.AddDynamic(Listener, &UCutsceneTestListener::HandleSkipped);
        Player->OnResetPlayerFSM.AddDynamic(Listener, &UCutsceneTestListener::HandleResetFSM);
    }

    // Frames at 30 a second; CutEnd >= 0 adds a camera cut over [0, CutEnd).
    ULevelSequence* MakeSequence(const TCHAR* Name, int32 Frames, int32 CutEnd = -1)
    {
        ULevelSequence* Sequence = NewObject<ULevelSequence>(Game.World(), N(Name));
        Sequence->MovieScene = NewObject<UMovieScene>(Sequence);
        Sequence->MovieScene->DisplayRate = FFrameRate(30, 1);
        Sequence->MovieScene->PlaybackEndFrame = Frames;
        // With the default of -1 the sequence keeps a null camera cut track, a case the camera
        // return test checks. Zero would still add a track, with an empty section.
        if (CutEnd >= 0)
        {
            UMovieSceneCameraCutTrack* Track = NewObject<UMovieSceneCameraCutTrack>(Sequence->MovieScene);
            UMovieSceneCameraCutSection* Cut = NewObject<UMovieSceneCameraCutSection>(Track);
            // A CutEnd of 60 ends the cut at 2 s.
            Cut->EndFrame = CutEnd;
            Track->Sections.Add(Cut);
            Sequence->MovieScene->CameraCutTrack = Track;
        }
        return Sequence;
    }
    // Rows Row_1.. of two-second sequences named <Name>_1..
    UDataTable* MakeTable(const TCHAR* Name, int32 Rows)
    {
        UDataTable* Table = NewObject<UDataTable>(Game.World(), N(Name));
        Table->SetRowStruct(CutSceneData::StaticStruct());
        // Counted from 1 to match the names the tests spell out. MakeTable(TEXT("Once"), 2) gives
        // Row_1 with Once_LS1 and Row_2 with Once_LS2, and the first row's saved ID is then
        // Once.Row_1.Once_LS1.
        for (int32 Index = 1; Index <= Rows; ++Index)
        {
            CutSceneData Row;
            Row.LevelSequence = MakeSequence(*FString::Printf(TEXT("%s_LS%d"), Name, Index), 60);
            Table->AddRow(FName(*FString::Printf(TEXT("Row_%d"), Index)), Row);
        }
        return Table;
    }
    // Answers "none" both when nothing plays and when the playing entry has no sequence, so a
    // comparison by name needs no null check.
    FString PlayingName() const
    {
        CutSceneData Playing;
        return Cutscenes->GetPlayingCutscene(Playing) && Playing.LevelSequence
                   ? Playing.LevelSequence->GetName()
                   : FString(TEXT("none"));
    }
    // A count, not a flag, so an entry that blocks twice or a missed release shows up as a wrong
    // number.
    int32 MovementBlocks() const
    {
        return Player->GetNotifyCharacter()[static_cast<int32>(EPlayerNotifyType::PreventInputMovement)];
    }
    int32 LookBlocks() const
    {
        return Player->GetNotifyCharacter()[static_cast<int32>(EPlayerNotifyType::PreventAddInputYaw)];
    }
    // Runs whole ticks, rounded to the nearest. The usual 2.1 s is 126 ticks, six more than a
    // two-second entry needs, and in a longer queue those six already run in the next entry.
    void Advance(double Seconds)
    {
        const int32 Frames = static_cast<int32>(Seconds * 60.0 + 0.5);
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Game.Runs().GetLoop().Tick(1.0 / 60.0);
        }
    }

    ACharacterPlayerBase* Player = nullptr;
    UCutSceneManager* Cutscenes = nullptr;
    UProductionGameInstance* Instance = nullptr;
    UMainSaveGame* Save = nullptr;
};
} // namespace

// AddDynamic finds a handler by its function name, so each one bound in SetUp has to be registered
// here under the same name.
IMPLEMENT_CLASS(UCutsceneTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleStarted, {"Context"});
    REFLECT_FUNCTION(Class, HandleFinished);
    REFLECT_FUNCTION(Class, HandleSkipped);
    REFLECT_FUNCTION(Class, HandleResetFSM);
}

TEST(CutsceneContextTest, DefaultsAndIdentifiers)
{
    // The tests below pass default contexts and rely on these values: a new table replaces the
    // queue, and movement and look input are blocked.
    const CutsceneContext Context;
    EXPECT_TRUE(Context.bIsForceStopAllPreviousCutscene);
    EXPECT_FALSE(Context.bIsSaveUniqueID);
    EXPECT_TRUE(Context.bIsSaveDurationIntoTotalTime);
    EXPECT_TRUE(Context.LSSettings.bDisableMovementInput);
    EXPECT_TRUE(Context.LSSettings.bDisableLookAtInput);
    EXPECT_FALSE(Context.LSSettings.bHideHud);
    EXPECT_TRUE(Context.bIsLimitMovementToWalk);
    EXPECT_TRUE(Context.bIsSwitchLoadCutsceneSubLevelInput);
    EXPECT_FALSE(Context.bCheckPlayerState);
    EXPECT_EQ(Context.AcceptablePlayerStates.Num(), 1);
    EXPECT_TRUE(Context.AcceptablePlayerStates.Contains(EFSMPlayerStateType::Idle));
    const InstanceCutsceneContext Instant;
    EXPECT_TRUE(Instant.bIsSkipOtherCutSceneInBuffer);
    EXPECT_FALSE(Instant.bIsUseLastActor);

    UDataTable* Table = NewObject<UDataTable>(GetTransientPackage(), N(TEXT("CS_Intro")));
    ULevelSequence* Sequence = NewObject<ULevelSequence>(GetTransientPackage(), N(TEXT("LS_Intro_01")));
    CutSceneData Row;
    Row.LevelSequence = Sequence;
    EXPECT_EQ(UCutSceneManager::MakeCutsceneUniqueID(Table, Row, N(TEXT("Row_1"))),
              N(TEXT("CS_Intro.Row_1.LS_Intro_01")));
    // The row name is part of the ID, so one sequence used in two rows is recorded separately for
    // each.
    EXPECT_NE(UCutSceneManager::MakeCutsceneUniqueID(Table, Row, N(TEXT("Row_2"))),
              UCutSceneManager::MakeCutsceneUniqueID(Table, Row, N(TEXT("Row_1"))));
    // Without a sequence the ID is None, not a partial name such as CS_Intro.Row_1.
    EXPECT_TRUE(UCutSceneManager::MakeCutsceneUniqueID(Table, CutSceneData(), N(TEXT("Row_1"))).IsNone());
}

TEST_F(CutSceneManagerTest, AForcedTableReplacesTheQueueBehindThePlayingEntryAndEachEntryBlocksMovementOnce)
{
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("A"), 3), CutsceneContext()));
    EXPECT_EQ(PlayingName(), TEXT("A_LS1"));
    EXPECT_EQ(MovementBlocks(), 1);
    EXPECT_EQ(LookBlocks(), 1);
    EXPECT_TRUE(Player->IsAllInputDisabled());
    CutSceneData First;
    Cutscenes->GetPlayingCutscene(First);
    // Held weakly, so the test can tell an actor that has stopped from one that is gone.
    const TWeakObjectPtr<ALevelSequenceActor> FirstActor =
        Cast<ALevelSequenceActor>(First.ActiveLevelSequenceActor.Get());
    ASSERT_TRUE(FirstActor.IsValid());

    CutsceneContext Polite;
    Polite.bIsForceStopAllPreviousCutscene = false;
    EXPECT_FALSE(Cutscenes->PlayCutScene(MakeTable(TEXT("B"), 2), Polite)) << "refused while playing";
    // The refused request must leave the three entries of A as they were.
    EXPECT_EQ(Cutscenes->CutsceneDataArray.Num(), 3);

    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("C"), 2), CutsceneContext()));
    EXPECT_EQ(PlayingName(), TEXT("C_LS1")) << "started from the stop event of the replaced entry";
    EXPECT_FALSE(FirstActor->GetSequencePlayer()->IsPlaying());
    // A_LS1, the entry that was playing, stays at the front, while A_LS2 and A_LS3 give way to the
    // two rows of C: 1 + 2 = 3, with C_LS2 at index 2.
    ASSERT_EQ(Cutscenes->CutsceneDataArray.Num(), 3);
    EXPECT_EQ(Cutscenes->CutsceneDataArray[2].LevelSequence->GetName(), TEXT("C_LS2"));
    EXPECT_EQ(MovementBlocks(), 1);

    Advance(2.1);
    EXPECT_EQ(PlayingName(), TEXT("C_LS2"));
    EXPECT_EQ(MovementBlocks(), 1) << "entries after the first block again, once";

    InstanceCutsceneContext Instant;
    // The insert cuts into C_LS2 and adds a fourth entry. C_LS2 does not resume afterwards: once
    // the insert's 2 s are over, nothing plays.
    ASSERT_TRUE(Cutscenes->PlayInstantLevelSequence(MakeSequence(TEXT("Insert"), 60), Instant));
    EXPECT_EQ(PlayingName(), TEXT("Insert"));
    EXPECT_EQ(Cutscenes->CutsceneDataArray.Num(), 4);
    EXPECT_EQ(MovementBlocks(), 1);

    Advance(2.1);
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying());
    EXPECT_EQ(MovementBlocks(), 0);
    EXPECT_EQ(LookBlocks(), 0);
    EXPECT_FALSE(Player->IsAllInputDisabled());
    EXPECT_FALSE(FirstActor.IsValid()) << "the queue's actors go when it finishes";
    // Finished comes once, at the very end. Replacing A with C and cutting in with the insert both
    // keep the same queue running, so neither announces an end.
    EXPECT_EQ(GCutsceneEvents, (TArray<FString>{TEXT("ResetFSM"), TEXT("Started"), TEXT("ResetFSM"),
                                                TEXT("Started"), TEXT("Started"), TEXT("Finished")}));
}

TEST_F(CutSceneManagerTest, ARequestWaitsForAnAcceptablePlayerStateWithInputOff)
{
    // Later counts are compared with this one, since the player may hold input locks before the
    // test begins.
    const int32 InputLocks = Player->GetDisableInputCount();
    Player->SetCurrentStateType(EFSMPlayerStateType::Attacking);
    CutsceneContext Context;
    Context.bCheckPlayerState = true;
    // True means that the request was accepted, not that it has started.
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Wait"), 1), Context));
    // IsCutscenePlaying also covers a request that is still waiting; bIsPlaying turns true when
    // the sequence starts.
    EXPECT_TRUE(Cutscenes->IsCutscenePlaying());
    EXPECT_FALSE(Cutscenes->bIsPlaying);
    EXPECT_EQ(Player->GetDisableInputCount(), InputLocks + 1);
    EXPECT_EQ(GCutsceneEvents, TArray<FString>{TEXT("ResetFSM")});
    Advance(0.5);
    EXPECT_FALSE(Cutscenes->bIsPlaying) << "still attacking";

    Player->SetCurrentStateType(EFSMPlayerStateType::Idle);
    // Read after the state change and just before the tick, so the comparison below measures that
    // tick alone.
    const int32 WaitLocks = Player->GetDisableInputCount();
    Game.Runs().GetLoop().Tick(1.0 / 60.0);
    EXPECT_TRUE(Cutscenes->bIsPlaying);
    EXPECT_EQ(PlayingName(), TEXT("Wait_LS1"));
    // An equal count means one lock was released and one taken. A leaked wait lock would leave the
    // count one too high here and again at the end.
    EXPECT_EQ(Player->GetDisableInputCount(), WaitLocks) << "the wait's lock gave way to the cutscene's";
    EXPECT_EQ(MovementBlocks(), 1);
    Advance(2.1);
    EXPECT_EQ(Player->GetDisableInputCount(), InputLocks);
}

TEST_F(CutSceneManagerTest, SavedTablesRecordTheirRowsOnceAndWriteAtTheEnd)
{
    CutsceneContext Saved;
    Saved.bIsSaveUniqueID = true;
    UDataTable* Table = MakeTable(TEXT("Once"), 2);
    ASSERT_TRUE(Cutscenes->PlayCutScene(Table, Saved));
    EXPECT_TRUE(Instance->HasCutsceneUniqueID(N(TEXT("Once.Row_1.Once_LS1"))));
    // Row_2 has not played yet. Both IDs are claimed as soon as the table starts, while the save
    // itself is written when the queue completes.
    EXPECT_TRUE(Instance->HasCutsceneUniqueID(N(TEXT("Once.Row_2.Once_LS2")))) << "claimed at start";
    EXPECT_EQ(Save->GetSaveGameVersion(), TEXT("unwritten")) << "not written yet";
    // Two entries of 2 s each, with 0.2 s to spare.
    Advance(4.2);
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying());
    EXPECT_NE(Save->GetSaveGameVersion(), TEXT("unwritten")) << "written when the queue completed";

    GCutsceneEvents.Reset();
    // The call returns false, yet Finished is still announced, so a listener that waits for the
    // end of the table gets its event.
    EXPECT_FALSE(Cutscenes->PlayCutScene(Table, Saved));
    EXPECT_EQ(GCutsceneEvents, (TArray<FString>{TEXT("ResetFSM"), TEXT("Finished")}))
        << "all played: finished at once";
    EXPECT_TRUE(Cutscenes->AreAllCutsceneRowsPlayed(Table));

    InstanceCutsceneContext Once;
    Once.bIsSaveUniqueID = true;
    ULevelSequence* Vision = MakeSequence(TEXT("Vision"), 30);
    ASSERT_TRUE(Cutscenes->PlayInstantLevelSequence(Vision, Once));
    // Stopped before its end, and it still counts as played in the next request.
    Cutscenes->StopCutscene();
    GCutsceneEvents.Reset();
    EXPECT_FALSE(Cutscenes->PlayInstantLevelSequence(Vision, Once)) << "Cutscene.Vision played";
    // Unlike a table with all its rows played, a refused instant sequence announces nothing.
    EXPECT_TRUE(GCutsceneEvents.IsEmpty());

    CutsceneContext Playthrough;
    Playthrough.bPlayOncePerPlaythrough = true;
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Run"), 1), Playthrough));
    Advance(2.1);
    // This ID goes into the character's progression data. Clearing the save's cutscene data below
    // does not remove it, and HasCutsceneUniqueID still finds it.
    EXPECT_TRUE(Instance->CurrentCharacterProgressionData.PlayedOncePerPlaythroughCutsceneIDs.Contains(
        N(TEXT("Run.Row_1.Run_LS1"))));
    Save->ClearCutSceneSaveData();
    EXPECT_TRUE(Instance->HasCutsceneUniqueID(N(TEXT("Run.Row_1.Run_LS1"))));
}

TEST_F(CutSceneManagerTest, APreloadedActorSurvivesAnUnsavedQueueAndGoesWithASavedOne)
{
    UDataTable* Table = MakeTable(TEXT("Pre"), 1);
    Cutscenes->PreLoadCutsceneData({Table});
    ASSERT_EQ(Cutscenes->PreloadedCutSceneDatas.Num(), 1);
    // A weak pointer shows whether the manager destroys the actor, without keeping it alive.
    const TWeakObjectPtr<AActor> Preloaded = Cutscenes->PreloadedCutSceneDatas[0].ActiveLevelSequenceActor;
    ASSERT_TRUE(Preloaded.IsValid());

    // This context records nothing, so the table can be played again and its preloaded actor is
    // still of use.
    ASSERT_TRUE(Cutscenes->PlayCutScene(Table, CutsceneContext()));
    EXPECT_TRUE(Cutscenes->IsCutsceneActorPlaying(Preloaded.Get())) << "the preloaded actor plays it";
    Advance(2.1);
    EXPECT_TRUE(Preloaded.IsValid()) << "kept for a replay";

    CutsceneContext Saved;
    Saved.bIsSaveUniqueID = true;
    ASSERT_TRUE(Cutscenes->PlayCutScene(Table, Saved));
    EXPECT_TRUE(Cutscenes->IsCutsceneActorPlaying(Preloaded.Get()));
    // The row is now recorded as played and would be refused next time, so the actor is not kept.
    Advance(2.1);
    EXPECT_FALSE(Preloaded.IsValid());
}

TEST_F(CutSceneManagerTest, TheCameraReturnTurnsThePlayerWhenTheCutEndsAndThePlayerIsPutBack)
{
    // Straight along +Y, which is the yaw of 90 degrees expected below.
    AActor* Target = Game.World()->SpawnActor<ACharacter>(FVector(0.0, 1000.0, 0.0), FRotator::ZeroRotator);
    ACharacterBase* Requester = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Requester, nullptr);
    ASSERT_NE(Requester->GetMesh(), nullptr);
    // X and Y are nonzero so that their removal during the cutscene is visible. Z must stay at -90
    // throughout, and the full offset must be back at the end.
    Requester->GetMesh()->SetRelativeLocation(FVector(10.0, 20.0, -90.0));
    const UPlayerCameraControllerLookAtActor* LookAt =
        Player->GetPlayerCameraComponent()->CameraControllerLookAtActor;

    InstanceCutsceneContext Context;
    Context.CameraReturnLookAtActor = Target;
    Context.RequestActor = Requester;
    Context.bMakePlayerImmortal = true;
    // 90 frames with the cut over the first 60: the cut ends at 2 s and the sequence at 3 s. The
    // ticks below stop at 1.9 s, 2.1 s and 3.1 s, one on each side of the cut's end and one past
    // the sequence's.
    ASSERT_TRUE(Cutscenes->PlayInstantLevelSequence(MakeSequence(TEXT("Return"), 90, 60), Context));
    EXPECT_TRUE(Requester->GetMesh()->GetRelativeLocation().Equals(FVector(0.0, 0.0, -90.0)));
    EXPECT_EQ(Player->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::Invulnerable);
    // The manager ticks here because it has to notice the end of the cut; once the player has been
    // turned it stops ticking.
    EXPECT_TRUE(Cutscenes->IsTickable());
    Advance(1.9);
    EXPECT_EQ(LookAt->LookAtActor.Get(), nullptr);
    Advance(0.2);
    EXPECT_EQ(LookAt->LookAtActor.Get(), Target) << "the cut ended at 2 s";
    EXPECT_NEAR(Player->SmoothRotationComponent->GetTargetRotation().Yaw, 90.0, 1e-3);
    EXPECT_FALSE(Cutscenes->IsTickable()) << "nothing left to wait for";
    Advance(1.0);
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying());
    EXPECT_EQ(LookAt->LookAtActor.Get(), nullptr) << "the turn stopped with the sequence";
    EXPECT_FALSE(Player->SmoothRotationComponent->IsRotating());
    EXPECT_EQ(Player->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::None);
    EXPECT_TRUE(Requester->GetMesh()->GetRelativeLocation().Equals(FVector(10.0, 20.0, -90.0)));
    EXPECT_FALSE(Requester->IsDisableFunctionsInCutscene());

    double Seconds = 0.0;
    // No track at all gives false, and so does a track whose one section is inactive. Seconds is
    // not read after either call.
    EXPECT_FALSE(UCutSceneManager::GetCameraCutEndTime(MakeSequence(TEXT("NoCut"), 30), Seconds));
    ULevelSequence* Inactive = MakeSequence(TEXT("Inactive"), 90, 30);
    Inactive->MovieScene->CameraCutTrack->Sections[0]->bIsActive = false;
    EXPECT_FALSE(UCutSceneManager::GetCameraCutEndTime(Inactive, Seconds)) << "no active section";
}

TEST_F(CutSceneManagerTest, SkippingEndsTheQueueOrClosesTheOpenSection)
{
    CutsceneContext Saved;
    Saved.bIsSaveUniqueID = true;
    Cutscenes->SkipCutscene();
    EXPECT_TRUE(GCutsceneEvents.IsEmpty()) << "nothing plays: nothing to skip";

    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Skip"), 3), Saved));
    // Drops the events of the start, so the log shows the skip alone.
    GCutsceneEvents.Reset();
    Cutscenes->SkipCutscene();
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying());
    EXPECT_EQ(GCutsceneEvents, (TArray<FString>{TEXT("Skipped"), TEXT("Finished")}));
    // One skip ends all three entries, and the write still happens although the queue did not play
    // through.
    EXPECT_NE(Save->GetSaveGameVersion(), TEXT("unwritten")) << "a skip saves the queue's rows";
    EXPECT_EQ(MovementBlocks(), 0);

    ASSERT_TRUE(
        Cutscenes->PlayInstantLevelSequence(MakeSequence(TEXT("Section"), 90), InstanceCutsceneContext()));
    // Marks 1.5 s of this 3 s sequence as the place to continue from. With a section set,
    // SkipCutscene only announces the skip, and the jump is made by OnSkipAndPlaySetupCutscene.
    Cutscenes->SetUpSkipCutsceneSection(1.5f, EUpdatePositionMethod::Jump);
    EXPECT_TRUE(Cutscenes->IsCutsceneSkippable());
    GCutsceneEvents.Reset();
    Cutscenes->SkipCutscene();
    EXPECT_TRUE(Cutscenes->IsCutscenePlaying()) << "a skip in a section keeps playing";
    EXPECT_EQ(GCutsceneEvents, TArray<FString>{TEXT("Skipped")});
    Cutscenes->OnSkipAndPlaySetupCutscene();
    CutSceneData Playing;
    ASSERT_TRUE(Cutscenes->GetPlayingCutscene(Playing));
    const ULevelSequencePlayer* SequencePlayer =
        Cast<ALevelSequenceActor>(Playing.ActiveLevelSequenceActor.Get())->GetSequencePlayer();
    // No tick has run since the jump, so the time is that of the mark itself.
    EXPECT_NEAR(SequencePlayer->GetCurrentTime().AsSeconds(), 1.5, 1e-3) << "the jump lands at the section";
    // 1.5 s remain after the jump, so 2 s reach the end.
    Advance(2.0);
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying());
    // The next part depends on this: it plays a new sequence against the same 1.5 s mark without
    // setting it again.
    EXPECT_TRUE(Cutscenes->IsCutsceneSkippable()) << "the end of the queue leaves the section marks";
    EXPECT_FALSE(Cutscenes->IsSkippingCutscene());

    ASSERT_TRUE(
        Cutscenes->PlayInstantLevelSequence(MakeSequence(TEXT("Past"), 180), InstanceCutsceneContext()));
    // At 2 s of 6 the mark lies behind. The jump does not go backwards; it goes to the end, and
    // one tick finishes the queue.
    Advance(2.0);
    Cutscenes->OnSkipAndPlaySetupCutscene();
    Game.Runs().GetLoop().Tick(1.0 / 60.0);
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying()) << "a section already passed jumps to the end";
    Cutscenes->StopCutscene();
    // Because the marks outlast the queue, they have to be cancelled explicitly.
    Cutscenes->CancelSkipCutsceneSection();
    EXPECT_FALSE(Cutscenes->IsCutsceneSkippable());
}

TEST_F(CutSceneManagerTest, AnEntryWithoutASequencePlayerIsSkippedAndTheQueueGoesOn)
{
    UDataTable* Broken = MakeTable(TEXT("Broken"), 1);
    Cutscenes->PreLoadCutsceneData({Broken});
    ASSERT_EQ(Cutscenes->PreloadedCutSceneDatas.Num(), 1);
    // Playing the table reuses this preloaded actor, so taking its player away makes the entry
    // impossible to start.
    Cast<ALevelSequenceActor>(Cutscenes->PreloadedCutSceneDatas[0].ActiveLevelSequenceActor.Get())
        ->SequencePlayer = nullptr;

    // The request is still accepted; the failed entry is logged and passed over, and the queue
    // ends because nothing follows it.
    EXPECT_TRUE(Cutscenes->PlayCutScene(Broken, CutsceneContext()));
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying()) << "not stuck playing an entry that never started";
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("no sequence player could be made for Broken_LS1")));
    // An entry that never started must not leave the player's movement blocked.
    EXPECT_EQ(MovementBlocks(), 0);

    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("After"), 1), CutsceneContext()));
    EXPECT_EQ(PlayingName(), TEXT("After_LS1")) << "later requests are not refused";
}
