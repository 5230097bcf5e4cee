// Combat camera sequences around a real player and its attack montage: the origin facing the
// target, the notify that plays the sequence driven by the montage, every way it stops, the blend
// back through a temporary camera, and the player's look input blocked exactly while it lasts.
#include "../../Player/PlayerCharacterTestSupport.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/NarrativeBehavior/Cutscene/NotifyCinematicCamera.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/MovieScene.h"
#include "UObject/UObjectGlobals.h"

// Covers combat camera sequences in two layers. The first tests check the origin transform and the
// notify's label without a world; the fixture then runs sequences on a spawned player. A sequence
// starts either from the notify inside a playing montage or from a direct call to the manager.
// Both routes show in the manager's CombatCameraSequenceActor, which the tests read to learn
// whether a sequence is alive, and in the count of look blocks on the player. SetUp hands the
// player to the manager before anything plays, and time then moves in fixed ticks of the game
// loop.
TEST(MakeCombatCameraOriginTest, TheOriginFacesAFarTargetElseTheFlatForward)
{
    // Away from the world's origin on all axes, so a target must be made relative to At before it
    // can give the expected direction.
    const FVector At(100.0, 200.0, 50.0);
    struct Case
    {
        const TCHAR* Name;
        FVector Forward;
        bool bHasTarget;
        FVector Target;
        FVector Facing;
    };
    // The offset (3, 4, 0) is 5 units long and too near to turn the origin. In (-100, 0, 300) the
    // height is dropped and -X remains. (1, 1, 5) flattens to (1, 1, 0), which normalises to
    // 1/sqrt(2) on each axis. Straight down flattens to a zero vector, which has no direction,
    // hence the +X fallback.
    const Case Cases[] = {
        {TEXT("target at 5 units keeps the forward"), FVector(0.0, 1.0, 0.0), true,
         At + FVector(3.0, 4.0, 0.0), FVector(0.0, 1.0, 0.0)},
        {TEXT("target at 100 units turns the origin"), FVector(0.0, 1.0, 0.0), true,
         At + FVector(-100.0, 0.0, 300.0), FVector(-1.0, 0.0, 0.0)},
        {TEXT("forward tilted is flattened"), FVector(1.0, 1.0, 5.0), false, FVector::ZeroVector,
         FVector(UE_INV_SQRT_2, UE_INV_SQRT_2, 0.0)},
        {TEXT("straight down falls back to +X"), FVector(0.0, 0.0, -1.0), false, FVector::ZeroVector,
         FVector(1.0, 0.0, 0.0)},
        {TEXT("no target"), FVector(-1.0, 0.0, 0.0), false, FVector::ZeroVector, FVector(-1.0, 0.0, 0.0)},
    };
    for (const Case& Each : Cases)
    {
        const FTransform Origin =
            MakeCombatCameraOrigin(At, Each.Forward, Each.bHasTarget ? &Each.Target : nullptr);
        EXPECT_TRUE(Origin.GetLocation().Equals(At)) << Each.Name;
        EXPECT_TRUE(Origin.GetRotation().GetForwardVector().Equals(Each.Facing, 1e-4)) << Each.Name;
        EXPECT_TRUE(Origin.GetScale3D().Equals(FVector::OneVector)) << Each.Name;
    }
}

TEST(NotifyCinematicCameraTest, TheNameCarriesTheSequence)
{
    UNotifyCinematicCamera* Notify = NewObject<UNotifyCinematicCamera>();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Cinematic Camera"));
    EXPECT_FLOAT_EQ(Notify->InterruptBlendOutTime, 0.3f);
    // The label is the last part of the path; this test creates no sequence object of that name.
    Notify->CameraSequence =
        TSoftObjectPtr<ULevelSequence>(FSoftObjectPath(TEXT("/Game/Cinematics/LS_Finisher.LS_Finisher")));
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Cinematic Camera (LS_Finisher)"));
}

