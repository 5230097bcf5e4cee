// What a combat room plays around its fight: the member intros before it activates, the spawn
// command, the music with its trigger parameters and fade-out, and the camera decorators.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Animation/AnimMontage.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Camera/PlayerCameraDecorators.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/Motion/NotifyHideMeshState.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Cutscene/MemberIntroCutsceneComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "MovieScene/MovieScene.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class APresentationTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(APresentationTestEnemy, ACharacterAIBase)
};

// The interface is inherited here and also declared in the class's reflection body below; keep the
// two together.
class APresentationTestInvader : public ACharacterBase, public IInvaderInterface
{
    DECLARE_CLASS(APresentationTestInvader, ACharacterBase)
};

// Writes the room's start and the commands a member receives to the event log.
class UPresentationTestListener : public UObject
{
    DECLARE_CLASS(UPresentationTestListener, UObject)
public:
    void HandleStart() { FTestScope::Get().Events().Add(TEXT("Start")); }
    void HandleCommand(UCommandBase* Command)
    {
        // The cast gives null for any other command. A spawn command without a montage is logged
        // as plain "Command" too, so "SpawnCommand" in the log proves that a montage was passed
        // along.
        const UCommandSpawnState* Spawn = Cast<UCommandSpawnState>(Command);
        FTestScope::Get().Events().Add(Spawn && Spawn->GetAnimMontage() ? TEXT("SpawnCommand") : TEXT("Command"));
    }
};

class CombatRoomPresentationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(Game.IsReady());
        Cutscenes = UCutSceneManager::Get(Game.World());
        ASSERT_NE(Cutscenes, nullptr);
        Room = Game.World()->SpawnActor<ACombatRoom>(FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator);
        Room->UniqueID = FName(TEXT("Presentation_Room"));
        Room->CombatRoomData.WaveList.Reset();
        Room->bDontSaveCombtRoom = true;
        Listener = NewObject<UPresentationTestListener>(Room);
        // Bound before any test touches the room, so a start that comes too early would show up in
        // the event log as well.
        Room->OnCombatRoomStart.AddDynamic(Listener, &UPresentationTestListener::HandleStart);
        Invader = Game.World()->SpawnActor<APresentationTestInvader>(FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator);
        Invader->HitPoint.SetMaxValue(100.0f);
        Invader->SetHitPoint(100.0f);
        Invader->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    }
    // Builds a sequence whose length is given in frames at 30 per second: 1.0 s ends at frame 30,
    // 0.5 s at frame 15. The cast drops any fraction of a frame, so pick lengths that are
    // multiples of 1/30 s if the exact end matters.
    ULevelSequence* MakeSequence(float Seconds)
    {
        ULevelSequence* Sequence = NewObject<ULevelSequence>(Game.World());
        Sequence->MovieScene = NewObject<UMovieScene>(Sequence);
        Sequence->MovieScene->DisplayRate = FFrameRate(30, 1);
        Sequence->MovieScene->PlaybackEndFrame = int32(Seconds * 30.0f);
        return Sequence;
    }
    // A member placed in the room (as the pre-placed ones are), with an intro of its own when given.
    APresentationTestEnemy* Place(ULevelSequence* Intro, const FVector& Location)
    {
        APresentationTestEnemy* Enemy = Game.World()->SpawnActor<APresentationTestEnemy>(Location, FRotator::ZeroRotator);
        Enemy->HitPoint.SetMaxValue(100.0f);
        Enemy->SetHitPoint(100.0f);
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        // Without an intro the member gets no component at all, which is how the tests make a
        // member that the room has to skip.
        if (Intro)
        {
            UMemberIntroCutsceneComponent* Component = NewObject<UMemberIntroCutsceneComponent>(Enemy);
            // Filled in before the component is registered, so it is complete by the time the
            // engine knows of it.
            Component->IntroCutscene.LevelSequence = Intro;
            Component->RegisterComponent();
        }
        Enemy->OnExecuteCommand.AddDynamic(Listener, &UPresentationTestListener::HandleCommand);
        // The order of the Place calls is the order in this list, and the intro test expects the
        // intros to play in that same order.
        Room->SpawnedMembers.Add(Enemy);
        return Enemy;
    }
    // Starts a track on the room and returns its component. The fade-out time is stored on the
    // room and takes effect later, when the music is stopped.
    UAudioComponent* StartMusic(float FadeOut)
    {
        USoundBase* Sound = NewObject<USoundBase>(Game.World());
        // A looping sound does not run out by itself, so a track that ends during a test was
        // stopped by the room.
        Sound->bLooping = true;
        Room->BackgroundMusic = Sound;
        Room->BackgroundMusicFadeOut = FadeOut;
        // The soft pointer is empty, which leaves the room's own BackgroundMusic, set above, as
        // the sound to play.
        Room->StartBackgroundMusic(TSoftObjectPtr<USoundBase>());
        return Room->GetBackgroundMusicComponent();
    }
    TArray<FString>& Events() { return FTestScope::Get().Events().Events; }

    // Declared ahead of the raw pointers below, which refer to objects living in this game's world
    // and do not own them. The fixture is built anew for each test.
    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UCutSceneManager* Cutscenes = nullptr;
    ACombatRoom* Room = nullptr;
    UPresentationTestListener* Listener = nullptr;
    APresentationTestInvader* Invader = nullptr;
};
} // namespace

