/*
 * Plays a camera sequence over a window of a player montage and keeps both on the same clock.
 * NotifyBegin checks the conditions, places the sequence and starts it on the cutscene manager;
 * NotifyTick moves it to the montage's position each frame, and NotifyEnd stops it at the end of
 * the window. What is playing is recorded in the manager, as the sequence actor, the anim instance
 * and the montage instance ID, and not here, since one notify object serves every playback of its
 * animation. Tick and end therefore first ask the manager whether this mesh drives the running
 * sequence.
 */
#include "Feature/NarrativeBehavior/Cutscene/NotifyCinematicCamera.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Logging/LogMacros.h"
#include "MovieScene/LevelSequenceActor.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogNotifyCinematicCamera, Log, All);

IMPLEMENT_CLASS(UNotifyCinematicCamera, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CameraSequence, Edit);
    REFLECT_PROPERTY(Class, InterruptBlendOutTime, Edit);
    REFLECT_PROPERTY(Class, bOnlyOnLastEnemy, Edit);
}

namespace
{
// An end this close before the window's end counts as the end.
constexpr float EndTolerance = 0.0001f;

// The montage time at which the window opens. Subtracted from the montage position it gives the
// sequence time: a window opening at 1.2 s with the montage at 1.5 s puts the sequence at 0.3 s.
// Without a notify the result is 0, and the montage position is used unchanged.
float TriggerTimeOf(const FAnimNotifyEventReference& EventReference)
{
    const FAnimNotifyEvent* Notify = EventReference.GetNotify();
    return Notify ? Notify->GetTriggerTime() : 0.0f;
}

// The manager and the montage instance that drive the sequence playing for this mesh, or null.
UCutSceneManager* DrivingManager(const USkeletalMeshComponent* MeshComp, UAnimInstance*& OutAnimInstance)
{
    UCutSceneManager* Manager = MeshComp ? UCutSceneManager::Get(MeshComp) : nullptr;
    OutAnimInstance = MeshComp ? MeshComp->GetAnimInstance() : nullptr;
    // A running sequence is not enough: it must also be driven by this mesh's anim instance, so
    // notifies on other meshes cannot move or stop it. OutAnimInstance may be filled in even when
    // null is returned, so use it only together with a manager.
    if (!Manager || !OutAnimInstance || !Manager->CombatCameraSequenceActor.IsValid() ||
        Manager->CombatCameraAnimInstance.Get() != OutAnimInstance)
    {
        return nullptr;
    }
    return Manager;
}

// The driving montage instance while it plays with weight; null when it went or blends out.
const FAnimMontageInstance* LiveDrivingInstance(const UCutSceneManager& Manager,
                                                const UAnimInstance& AnimInstance)
{
    // The lookup goes by instance ID and not by montage, so a second playback of the same montage
    // does not pass for the one that started the sequence.
    const FAnimMontageInstance* Instance =
        AnimInstance.GetMontageInstanceForID(Manager.CombatCameraMontageInstanceID);
    // The desired weight drops to 0 as soon as a blend-out begins, while the current weight is
    // still fading, so an interruption is noticed at its start.
    return Instance && Instance->Montage && Instance->GetDesiredWeight() != 0.0f ? Instance : nullptr;
}
} // namespace

FString UNotifyCinematicCamera::GetNotifyName() const
{
    if (CameraSequence.IsNull())
    {
        return TEXT("Cinematic Camera");
    }
    return FString::Printf(TEXT("Cinematic Camera (%s)"), *CameraSequence.GetAssetName());
}