namespace
{
// Holds one player, one notify and one montage that refers to that notify, so changing Notify in a
// test changes what Attack does. The fixture is rebuilt for each test, and such changes do not
// carry over.
class CombatCameraSequenceTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        // Both ways of starting a sequence need an anim instance, so a mesh that has none gets a
        // class here, and the instance is read again afterwards.
        if (!Player->GetMesh()->GetAnimInstance())
        {
            Player->GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
        }
        Anim = Player->GetMesh()->GetAnimInstance();
        ASSERT_NE(Anim, nullptr);
        Cutscenes = UCutSceneManager::Get(Game.World());
        ASSERT_NE(Cutscenes, nullptr);
        Cutscenes->PlayerCharacter = Player;
        Controller = Game.Controller();
        ASSERT_NE(Controller, nullptr);
        // 90 frames last 3 s, longer than the notify's window of 1 s, so in the montage tests the
        // window closes before the sequence could run out.
        Camera = MakeSequence(TEXT("LS_Finisher"), 90);
        Notify = NewObject<UNotifyCinematicCamera>(Game.World());
        Notify->CameraSequence = Camera;
        Attack = MakeMontage(TEXT("AM_Finisher"), Notify);
    }

    ULevelSequence* MakeSequence(const TCHAR* Name, int32 Frames)
    {
        ULevelSequence* Sequence = NewObject<ULevelSequence>(Game.World(), FName(Name));
        Sequence->MovieScene = NewObject<UMovieScene>(Sequence);
        // Frame counts are read at 30 a second: 60 frames give 2 s and 30 give 1 s.
        Sequence->MovieScene->DisplayRate = FFrameRate(30, 1);
        Sequence->MovieScene->PlaybackEndFrame = Frames;
        return Sequence;
    }
    // Two seconds; the notify's window runs from 0.5 s to 1.5 s.
    UAnimMontage* MakeMontage(const TCHAR* Name, UNotifyCinematicCamera* Window)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>(Game.World(), FName(Name));
        Montage->SequenceLength = 2.0f;
        // Zero blends keep fades out of the timing; a test that wants a fade passes its own time
        // to Montage_Stop.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        // With no next section the montage ends after one pass instead of looping back into the
        // window.
        Montage->AddSection(FName(TEXT("Default")), 0.0f, NAME_None);
        FAnimNotifyEvent Event;
        Event.NotifyStateClass = Window;
        Event.TriggerTime = 0.5f;
        Event.Duration = 1.0f;
        Montage->Notifies = {Event};
        return Montage;
    }
    void Advance(double Seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose a tick: 0.7 s gives 42 ticks and 1.0 / 60.0 gives one.
        const int32 Frames = static_cast<int32>(Seconds * 60.0 + 0.5);
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Game.Runs().GetLoop().Tick(1.0 / 60.0);
        }
    }
    // Yaw and pitch must be blocked equally often, which is checked on each call, so one number
    // can stand for both. It is a count, so a block taken twice shows as 2. The local Notify hides
    // the fixture's member of that name.
    int32 LookBlocks() const
    {
        const TArray<uint8>& Notify = Player->GetNotifyCharacter();
        const int32 Yaw = Notify[static_cast<int32>(EPlayerNotifyType::PreventAddInputYaw)];
        const int32 Pitch = Notify[static_cast<int32>(EPlayerNotifyType::PreventAddInputPitch)];
        EXPECT_EQ(Yaw, Pitch);
        return Yaw;
    }
    ULevelSequencePlayer* SequencePlayer() const
    {
        const ALevelSequenceActor* Actor = Cutscenes->CombatCameraSequenceActor.Get();
        return Actor ? Actor->GetSequencePlayer() : nullptr;
    }
    UDataTable* MakeTable()
    {
        UDataTable* Table = NewObject<UDataTable>(Game.World(), FName(TEXT("CS_Interrupt")));
        Table->SetRowStruct(CutSceneData::StaticStruct());
        CutSceneData Row;
        Row.LevelSequence = MakeSequence(TEXT("LS_Interrupt"), 60);
        Table->AddRow(FName(TEXT("Row_1")), Row);
        return Table;
    }
    // Starts a sequence with neither the notify nor a playing montage, so it runs on its own clock
    // and can reach its own end. Returns false when the manager refuses.
    bool PlayDirectly(ULevelSequence* Sequence)
    {
        return Cutscenes->PlayCombatCameraSequence(Sequence, FTransform::Identity, Anim, 7);
    }

    ACharacterPlayerBase* Player = nullptr;
    UAnimInstance* Anim = nullptr;
    UCutSceneManager* Cutscenes = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ULevelSequence* Camera = nullptr;
    UNotifyCinematicCamera* Notify = nullptr;
    UAnimMontage* Attack = nullptr;
};
} // namespace

