// ACharacterNPCBase: a person the player can talk to. It derives from the engine character, not
// from the game's character base. It carries an interaction capsule with a prompt, a dialogue
// component that runs its conversations, a look-at box (while the player stands in it the NPC's
// anim instance turns head and body toward the player) and a turn in place: when a conversation
// begins the NPC (and the player) turn to face each other, and when it ends the NPC turns back to
// its post.
//
// Rules a caller must know:
// - The player interacts only while idle, not jumping, not sprinting and on the ground; the NPC
//   refuses while in dialogue or while the world has an NPC-talk blocker.
// - The turn chooses a turn montage by the yaw to turn (right or left for 45 to 135 degrees,
//   turn-around beyond). With bUseRootMotion the montage turns 90 or 180 degrees and the rest is
//   turned by hand over the montage's length; without it the whole yaw is turned by hand. A turn
//   without a playable montage (none set, none needed, length 0, not played) is turned by hand over
//   the whole yaw at TurnInPlaceDefaultRotateSpeed, and what was to follow the montage (the
//   dialogue's start, the return to the post) follows the hand turn.
// - The look-at box's, the dialogue component's and the turn montages' handlers are bound while
//   the NPC plays; end play unbinds them and clears the delayed turn.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Narrative/Dialogue/DialogueInterface.h"
#include "Feature/Narrative/SpeakableActorInterface.h"
#include "GameFramework/Character.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimInstanceCharacterNPCBase;
class UAnimMontage;
class UAnimSequenceBase;
class UBoxComponent;
class UCapsuleComponent;
class UDialogueComponent;
class UPrimitiveComponent;
class UWidgetInteractComponent;
class UWidgetInteractableNPC;
struct FHitResult;

class PRODUCTION_API ACharacterNPCBase : public ACharacter,
                                         public ISpeakableActorInterface,
                                         public IInteractableInterface,
                                         public IDialogueInterface
{
    DECLARE_CLASS(ACharacterNPCBase, ACharacter)
public:
    ACharacterNPCBase();
    explicit ACharacterNPCBase(const FObjectInitializer& ObjectInitializer);

    static constexpr const TCHAR* InteractProfile = TEXT("Interactor");
    static constexpr const TCHAR* LookAtTriggerProfile = TEXT("TriggerBoxPreset");

    // ---- Interaction and dialogue --------------------------------------------------------------
    UCapsuleComponent* InteractCapsuleComponent = nullptr;
    UWidgetInteractComponent* InteractWidgetComponent = nullptr;
    TSubclassOf<UWidgetInteractableNPC> InteractWidgetClass;
    // Made at begin play from InteractWidgetClass; shows the dialogue component's character name.
    UWidgetInteractableNPC* InteractWidget = nullptr;
    FName SpeakSocketName = FName(TEXT("SpeakSocket"));
    UDialogueComponent* DialogueComponent = nullptr;
    UAnimSequenceBase* IdleAnimation = nullptr;

    // ---- Turn in place -------------------------------------------------------------------------
    bool bEnableTurnInPlace = false;
    bool bUseRootMotion = false;
    UAnimMontage* TurnLeftInPlaceMontage = nullptr;
    UAnimMontage* TurnRightInPlaceMontage = nullptr;
    UAnimMontage* TurnAroundLeftInPlaceMontage = nullptr;
    UAnimMontage* TurnAroundRightInPlaceMontage = nullptr;
    // Degrees per second of a turn made by hand.
    float TurnInPlaceDefaultRotateSpeed = 200.0f;
    // Seconds between the conversation's start and the turn to the player.
    float TurnInPlaceDelay = 0.5f;

    // ---- Look-at -------------------------------------------------------------------------------
    UBoxComponent* LookAtTargetTriggerBoxComponent = nullptr;
    float LookAtTargetHeadAlphaTarget = 1.0f;
    float LookAtTargetBodyAlphaTarget = 0.0f;
    float LookAtTargetHeightOffset = 50.0f;
    float LookAtTargetInterpDuration = 1.0f;
    bool bKeepLookAtDuringDialogue = true;
    FName LookAtTargetBoneName = FName(TEXT("Head_Jnt"));

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Tick(float DeltaSeconds) override;

    // ---- Interactable --------------------------------------------------------------------------
    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnEndInteract(AActor* Interactor) override;
    void OnBeginInteract(AActor* Interactor) override;

    UAnimInstanceCharacterNPCBase* GetAnimInstanceCharacterNPCBase() const;
    bool GetSpeakSlotNameAttached(FName& OutSlotName, USceneComponent*& OutAttachComponent) const override;
    UDialogueComponent* GetDialogueComponent() const override { return DialogueComponent; }
    bool IsInDialogue() const { return bIsInDialogue; }
    bool IsTurning() const { return bIsTurning; }

    // The turn montage from Current to Desired, with the yaw it covers (OutYawDelta, degrees,
    // normalised), the part turned by hand (OutManualYaw) and the hand turn's rate (OutYawRate,
    // degrees per second). Null when the turn is made by hand only.
    UAnimMontage* SelectTurnInPlaceMontage(const FRotator& Current, const FRotator& Desired,
                                           float& OutYawDelta, float& OutManualYaw, float& OutYawRate) const;
    // Turns the NPC, and the player, to face each other; the dialogue starts when the turn is done.
    void TurnToPlayer();

    // The player entering the box becomes the look-at target; leaving it ends the look-at.
    void LookAtTargetTriggerBoxBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                            UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                            bool bFromSweep, const FHitResult& SweepResult);
    void LookAtTargetTriggerBoxEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                          UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);

    // Bound to the dialogue component's session events.
    void OnDialogueSessionInitialized();
    void OnDialogueSessionStarted();
    void OnDialogueSessionEnded();

    // Bound to the anim instance while a turn montage plays.
    void OnTurnToPlayerMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted);
    void OnTurnToPlayerMontageEnded(UAnimMontage* Montage, bool bInterrupted);
    void OnTurnToDefaultMontageEnded(UAnimMontage* Montage, bool bInterrupted);

private:
    // What the end of a hand turn does.
    enum ETurnDuty : uint8
    {
        DutyNone = 0,
        DutyStartDialogue = 1 << 0,
        DutyClearInDialogue = 1 << 1,
        DutyReturnToDefault = 1 << 2,
    };

    void CreateNPCComponents();
    // Plays Montage as the turn's montage; false (the turn then goes by hand) when it did not play.
    bool PlayTurnMontage(UAnimMontage* Montage, bool bToPlayer);
    void UpdateTurn(float DeltaSeconds);
    void FinishTurn();
    void BeginDialogueLines();
    void ReturnToDefaultLocation();
    void UnbindTurnMontage();

    bool bIsInDialogue = false;
    FVector DefaultLocation = FVector::ZeroVector;
    FRotator DefaultRotation = FRotator::ZeroRotator;
    bool bIsTurning = false;
    float NPCRemainingYaw = 0.0f;
    float NPCYawRate = 0.0f;
    float PlayerRemainingYaw = 0.0f;
    float PlayerYawRate = 0.0f;
    TWeakObjectPtr<ACharacterPlayerBase> TurningPlayer;
    TWeakObjectPtr<UAnimMontage> CurrentTurnMontage;
    uint8 TurnDuties = DutyNone;
    FTimerHandle TurnInPlaceTimerHandle;
};
