// The cutscene manager's combat camera sequences: a short camera sequence placed around the
// player, paused and driven by the attack montage, blocking the player's look input while it
// lasts, and the blend back to the game camera through a temporary camera.
#include "Animation/AnimInstance.h"
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/LevelSequencePlayer.h"

namespace
{
constexpr double FlatForwardMinSizeSquared = 1e-8;
// A target nearer than 10 units does not turn the camera.
constexpr double TargetMinDistanceSquared = 100.0;
constexpr double DirectionTolerance = 0.0001;
constexpr float BlendBackExponent = 2.0f;

// Raises or lowers the pitch and yaw notifies as a pair. Lowering skips a notify whose count is
// already zero or whose index does not exist, so an extra unblock cannot take the count below
// zero.
void BlockLook(ACharacterBase& Character, bool bBlock)
{
    for (const EPlayerNotifyType Type :
         {EPlayerNotifyType::PreventAddInputPitch, EPlayerNotifyType::PreventAddInputYaw})
    {
        const int32 Index = static_cast<int32>(Type);
        if (bBlock)
        {
            Character.RaiseNotifyCharacter(Index);
        }
        else if (Character.GetNotifyCharacter().IsValidIndex(Index) &&
                 Character.GetNotifyCharacter()[Index] > 0)
        {
            Character.LowerNotifyCharacter(Index);
        }
    }
}
} // namespace

// Builds an origin at Location that only turns about the vertical axis, because the Z part of
// either direction is dropped. A target far enough away decides the heading, otherwise the
// flattened Forward does. A target 8 units away gives 64, which is not over 100, and is ignored;
// one 11 units away gives 121 and is used.
FTransform MakeCombatCameraOrigin(const FVector& Location, const FVector& Forward,
                                  const FVector* TargetLocation)
{
    FVector Direction = FVector::ZeroVector;
    if (Forward.X * Forward.X + Forward.Y * Forward.Y >= FlatForwardMinSizeSquared)
    {
        Direction = FVector(Forward.X, Forward.Y, 0.0).GetSafeNormal();
    }
    if (TargetLocation)
    {
        const FVector ToTarget(TargetLocation->X - Location.X, TargetLocation->Y - Location.Y, 0.0);
        if (ToTarget.SizeSquared() > TargetMinDistanceSquared)
        {
            Direction = ToTarget.GetSafeNormal();
        }
    }
    // The direction is still zero when Forward points straight up or down and no target was far
    // enough, so world X stands in to give a defined rotation.
    if (FMath::Abs(Direction.X) <= DirectionTolerance && FMath::Abs(Direction.Y) <= DirectionTolerance &&
        FMath::Abs(Direction.Z) <= DirectionTolerance)
    {
        Direction = FVector(1.0, 0.0, 0.0);
    }
    return FTransform(Direction.Rotation(), Location, FVector::OneVector);
}

void UCutSceneManager::StopCombatCameraForCutscene()
{
    // A blend time of zero creates no new temporary camera, so the call after this one leaves none
    // behind.
    StopCombatCameraSequence(0.0f);
    DestroyBlendBackCamera();
}

