// ADoor: a door the player opens by walking up to it. The player is steered onto the stand point
// of its side, a paired animation plays on the player and on the door, and the passage is saved as
// a checkpoint. A door can be locked (by a placed key, a key picked up earlier or a lever),
// one-way (opens only from the front) or a valve gate (closes and locks behind the player).
//
// Rules a caller must know:
// - Begin play restores a saved passage: a saved door starts open (only the door's part of the
//   opening plays), a saved valve gate starts locked.
// - A use steers the player each frame (eased location, shortest-angle rotation) until it stands
//   on the point; then the locked or the opening animation plays. The door gives back only the
//   input its use took (bIsDisableAllInput) and lowers the two movement counters it raised.
// - A locked door never opens on interaction: it plays LockedDoorAnimation each time, and is usable
//   again once the door's montage has ended.
// - OnAnyDoorOpened and OnAnyDoorPassageSaved tell listeners (the event log) of every door.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"
#include "UObject/WeakObjectPtr.h"

class ADoorKey;
class AInteractableSwitchActor;
class UAnimMontage;
class UBoxComponent;
class UDataTable;
class USceneComponent;
class USkeletalMeshComponent;
class UPrimitiveComponent;
struct FHitResult;

// The two halves of a paired door animation.
struct PRODUCTION_API DoorMontage
{
    DECLARE_STRUCT(DoorMontage)
    UAnimMontage* CharacterMontage = nullptr;
    // The door mesh's half (a member may not share the struct's name here).
    UAnimMontage* DoorMeshMontage = nullptr;
};

class ADoor;
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDoorOpened, ADoor*, Door);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnyDoorEvent, const ADoor& /*Door*/);

class PRODUCTION_API ADoor : public AInteractableInterfaceActorBase
{
    DECLARE_CLASS(ADoor, AInteractableInterfaceActorBase)
public:
    ADoor();

    static FOnAnyDoorEvent& OnAnyDoorOpened();
    static FOnAnyDoorEvent& OnAnyDoorPassageSaved();

    FOnDoorOpened OnDoorOpened;
    USkeletalMeshComponent* DoorMesh = nullptr;
    UBoxComponent* DoorTriggerBox = nullptr;
    UBoxComponent* DoorCollision = nullptr;
    UBoxComponent* FontDoorCloseTriggerBox = nullptr;
    UBoxComponent* BackDoorCloseTriggerBox = nullptr;
    bool bIsInteracting = false;
    bool bIsOneWayGate = false;
    bool bIsValveGate = false;
    bool bIsFrontDoor = false;
    bool bIsLocking = false;
    bool bWasOpened = false;
    bool bIsTriggerByLever = false;
    AInteractableSwitchActor* InteractableLever = nullptr;
    UDataTable* CutSceneData = nullptr;
    ::CutsceneContext CutsceneContext;
    ::DoorMontage OpeningDoorAnimation;
    ::DoorMontage LockedDoorAnimation;
    UAnimMontage* DoorCloseAnimation = nullptr;
    TWeakObjectPtr<ADoorKey> Key;
    bool bIsOverrideKeyUniqueID = false;
    FName OverrideKeyUniqueID;
    FName KeyUniqueID;
    USceneComponent* FontDoorLocation = nullptr;
    USceneComponent* BackOpenDoorLocation = nullptr;
    float StopPlayerInterpDistance = 10.0f;
    float DoorInterpSpeed = 10.0f;
    float DoorRotationInterpSpeed = 10.0f;
    // Radians.
    float DorRotationInterpTolerance = 0.1f;
    // Degrees.
    float ConeDegreeToInteractDoor = 90.0f;

    // ---- Content events (empty natively) ------------------------------------------------------
    virtual void OnEventActionDoorClose();
    virtual void OnEventActionUnLock();
    virtual void OnEventActionLock();
    // The passage as a checkpoint at the far close trigger, the door record, one full save.
    virtual void SaveDoorPassage();

    void OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                        UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                        const FHitResult& SweepResult);
    void OnEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                      UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
    void OnDoorCloseBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                 UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                 const FHitResult& SweepResult);
    void OpenDoorByLever(bool bIsOpen);
    void PlayPairAnimation(UAnimMontage* CharacterPairMontage, UAnimMontage* DoorPairMontage);
    void PlayPairAnimation(const ::DoorMontage& Pair)
    {
        PlayPairAnimation(Pair.CharacterMontage, Pair.DoorMeshMontage);
    }
    // Flips the open state (the lever's switch event): the collision follows.
    void SetDoorToOpen();
    void SetLockDoor(bool bValue) { bIsLocking = bValue; }
    // Lever binding's signature (the switch's on/off is not used).
    void SetDoorToOpenBySwitch(bool bIsSwitchOn);

    bool IsApproaching() const { return bApproaching; }
    bool IsDoorAnimating() const { return bDoorAnimating; }

    // ---- Interfaces and actor hooks -----------------------------------------------------------
    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnBeginInteract(AActor* Interactor) override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    // The door's own approach replaces the base's walk onto the arrow.
    void Tick(float DeltaSeconds) override;

    // One frame of steering toward the stand point; on arrival the animation and the save.
    void UpdateDoorApproach(float DeltaSeconds);

protected:
    // The key's saved identifier decides, else a placed key locks.
    void EvaluateKeyLock();
    void OnDoorMontageEnded(UAnimMontage* Montage, bool bInterrupted);
    void SetDoorCollisionBlocking(bool bBlocking);
    // Raise (+1) or lower (-1, never below zero) the two movement counters of the player.
    static void ChangeMovementCounters(ACharacterPlayerBase& Player, bool bRaise);

    bool bApproaching = false;
    bool bDoorAnimating = false;
    // The input this door's use took, given back once on arrival.
    bool bTookInput = false;
};