TEST_F(CombatCameraSequenceTest, TheMontageDrivesThePausedSequenceThroughItsWindow)
{
    ASSERT_GT(Anim->Montage_Play(Attack), 0.0f);
    // The ticks stop at 0.4 s, before the window opens at 0.5 s, then at 0.7 s inside it, and
    // finally at 1.7 s, past its end at 1.5 s.
    Advance(0.4);
    EXPECT_FALSE(Cutscenes->CombatCameraSequenceActor.IsValid());
    Advance(0.3);
    ULevelSequencePlayer* Sequence = SequencePlayer();
    ASSERT_NE(Sequence, nullptr);
    EXPECT_FALSE(Sequence->IsPlaying()) << "paused: the montage drives it";
    const FAnimMontageInstance* Instance = Anim->GetActiveInstanceForMontage(Attack);
    ASSERT_NE(Instance, nullptr);
    // The ID ties the sequence to this one play of the montage, not just to the asset.
    EXPECT_EQ(Cutscenes->CombatCameraMontageInstanceID, Instance->GetInstanceID());
    // With the montage near 0.7 s the sequence should stand near 0.2 s, as its time counts from
    // the window's start. The tolerance is one sequence frame.
    EXPECT_NEAR(Sequence->GetCurrentTime().AsSeconds(), Instance->GetPosition() - 0.5, 1.0 / 30.0);
    EXPECT_TRUE(Cutscenes->LoadedCombatCameraSequences.Contains(Camera));
    EXPECT_EQ(LookBlocks(), 1);

    Advance(1.0);
    EXPECT_FALSE(Cutscenes->CombatCameraSequenceActor.IsValid()) << "the window's end stops it";
    EXPECT_EQ(LookBlocks(), 0);
    EXPECT_EQ(Cutscenes->CombatCameraMontageInstanceID, INDEX_NONE);
}

TEST_F(CombatCameraSequenceTest, AWindowEndingForAnotherAnimationLeavesTheSequence)
{
    ASSERT_GT(Anim->Montage_Play(Attack), 0.0f);
    Advance(0.7);
    ASSERT_TRUE(Cutscenes->CombatCameraSequenceActor.IsValid());
    UAnimMontage* Other = MakeMontage(TEXT("AM_Other"), Notify);
    // The event reference points at this local copy, so it has to outlive the NotifyEnd call.
    FAnimNotifyEvent OtherEvent = Other->Notifies[0];
    Notify->NotifyEnd(Player->GetMesh(), Other, FAnimNotifyEventReference(&OtherEvent, Other));
    EXPECT_TRUE(Cutscenes->CombatCameraSequenceActor.IsValid());
    EXPECT_EQ(LookBlocks(), 1);

    // The driving montage blending out stops it at the next tick of the window.
    Anim->Montage_Stop(0.2f, Attack);
    // One tick is far shorter than the 0.2 s fade, so the sequence must end when the montage
    // starts to blend out, not when the fade is over.
    Advance(1.0 / 60.0);
    EXPECT_FALSE(Cutscenes->CombatCameraSequenceActor.IsValid());
    EXPECT_EQ(LookBlocks(), 0);
}

TEST_F(CombatCameraSequenceTest, WithOnlyTheLastEnemyATargetIsNeededAndTheOriginFacesIt)
{
    // Set before the montage plays; Attack's event points at this same object.
    Notify->bOnlyOnLastEnemy = true;
    ASSERT_GT(Anim->Montage_Play(Attack), 0.0f);
    Advance(0.7);
    EXPECT_FALSE(Cutscenes->CombatCameraSequenceActor.IsValid()) << "no enemy target";
    // Ends the first play without a fade, so the second one opens its window afresh.
    Anim->Montage_Stop(0.0f, Attack);
    Advance(0.1);

    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    // Straight along +Y from the player, which makes (0, 1, 0) the expected facing.
    Enemy->SetActorLocation(Player->GetActorLocation() + FVector(0.0, 300.0, 0.0));
    Player->GetLockTargetComponent()->SetLockingTarget(Enemy);
    ASSERT_EQ(Player->GetAttackingTarget(), Enemy);
    ASSERT_GT(Anim->Montage_Play(Attack), 0.0f);
    Advance(0.7);
    const ALevelSequenceActor* Actor = Cutscenes->CombatCameraSequenceActor.Get();
    ASSERT_NE(Actor, nullptr) << "outside any room the target is enough";
    const UDefaultLevelSequenceInstanceData* Data =
        Cast<UDefaultLevelSequenceInstanceData>(Actor->DefaultInstanceData);
    ASSERT_NE(Data, nullptr);
    // A level sequence actor uses its instance data when this flag is set; without it the origin
    // would have no effect.
    EXPECT_TRUE(Actor->bOverrideInstanceData);
    EXPECT_TRUE(Data->TransformOrigin.GetRotation().GetForwardVector().Equals(FVector(0.0, 1.0, 0.0), 1e-4))
        << "facing the enemy";
}