IMPLEMENT_CLASS(APresentationTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(APresentationTestInvader, "/Script/ProductionTests")
{
    Class.Interface<IInvaderInterface>();
}
IMPLEMENT_CLASS(UPresentationTestListener, "/Script/ProductionTests")
{
    // Dynamic delegates reach their handler through reflection, so a handler bound with AddDynamic
    // has to be listed here as well as declared in the class.
    REFLECT_FUNCTION(Class, HandleStart);
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"});
}

TEST_F(CombatRoomPresentationTest, TwoIntrosPlayInOrderThenTheRoomActivatesSkippingAMemberWithout)
{
    ULevelSequence* First = MakeSequence(1.0f);
    ULevelSequence* Second = MakeSequence(0.5f);
    Place(First, FVector(1000.0, 100.0, 500.0));
    Place(nullptr, FVector(1000.0, 200.0, 500.0));
    // This member has no intro component; its intro comes from the record stored under it in
    // MemberIntros. The test thus covers both sources of an intro, with a member that has neither
    // in between.
    APresentationTestEnemy* Recorded = Place(nullptr, FVector(1000.0, 300.0, 500.0));
    // A placed member's record carries its intro and its spawn montage.
    MemberIntroRecord Record;
    Record.Intro.LevelSequence = Second;
    UAnimMontage* Montage = NewObject<UAnimMontage>(Game.World());
    Record.SpawnMontage = Montage;
    Room->MemberIntros.Add(Recorded, Record);

    Room->SetUpCombatRoomAndActivate(Invader);
    // Checked with no frame in between: the first intro is requested inside the call itself.
    EXPECT_EQ(Cutscenes->LastInstantLevelSequence.Get(), First);
    EXPECT_TRUE(Room->bWaitingForIntro);
    EXPECT_EQ(Room->CurrentWaveIndex, -1) << "the room waits for its intros";
    // 0.9 s into a 1.0 s intro, so a second request at this point would mean that the intros
    // overlap.
    Game.AdvanceSeconds(0.9);
    EXPECT_EQ(Cutscenes->InstantSequenceRequestCount, 1);

    // Now at 1.1 s: the first intro ended at about 1.0 s and the second, 0.5 s long, is under way
    // until about 1.5 s.
    Game.AdvanceSeconds(0.2);
    EXPECT_EQ(Cutscenes->LastInstantLevelSequence.Get(), Second) << "the second plays once the first ended";
    // The first member has no montage, so the single entry belongs to the second. "Start" is still
    // missing, because the room has not activated.
    EXPECT_EQ(Events(), TArray<FString>{TEXT("SpawnCommand")}) << "with its spawn montage";
    EXPECT_EQ(Room->CurrentWaveIndex, -1);

    // Now at 1.7 s, past the end of the second intro. The wave index goes from -1 to 0 although
    // the wave list is empty, so it shows activation and not that a wave was spawned.
    Game.AdvanceSeconds(0.6);
    EXPECT_EQ(Cutscenes->InstantSequenceRequestCount, 2) << "the member without an intro is skipped";
    EXPECT_FALSE(Room->bWaitingForIntro);
    EXPECT_EQ(Room->CurrentWaveIndex, 0);
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("SpawnCommand"), TEXT("Start")}));
}

