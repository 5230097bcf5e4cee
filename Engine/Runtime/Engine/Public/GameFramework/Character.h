// ACharacter: a walking pawn with a capsule root ("CollisionCylinder"), a skeletal mesh
// ("CharacterMesh0") and a character movement component ("CharMoveComp").
//
// Rules a caller must know:
// - Jump sets bPressedJump; the movement component's next tick carries it out when CanJump.
//   StopJumping clears it. LaunchCharacter stores a launch velocity applied at the next tick.
// - Movement mode changes call OnMovementModeChanged and broadcast MovementModeChangedDelegate.
#pragma once

#include "Engine/HitResult.h"
#include "GameFramework/Pawn.h"
#include "UObject/ScriptDelegates.h"

class UCapsuleComponent;
class USkeletalMeshComponent;
class UCharacterMovementComponent;
class UArrowComponent;
class UAnimMontage;
class ACharacter;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FMovementModeChangedSignature, ACharacter*, Character,
                                               EMovementMode, PrevMovementMode, uint8, PreviousCustomMode);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLandedSignature, const FHitResult&, Hit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCharacterReachedApexSignature);

class ENGINE_API ACharacter : public APawn
{
    DECLARE_CLASS(ACharacter, APawn)
public:
    ACharacter();
    explicit ACharacter(const FObjectInitializer& ObjectInitializer);

    static const FName CapsuleComponentName;
    static const FName MeshComponentName;
    static const FName CharacterMovementComponentName;

    FMovementModeChangedSignature MovementModeChangedDelegate;
    FLandedSignature LandedDelegate;
    FCharacterReachedApexSignature OnReachedJumpApex;

    bool bPressedJump = false;
    bool bIsCrouched = false;
    float JumpKeyHoldTime = 0.0f;
    float JumpMaxHoldTime = 0.0f;
    int32 JumpMaxCount = 1;
    int32 JumpCurrentCount = 0;
    float CrouchedEyeHeight = 32.0f;

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
    USkeletalMeshComponent* GetMesh() const { return Mesh; }
    UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
    UPawnMovementComponent* GetMovementComponent() const override;

    virtual void Jump();
    virtual void StopJumping();
    virtual bool CanJump() const;
    virtual bool CanJumpInternal() const;
    bool IsJumpProvidingForce() const;
    virtual void ResetJumpState();
    virtual void CheckJumpInput(float DeltaTime);
    virtual void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride);
    virtual void OnLaunched(FVector /*LaunchVelocity*/, bool /*bXYOverride*/, bool /*bZOverride*/) {}
    virtual void Crouch(bool bClientSimulation = false);
    virtual void UnCrouch(bool bClientSimulation = false);
    virtual bool CanCrouch() const;
    virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0);
    virtual void Landed(const FHitResult& Hit);
    virtual void OnJumped() {}
    virtual void NotifyJumpApex();

    // ---- Animation ----------------------------------------------------------------------------
    // Montages on the mesh's anim instance; 0 when it cannot play. A start section jumps there.
    virtual float PlayAnimMontage(UAnimMontage* AnimMontage, float InPlayRate = 1.0f,
                                  FName StartSectionName = NAME_None);
    // Stops the montage (the current one when null) with its own blend-out.
    virtual void StopAnimMontage(UAnimMontage* AnimMontage = nullptr);
    UAnimMontage* GetCurrentMontage() const;
    // The mesh's root motion moves the character through its movement, translation times this.
    void SetAnimRootMotionTranslationScale(float InAnimRootMotionTranslationScale = 1.0f)
    {
        AnimRootMotionTranslationScale = InAnimRootMotionTranslationScale;
    }
    float GetAnimRootMotionTranslationScale() const { return AnimRootMotionTranslationScale; }
    bool IsPlayingRootMotion() const;
    // The mesh's place relative to the capsule, as set up before play (the mesh's relative
    // transform when the components were initialised).
    FVector GetBaseTranslationOffset() const { return BaseTranslationOffset; }
    FQuat GetBaseRotationOffset() const { return BaseRotationOffset; }
    FRotator GetBaseRotationOffsetRotator() const { return BaseRotationOffset.Rotator(); }
    virtual void CacheInitialMeshOffset(FVector MeshRelativeLocation, FRotator MeshRelativeRotation);

    void PostInitializeComponents() override;
    void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

    static void RegisterReflection(TClassBuilder<ACharacter>& Class);

protected:
    FVector BaseTranslationOffset = FVector::ZeroVector;
    FQuat BaseRotationOffset = FQuat::Identity;

private:
    float AnimRootMotionTranslationScale = 1.0f;
    UCapsuleComponent* CapsuleComponent = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UCharacterMovementComponent* CharacterMovement = nullptr;
    NOT_OWNED UArrowComponent* ArrowComponent = nullptr;
};