bool UCutSceneManager::PlayCombatCameraSequence(ULevelSequence* LevelSequence, const FTransform& Origin,
                                                UAnimInstance* AnimInstance, int32 MontageInstanceID)
{
    // A cutscene that is playing, waiting for the player's state or loading its sub-levels has
    // priority over the combat camera.
    if (!LevelSequence || bIsPlaying || bWaitingForPlayerState || bLoadingCutsceneSubLevels)
    {
        return false;
    }
    LoadedCombatCameraSequences.Add(LevelSequence);
    // The previous sequence is ended first, which also lowers its look block before a new one is
    // raised below.
    StopCombatCameraSequence(0.0f);
    DestroyBlendBackCamera();
    ALevelSequenceActor* Actor = nullptr;
    ULevelSequencePlayer* Player = ULevelSequencePlayer::CreateLevelSequencePlayer(
        this, LevelSequence, FMovieSceneSequencePlaybackSettings(), Actor);
    if (!Player || !Actor)
    {
        return false;
    }
    if (UDefaultLevelSequenceInstanceData* InstanceData =
            Cast<UDefaultLevelSequenceInstanceData>(Actor->DefaultInstanceData))
    {
        // The origin is a fixed transform, so the origin actor is cleared, and the sequence uses
        // this instance data only with the override flag set.
        InstanceData->TransformOriginActor.Reset();
        InstanceData->TransformOrigin = Origin;
        Actor->bOverrideInstanceData = true;
    }
    Player->OnFinished.AddUniqueDynamic(this, &UCutSceneManager::OnCombatCameraSequenceFinished);
    const UWorld* World = GetWorld();
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    // Read before Play, because the sequence's camera may take over the view; this is the actor
    // the view later returns to.
    ViewTargetBeforeCombatCamera = Controller ? Controller->GetViewTarget() : nullptr;
    Player->Play();
    CombatCameraSequenceActor = Actor;
    CombatCameraAnimInstance = AnimInstance;
    CombatCameraMontageInstanceID = MontageInstanceID;
    if (ACharacterPlayerBase* PlayerCharacterNow = PlayerCharacter.Get())
    {
        BlockLook(*PlayerCharacterNow, true);
        // The blocked character is remembered separately, so the same one is unblocked even if
        // PlayerCharacter changes in the meantime.
        CombatCameraLookBlockedCharacter = PlayerCharacterNow;
    }
    return true;
}

// Moves the sequence to the montage's time instead of letting it run by its own clock, which is
// why a playing player is paused first. A call from any anim instance but the one that started the
// sequence is ignored. With a start time of 2.0 seconds, a Time of 0.5 gives 2.5, and a negative
// Time gives 2.0.
void UCutSceneManager::SyncCombatCameraSequence(UAnimInstance* AnimInstance, float Time)
{
    const ALevelSequenceActor* Actor = CombatCameraSequenceActor.Get();
    ULevelSequencePlayer* Player = Actor ? Actor->GetSequencePlayer() : nullptr;
    if (!Player || AnimInstance != CombatCameraAnimInstance.Get())
    {
        return;
    }
    if (Player->IsPlaying())
    {
        Player->Pause();
    }
    const double Seconds = Player->GetStartTime().AsSeconds() + FMath::Max(Time, 0.0f);
    Player->SetPlaybackPosition(
        FMovieSceneSequencePlaybackParams(static_cast<float>(Seconds), EUpdatePositionMethod::Play));
}

void UCutSceneManager::StopCombatCameraSequence(float BlendOutTime)
{
    // Both pointers are copied out first because ClearCombatCameraState resets them.
    ALevelSequenceActor* Actor = CombatCameraSequenceActor.Get();
    AActor* Back = ViewTargetBeforeCombatCamera.Get();
    ClearCombatCameraState();
    if (!Actor)
    {
        return;
    }
    const UWorld* World = GetWorld();
    APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    const APlayerCameraManager* Camera = Controller ? Controller->PlayerCameraManager : nullptr;
    // Evaluated while the sequence still exists, since stopping it can change the view. If the
    // view already rests on the earlier target with nothing pending, there is nothing to blend.
    const bool bBlend = Camera && (Camera->GetPendingViewTarget() || Camera->GetViewTarget() != Back);
    if (ULevelSequencePlayer* Player = Actor->GetSequencePlayer())
    {
        Player->OnFinished.RemoveDynamic(this, &UCutSceneManager::OnCombatCameraSequenceFinished);
        Player->Stop();
    }
    Actor->Destroy();
    if (BlendOutTime > 0.0f && bBlend)
    {
        BlendViewBackTo(Controller, Back, BlendOutTime);
    }
}