TEST_F(CombatRoomPresentationTest, AResetMidIntroStopsItsIntroAndNothingActivatesLater)
{
    Place(MakeSequence(1.0f), FVector(1000.0, 100.0, 500.0));
    // A second intro is queued so that the reset has something pending to drop besides the one
    // that is playing.
    Place(MakeSequence(1.0f), FVector(1000.0, 200.0, 500.0));
    Room->SetUpCombatRoomAndActivate(Invader);
    ASSERT_TRUE(Cutscenes->IsCutscenePlaying());
    Game.AdvanceSeconds(0.5);

    Room->ResetCombatRoom(false, false);
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying()) << "the room's own intro stops";
    EXPECT_FALSE(Room->bWaitingForIntro);
    EXPECT_TRUE(Room->PendingIntros.IsEmpty());
    // Long enough for the remaining 0.5 s and the whole second intro of 1.0 s, so a timer or queue
    // entry that outlived the reset would have shown itself.
    Game.AdvanceSeconds(3.0);
    EXPECT_EQ(Cutscenes->InstantSequenceRequestCount, 1);
    EXPECT_EQ(Room->CurrentWaveIndex, -1);
    EXPECT_TRUE(Events().IsEmpty());
}

TEST_F(CombatRoomPresentationTest, ACancelLeavesAnotherCutsceneAlone)
{
    // Requested straight from the manager, so the room has no record of this sequence. The waiting
    // flag is then set by hand to bring the room into the state where a cancel could wrongly stop
    // it.
    ASSERT_TRUE(Cutscenes->PlayInstantLevelSequence(MakeSequence(2.0f), InstanceCutsceneContext()));
    Room->bWaitingForIntro = true;
    Room->CancelMemberIntros();
    EXPECT_TRUE(Cutscenes->IsCutscenePlaying()) << "not the room's sequence";
    EXPECT_TRUE(Room->bWaitingForIntro) << "no intro of the room was under way";
}

TEST_F(CombatRoomPresentationTest, TheSpawnCommandHidesAMemberWhoseMontageHidesTheMesh)
{
    struct FCase
    {
        const char* Name;
        bool bOnMontage;
        bool bOnSegment;
        bool bHidden;
    };
    const FCase Cases[] = {
        {"plain montage", false, false, false},
        {"notify on the montage", true, false, true},
        {"notify on a slot segment's animation", false, true, true},
    };
    for (const FCase& Case : Cases)
    {
        // The log lasts for the whole test, so it is emptied for each case; otherwise the second
        // case would find two entries.
        Events().Reset();
        // A new member per case, because one hidden by an earlier case would stay hidden and spoil
        // the next check.
        APresentationTestEnemy* Member = Place(nullptr, FVector(1000.0, 0.0, 500.0));
        UAnimMontage* Montage = NewObject<UAnimMontage>(Game.World());
        FAnimNotifyEvent Hide;
        Hide.NotifyStateClass = NewObject<UNotifyHideMeshState>(Montage);
        if (Case.bOnMontage)
        {
            Montage->Notifies.Add(Hide);
        }
        // Here the outer montage carries no notify of its own. The room has to go from slot track
        // to segment to the referenced animation and look at the notifies there.
        if (Case.bOnSegment)
        {
            UAnimMontage* Inner = NewObject<UAnimMontage>(Game.World());
            Inner->Notifies.Add(Hide);
            FSlotAnimationTrack& Slot = Montage->SlotAnimTracks.AddDefaulted_GetRef();
            Slot.AnimTrack.AnimSegments.AddDefaulted_GetRef().AnimReference = Inner;
        }
        Room->PlaySpawnCommand(Member, Montage);
        EXPECT_EQ(Member->IsHidden(), Case.bHidden) << Case.Name;
        // Hiding does not replace the command: the member receives it once in all three cases.
        EXPECT_EQ(Events(), TArray<FString>{TEXT("SpawnCommand")}) << Case.Name;
        ASSERT_NE(Room->SpawnCommand, nullptr);
        EXPECT_EQ(Room->SpawnCommand->GetAnimMontage(), Montage) << Case.Name;
    }
}