TEST_F(CombatCameraSequenceTest, EveryRoadEndsTheSequenceAndGivesTheLookInputBack)
{
    UDataTable* Table = MakeTable();

    ASSERT_TRUE(PlayDirectly(Camera));
    // A weak pointer, so that the test can see the first actor go once the manager's own handle
    // points at the second.
    const TWeakObjectPtr<ALevelSequenceActor> First = Cutscenes->CombatCameraSequenceActor;
    ASSERT_TRUE(PlayDirectly(MakeSequence(TEXT("LS_Second"), 30)));
    EXPECT_FALSE(First.IsValid()) << "a second sequence stops the first";
    EXPECT_FALSE(Cutscenes->BlendBackCamera.IsValid()) << "without a blend";
    EXPECT_EQ(LookBlocks(), 1);

    // LS_Second has 30 frames, so it is over after 1 s.
    Advance(1.2);
    EXPECT_FALSE(Cutscenes->CombatCameraSequenceActor.IsValid()) << "its own end";
    EXPECT_EQ(LookBlocks(), 0);

    ASSERT_TRUE(PlayDirectly(Camera));
    ASSERT_TRUE(Cutscenes->PlayCutScene(Table, CutsceneContext()));
    EXPECT_FALSE(Cutscenes->CombatCameraSequenceActor.IsValid()) << "a cutscene stops it";
    // A count of 2 would mean that the camera sequence kept its block when the cutscene took its
    // own.
    EXPECT_EQ(LookBlocks(), 1) << "only the cutscene's own block";
    EXPECT_FALSE(PlayDirectly(Camera)) << "refused while a cutscene plays";
    Cutscenes->StopCutscene();
    EXPECT_EQ(LookBlocks(), 0);

    CutsceneContext Waiting;
    Waiting.bCheckPlayerState = true;
    // Attacking is not among the context's default acceptable states, so the request is accepted
    // but does not start. Idle and one tick below let it through.
    Player->CurrentStateType = EFSMPlayerStateType::Attacking;
    ASSERT_TRUE(Cutscenes->PlayCutScene(Table, Waiting));
    EXPECT_FALSE(PlayDirectly(Camera)) << "refused while a cutscene waits";
    Player->CurrentStateType = EFSMPlayerStateType::Idle;
    Advance(1.0 / 60.0);
    Cutscenes->StopCutscene();
    Cutscenes->bLoadingCutsceneSubLevels = true;
    EXPECT_FALSE(PlayDirectly(Camera)) << "refused while sub-levels load";
    Cutscenes->bLoadingCutsceneSubLevels = false;
    EXPECT_FALSE(Cutscenes->PlayCombatCameraSequence(nullptr, FTransform::Identity, Anim, 7));
    // Still zero after the refusals, so a refused call must not take a block.
    EXPECT_EQ(LookBlocks(), 0);
}

TEST_F(CombatCameraSequenceTest, AStopAfterACameraCutBlendsBackThroughATemporaryCamera)
{
    ASSERT_TRUE(PlayDirectly(Camera));
    ASSERT_EQ(Controller->GetViewTarget(), Player);
    ACameraActor* Shot =
        Game.World()->SpawnActor<ACameraActor>(FVector(500.0, 0.0, 200.0), FRotator::ZeroRotator);
    // The sequence has no camera cut track, so moving the view by hand plays the part of a cut.
    Controller->SetViewTarget(Shot);
    // The camera manager needs a tick to take up the new view before its location is read.
    Advance(1.0 / 60.0);
    const FVector ShotView = Controller->PlayerCameraManager->GetCameraLocation();

    Cutscenes->StopCombatCameraSequence(0.3f);
    ACameraActor* Blend = Cutscenes->BlendBackCamera.Get();
    ASSERT_NE(Blend, nullptr);
    EXPECT_TRUE(Blend->GetActorLocation().Equals(ShotView)) << "the blend starts where the view was";
    EXPECT_FALSE(Blend->GetCameraComponent()->bConstrainAspectRatio);
    // The 0.3 s blend plus one second, so the temporary camera outlives the blend and still goes
    // away by itself.
    EXPECT_FLOAT_EQ(Blend->GetLifeSpan(), 1.3f);
    EXPECT_EQ(Controller->GetViewTarget(), Blend);
    // During a blend the view target is the camera being left, and the pending target is where the
    // view is going.
    EXPECT_EQ(Controller->PlayerCameraManager->GetPendingViewTarget(), Player);
    EXPECT_NEAR(Controller->PlayerCameraManager->GetRemainingBlendTime(), 0.3f, 1e-4);

    // A new sequence ends the blend at once and takes the temporary camera away.
    ASSERT_TRUE(PlayDirectly(Camera));
    EXPECT_FALSE(Cutscenes->BlendBackCamera.IsValid());
    EXPECT_EQ(Controller->GetViewTarget(), Player);
    EXPECT_EQ(Controller->PlayerCameraManager->GetPendingViewTarget(), nullptr);

    // The view is on the player already, so the blend time has nothing to act on.
    Cutscenes->StopCombatCameraSequence(0.3f);
    EXPECT_FALSE(Cutscenes->BlendBackCamera.IsValid()) << "no blend when the view never left";
}