// Handles a sequence that ran to its own end. A blend is taken over only if one is still under
// way: with 0.4 seconds left, the view returns over those 0.4 seconds from where it is now. The
// actor is destroyed last, after the view has been moved to the temporary camera.
void UCutSceneManager::OnCombatCameraSequenceFinished()
{
    ALevelSequenceActor* Actor = CombatCameraSequenceActor.Get();
    AActor* Back = ViewTargetBeforeCombatCamera.Get();
    if (ULevelSequencePlayer* Player = Actor ? Actor->GetSequencePlayer() : nullptr)
    {
        Player->OnFinished.RemoveDynamic(this, &UCutSceneManager::OnCombatCameraSequenceFinished);
    }
    ClearCombatCameraState();
    const UWorld* World = GetWorld();
    APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    const APlayerCameraManager* Camera = Controller ? Controller->PlayerCameraManager : nullptr;
    if (Camera && Camera->GetPendingViewTarget() && Camera->GetRemainingBlendTime() > 0.0f &&
        Camera->GetViewTarget() != Back)
    {
        BlendViewBackTo(Controller, Back, Camera->GetRemainingBlendTime());
    }
    if (Actor)
    {
        Actor->Destroy();
    }
}

void UCutSceneManager::ClearCombatCameraState()
{
    CombatCameraMontageInstanceID = INDEX_NONE;
    CombatCameraSequenceActor.Reset();
    CombatCameraAnimInstance.Reset();
    ViewTargetBeforeCombatCamera.Reset();
    // Resetting the character afterwards makes a second call harmless, so each block raised is
    // lowered once.
    if (ACharacterBase* Blocked = CombatCameraLookBlockedCharacter.Get())
    {
        BlockLook(*Blocked, false);
    }
    CombatCameraLookBlockedCharacter.Reset();
}

void UCutSceneManager::DestroyBlendBackCamera()
{
    ACameraActor* Blend = BlendBackCamera.Get();
    BlendBackCamera.Reset();
    if (!Blend)
    {
        return;
    }
    const UWorld* World = GetWorld();
    APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    const APlayerCameraManager* Camera = Controller ? Controller->PlayerCameraManager : nullptr;
    if (Camera && Camera->GetPendingViewTarget() && Camera->GetViewTarget() == Blend)
    {
        // The blend away from the temporary camera ends at once.
        Controller->SetViewTargetWithBlend(Camera->GetPendingViewTarget(), 0.0f, VTBlend_Cubic,
                                           BlendBackExponent);
    }
    Blend->Destroy();
}

void UCutSceneManager::BlendViewBackTo(APlayerController* Controller, AActor* Target, float BlendTime)
{
    UWorld* World = GetWorld();
    const APlayerCameraManager* Camera = Controller ? Controller->PlayerCameraManager : nullptr;
    if (!World || !Camera)
    {
        return;
    }
    // When the earlier view target no longer exists, the view returns to the controller's pawn.
    AActor* BlendTarget = Target ? Target : Controller->GetPawn();
    // A camera where the view is now, so that the blend starts from the sequence's last view.
    const FMinimalViewInfo& View = Camera->GetCameraCacheView();
    ACameraActor* Blend = World->SpawnActor<ACameraActor>(View.Location, View.Rotation);
    if (!Blend)
    {
        return;
    }
    if (UCameraComponent* Component = Blend->GetCameraComponent())
    {
        Component->SetFieldOfView(View.FOV);
        Component->bConstrainAspectRatio = false;
    }
    // The first call cuts to the temporary camera with no blend, and the second starts the timed
    // blend from it. The last argument locks the outgoing view for the length of the blend.
    Controller->SetViewTargetWithBlend(Blend, 0.0f, VTBlend_Cubic, BlendBackExponent);
    Controller->SetViewTargetWithBlend(BlendTarget, BlendTime, VTBlend_EaseInOut, BlendBackExponent, true);
    // The camera must outlive the blend that starts from it: a blend of 0.5 seconds gives it a
    // life of 1.5 seconds.
    Blend->SetLifeSpan(BlendTime + 1.0f);
    BlendBackCamera = Blend;
}