TEST_F(CombatRoomPresentationTest, TriggerParametersRunOncePerEventUntilAReset)
{
    // NAME_None sits between two real names to show that an empty entry is passed over without
    // ending the list: three entries, two triggers.
    Room->ExecuteTriggerParameterOnCombatStart = {FName(TEXT("Intro")), NAME_None, FName(TEXT("Drums"))};
    Room->ExecuteTriggerParameterOnCombatReset = {FName(TEXT("Calm"))};
    Room->ExecuteBackgroundMusicTriggerParameter(ECombatEvent::OnStart);
    EXPECT_TRUE(Room->ExecutedMusicEvents.IsEmpty()) << "no component: not marked, so it may run later";

    UAudioComponent* Music = StartMusic(0.0f);
    ASSERT_NE(Music, nullptr);
    Room->ExecuteBackgroundMusicTriggerParameter(ECombatEvent::OnStart);
    // The repeated call adds nothing, so the list below holds each name once.
    Room->ExecuteBackgroundMusicTriggerParameter(ECombatEvent::OnStart);
    EXPECT_EQ(Music->GetTriggeredParameters(), (TArray<FName>{FName(TEXT("Intro")), FName(TEXT("Drums"))}));

    // The track has to survive the reset, or there would be no component left to receive "Calm"
    // and the second "Intro".
    Room->StopBackgroundMusicOnCombatReset = false;
    Room->ResetCombatRoom(false, false);
    // Empty even though the reset has just triggered "Calm", so the reset event leaves no mark
    // behind either.
    EXPECT_TRUE(Room->ExecutedMusicEvents.IsEmpty());
    EXPECT_EQ(Music->GetTriggerParameterCount(FName(TEXT("Calm"))), 1);
    Room->ExecuteBackgroundMusicTriggerParameter(ECombatEvent::OnStart);
    EXPECT_EQ(Music->GetTriggerParameterCount(FName(TEXT("Intro"))), 2) << "a reset lets the start run again";
}

// A stopped track destroys itself (held weakly here): at once without a fade, after its fade
// otherwise.
TEST_F(CombatRoomPresentationTest, TheMusicStopsAtOnceWithoutAFadeAndAfterItsFadeOtherwise)
{
    TWeakObjectPtr<UAudioComponent> Music = StartMusic(0.0f);
    ASSERT_TRUE(Music.IsValid());
    EXPECT_TRUE(Music->IsPlaying());
    Room->StopBackgroundMusic();
    // Either outcome is accepted here, a component already gone or one that is merely silent; its
    // removal is checked one frame later.
    EXPECT_FALSE(Music.IsValid() && Music->IsPlaying()) << "a fade of 0 stops at once";
    EXPECT_EQ(Room->GetBackgroundMusicComponent(), nullptr);
    Game.TickFrames(1);
    EXPECT_FALSE(Music.IsValid()) << "and the stopped track is gone";

    Music = StartMusic(2.0f);
    ASSERT_TRUE(Music.IsValid());
    Room->StopBackgroundMusic();
    EXPECT_EQ(Room->GetBackgroundMusicComponent(), nullptr) << "forgotten at once";
    Game.AdvanceSeconds(1.0);
    ASSERT_TRUE(Music.IsValid());
    EXPECT_TRUE(Music->IsPlaying()) << "still fading";
    // Halfway through the 2 s fade. A linear fade from full volume would stand at 0.5, so 0.75
    // leaves room for another curve while still proving that the volume has dropped.
    EXPECT_LT(Music->GetEffectiveVolume(), 0.75f);
    // 2.1 s after the stop, just beyond the fade.
    Game.AdvanceSeconds(1.1);
    EXPECT_FALSE(Music.IsValid()) << "stopped and gone after its 2 s fade";
}

TEST_F(CombatRoomPresentationTest, TheFirstTickStartsTheMusicOnceAndTheInvadersDeathReleasesIt)
{
    // Set directly and not through StartMusic, so that the room itself has to start the track.
    Room->BackgroundMusic = NewObject<USoundBase>(Game.World());
    // The member has no intro, so the room activates within the call below and no time has to pass
    // first.
    Place(nullptr, FVector(1000.0, 0.0, 500.0));
    Room->SetUpCombatRoomAndActivate(Invader);
    ASSERT_EQ(Room->CurrentWaveIndex, 0);
    EXPECT_EQ(Room->GetBackgroundMusicComponent(), nullptr) << "the music waits for the first tick";
    Game.TickFrames(1);
    UAudioComponent* Music = Room->GetBackgroundMusicComponent();
    ASSERT_NE(Music, nullptr);
    EXPECT_TRUE(Music->IsPlaying());
    EXPECT_FALSE(Room->bPendingMusicStart);
    Game.TickFrames(2);
    // Comparing the component pointer catches a restart, which would have put a new component in
    // its place.
    EXPECT_EQ(Room->GetBackgroundMusicComponent(), Music) << "started once";
}

