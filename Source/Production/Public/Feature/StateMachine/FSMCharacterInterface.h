// IFSMCharacterInterface: the character as the game's state layer sees it. The state layer sits
// below the character base, so its states reach the character that owns their machine only
// through this interface; the character base implements it with its own operations.
//
// Rules a caller must know:
// - Cast<IFSMCharacterInterface>(Context) answers for the game's characters only; a state whose
//   context does not implement it does none of its character-side work.
// - GetFSMMovementComponent answers the game's movement component, or null for a character that
//   has another one.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "UObject/Interface.h"

class ACharacterBase;
class UCharacterMovementComponent;

class PRODUCTION_API UFSMCharacterInterface : public UInterface
{
    DECLARE_CLASS(UFSMCharacterInterface, UInterface)
};

class PRODUCTION_API IFSMCharacterInterface
{
    DECLARE_INTERFACE(IFSMCharacterInterface, UFSMCharacterInterface)

    virtual ACharacterBase* GetFSMCharacter() = 0;
    virtual UCharacterMovementComponent* GetFSMMovementComponent() const = 0;
    virtual FVector GetCharacterFeetLocation() const = 0;
    virtual bool CheckGroundByOffset(const FVector& TraceStartOffset, bool bIsUseFeedLocation,
                                     bool OverrideGroundDetectedLength,
                                     float NewGroundDetectedLength) const = 0;
    virtual void SetRootMotionScale(float RootMotionScale) = 0;
    virtual void SetAxisRootMotionScale(const ScaleRootMotion& RootMotionScale) = 0;
    virtual void SetTransientCollisionProfile(FName ProfileName) = 0;
    virtual void RestoreCollisionProfile() = 0;
    virtual void BeginFallProofBypass() = 0;
    virtual void EndFallProofBypass() = 0;
    // The character's override of a state's value when it has one, else Default.
    virtual float ResolveGroundDetectOffset(float Default) const = 0;
    virtual float ResolveExtentGroundDetectLength(float Default) const = 0;
};
