// UFSMStateNodeBase: the game's state class, the base of every character state. Besides the
// defence its character has while the state is active (DefendState), it does the character-side
// bookkeeping that must be undone when the state ends: fall-proofing (stopping the character
// before it walks off a ledge), a temporary capsule profile and passing fall-proof walls.
//
// Rules a caller must know:
// - Its character-side changes last from begin to shutdown and are undone by the flags' values
//   at shutdown. Fall-proofing, once it stopped the character, keeps the horizontal root motion
//   at 0 until shutdown; only the next begin (or SetIsFallProofing) clears its active flag.
// - A context that is not one of the game's characters makes every hook do nothing (begin still
//   clears the fall-proofing flag); the getters then answer the state's own fields.
// - Derived states that override update call UpdateFloorProofing themselves.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Instance/SMStateInstance.h"
#include "UObject/ScriptDelegates.h"

class ACharacterBase;
class IFSMCharacterInterface;
class UFSMStateMachineBase;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCallStateEnd);

class PRODUCTION_API UFSMStateNodeBase : public USMStateInstance
{
    DECLARE_CLASS(UFSMStateNodeBase, USMStateInstance)
public:
    // Content may bind to it; nothing of this layer broadcasts it.
    FOnCallStateEnd OnCallStateEndEvent;
    bool bFallProof = false;
    // How far ahead of the character, along its snapped movement axis, the ground is probed.
    float GroundDetectOffset = 50.0f;
    // The probe grows with the height gained since begin (recorded at begin).
    bool bDynamicGroundDetectLength = true;
    float ExtentGroundDetectLength = 100.0f;
    // The probe looks straight down from the feet instead of ahead of the capsule.
    bool bIsUseFeedLocation = false;
    bool bSetTemporaryCollisionProfile = false;
    FName TemporaryCollisionProfile;
    bool bBypassFallProofWallWhileActive = false;
    float StartFallProofingZLocation = 0.0f;
    ECharacterDefendFlag DefendState = ECharacterDefendFlag::None;

    ACharacterBase* GetCharacter() const;
    UFSMStateMachineBase* GetOwnerFSMStateMachineBase() const;
    float GetGroundDetectOffset() const;
    float GetExtentGroundDetectLength() const;
    bool IsFallProof() const { return bFallProof; }
    bool IsDynamicGroundDetectLength() const { return bDynamicGroundDetectLength; }
    bool IsUseFeedLocation() const { return bIsUseFeedLocation; }
    bool IsBypassFallProofWallWhileActive() const { return bBypassFallProofWallWhileActive; }
    bool IsFallProofing() const { return bIsFallProofing; }
    float GetStartFallProofingZLocation() const { return StartFallProofingZLocation; }
    void SetIsFallProof(bool bValue) { bFallProof = bValue; }
    void SetIsDynamicGroundDetectLength(bool bValue) { bDynamicGroundDetectLength = bValue; }
    void SetIsUseFeedLocation(bool bValue) { bIsUseFeedLocation = bValue; }
    void SetBypassFallProofWallWhileActive(bool bValue) { bBypassFallProofWallWhileActive = bValue; }
    void SetIsFallProofing(bool bValue) { bIsFallProofing = bValue; }
    void SetGroundDetectOffset(float Value) { GroundDetectOffset = Value; }
    void SetExtentGroundDetectLength(float Value) { ExtentGroundDetectLength = Value; }
    void SetStartFallProofingZLocation(float Value) { StartFallProofingZLocation = Value; }

    // One fall-proofing step: stops the character when no ground lies ahead of it.
    void UpdateFloorProofing();

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateShutdown_Implementation() override;

    // The context as one of the game's characters, or null.
    IFSMCharacterInterface* GetFSMCharacterInterface() const;

private:
    bool bIsFallProofing = false;
};