TEST_F(CombatRoomPresentationTest, ALockTargetOverrideWithGameplayGivesTwoRequests)
{
    AActor* Owner = Game.World()->SpawnActor<AActor>();
    UPlayerCameraComponent* Camera = NewObject<UPlayerCameraComponent>(Owner);
    // This entry asks for both camera modes with the lock-target override, and so is applied as
    // two separate requests. The plain entry after it gives one, which makes the three expected
    // below.
    PlayerCameraDecoratorCombatRoomParams Entry;
    Entry.bCameraModeGameplay = true;
    Entry.Advanced.bCameraModeLockTarget = true;
    Entry.Advanced.bOverrideLockTargetDecorators = true;
    Entry.CameraDecorator = NewObject<UPlayerCameraDecoratorFieldOfView>(Room);
    PlayerCameraDecoratorCombatRoomParams Plain;
    Plain.CameraDecorator = NewObject<UPlayerCameraDecoratorFieldOfView>(Room);
    Room->CameraDecorators = {Entry, Plain};

    Room->AddCameraDecorators(nullptr);
    EXPECT_TRUE(Room->AppliedCameraDecorators.IsEmpty()) << "a null camera is ignored";
    Room->AddCameraDecorators(Camera);
    ASSERT_EQ(Room->AppliedCameraDecorators.Num(), 3);
    TArray<FString> Entries;
    for (const ActivePlayerCameraDecoratorData& Active : Camera->GetActiveCameraDecorators())
    {
        // Writes each request as "(priority type, priority)" followed by the gameplay and
        // lock-target flags as digits: "(2, -1) 01" is a request for lock target alone.
        Entries.Add(FString::Printf(TEXT("(%d, %d) %d%d"), int32(Active.PriorityType), Active.Priority,
                                    int32(Active.bCameraModeGameplay), int32(Active.bCameraModeLockTarget)));
    }
    // Sorted so that the check does not depend on the order in which the camera keeps its
    // requests.
    Entries.Sort();
    EXPECT_EQ(Entries, (TArray<FString>{TEXT("(1, 0) 10"), TEXT("(1, 0) 10"), TEXT("(2, -1) 01")}));

    Room->RemoveCameraDecorators(Camera);
    EXPECT_TRUE(Room->AppliedCameraDecorators.IsEmpty());
    EXPECT_TRUE(Camera->GetActiveCameraDecorators().IsEmpty());
}

TEST_F(CombatRoomPresentationTest, APhaseDestroysItsLoadedActorsAndLoadsNothing)
{
    AActor* Loaded = Game.World()->SpawnActor<AActor>();
    AActor* OtherPhase = Game.World()->SpawnActor<AActor>();
    CombatRoomDestroyActors EndWave;
    EndWave.Actors.Add(Loaded);
    // Names an actor in a level that this test does not load, so the soft pointer has no object to
    // resolve to.
    EndWave.Actors.Add(TSoftObjectPtr<AActor>(FSoftObjectPath(TEXT("/Game/Maps/NotLoaded.NotLoaded:PersistentLevel.Gate"))));
    Room->CombatRoomData.DestroyActors.Add(ECombatRoomState::EndWave, EndWave);
    CombatRoomDestroyActors EndRoom;
    EndRoom.Actors.Add(OtherPhase);
    Room->CombatRoomData.DestroyActors.Add(ECombatRoomState::EndCombatRoom, EndRoom);

    // The phase is entered directly, without running a fight, so just the EndWave list comes into
    // play.
    Room->OnEnterCombatRoomState(ECombatRoomState::EndWave, 0);
    // Destruction may be complete or still under way, and both count. The validity test comes
    // first so that the actor is not asked once it is gone.
    EXPECT_TRUE(!IsValid(Loaded) || Loaded->IsActorBeingDestroyed());
    EXPECT_TRUE(IsValid(OtherPhase) && !OtherPhase->IsActorBeingDestroyed()) << "another phase's list waits";
    EXPECT_FALSE(Game.Log().Contains(TEXT("NotLoaded"))) << "an unloaded reference is skipped, not loaded";
}