void UNotifyCinematicCamera::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    UAnimInstance* AnimInstance = MeshComp ? MeshComp->GetAnimInstance() : nullptr;
    const UAnimMontage* Montage = Cast<UAnimMontage>(Animation);
    UCutSceneManager* Manager = MeshComp ? UCutSceneManager::Get(MeshComp) : nullptr;
    if (CameraSequence.IsNull() || !Player || !AnimInstance || !Montage || !Manager ||
        Player->IsFixedAngleCameraActive())
    {
        return;
    }
    const ACharacterAIBase* Target = Cast<ACharacterAIBase>(Player->GetAttackingTarget());
    // Restricted to the last enemy, the camera needs a target. Inside a combat room that target
    // must be the last one remaining; outside a room any enemy target will do.
    if (bOnlyOnLastEnemy)
    {
        const ACombatRoom* Room = Player->GetCurrentCombatRoomController();
        if (!Target || (Room && !Room->IsLastRemainingEnemy(Target)))
        {
            return;
        }
    }
    const FAnimMontageInstance* Instance = AnimInstance->GetActiveInstanceForMontage(Montage);
    if (!Instance)
    {
        return;
    }
    // A sequence that is not yet in memory is loaded synchronously and holds up the game thread
    // until it is there.
    ULevelSequence* Sequence = CameraSequence.Get() ? CameraSequence.Get() : CameraSequence.LoadSynchronous();
    if (!Sequence)
    {
        UE_LOG(LogNotifyCinematicCamera, Warning, TEXT("%s on %s: the camera sequence %s does not load"),
               *GetNotifyName(), *Montage->GetName(), *CameraSequence.ToString());
        return;
    }
    const FVector Forward =
        Player->GetRootComponent() ? Player->GetRootComponent()->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    const FVector TargetLocation = Target ? Target->GetActorLocation() : FVector::ZeroVector;
    // The origin gets the target only through the pointer, so the zero vector standing in for a
    // missing target is never read.
    const FTransform Origin =
        MakeCombatCameraOrigin(Player->GetActorLocation(), Forward, Target ? &TargetLocation : nullptr);
    if (Manager->PlayCombatCameraSequence(Sequence, Origin, AnimInstance, Instance->GetInstanceID()))
    {
        // The montage may already be past the trigger time when the notify fires. With a trigger
        // at 0.50 s and a position of 0.53 s the sequence begins at 0.03 s instead of lagging
        // behind.
        Manager->SyncCombatCameraSequence(AnimInstance,
                                          Instance->GetPosition() - TriggerTimeOf(EventReference));
    }
}

void UNotifyCinematicCamera::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    UAnimInstance* AnimInstance = nullptr;
    UCutSceneManager* Manager = DrivingManager(MeshComp, AnimInstance);
    if (!Manager)
    {
        return;
    }
    const FAnimMontageInstance* Instance = LiveDrivingInstance(*Manager, *AnimInstance);
    if (!Instance)
    {
        // The montage was interrupted or is blending out, so the camera is released now and does
        // not wait for the window to end.
        Manager->StopCombatCameraSequence(InterruptBlendOutTime);
        return;
    }
    // Another animation on the same mesh can tick this notify class too. Its trigger time belongs
    // to a different timeline and would throw the sequence to a wrong time.
    if (Animation == Instance->Montage)
    {
        Manager->SyncCombatCameraSequence(AnimInstance,
                                          Instance->GetPosition() - TriggerTimeOf(EventReference));
    }
}

void UNotifyCinematicCamera::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       const FAnimNotifyEventReference& EventReference)
{
    UAnimInstance* AnimInstance = nullptr;
    if (UCutSceneManager* Manager = DrivingManager(MeshComp, AnimInstance))
    {
        const FAnimNotifyEvent* Notify = EventReference.GetNotify();
        // With a window ending at 2.0 s, a position of 1.4 s leaves the sequence running, while
        // 1.99995 s lies within the tolerance and stops it. Without a notify the end time is 0, so
        // the driving montage's own end stops the sequence.
        const float EndTime = Notify ? Notify->GetEndTriggerTime() : 0.0f;
        const FAnimMontageInstance* Instance = LiveDrivingInstance(*Manager, *AnimInstance);
        // The driving montage still plays with weight and this is not its window's end: another
        // animation's window ended, or the window was left early.
        const bool bLeaveAlone =
            Instance && (Animation != Instance->Montage || Instance->GetPosition() < EndTime - EndTolerance);
        if (!bLeaveAlone)
        {
            // Despite its name, this blend time also applies when the window ends normally.
            Manager->StopCombatCameraSequence(InterruptBlendOutTime);
        }
    }
    Super::NotifyEnd(MeshComp, Animation, EventReference);
}
