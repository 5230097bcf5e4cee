/*
 * Builds a character from a capsule, an arrow, a movement component and a mesh, and turns requests
 * to jump, crouch or be launched into calls on that movement component. Jump only records the
 * press; the component's tick calls CheckJumpInput, which makes the attempt through CanJump and
 * DoJump. The pressed state and the jump count live here, while velocity and movement mode live in
 * the component. The component reports mode changes, landings and the top of a jump back, and
 * these are passed on to the delegates.
 */
#include "GameFramework/Character.h"

#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

const FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
const FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
const FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

IMPLEMENT_CLASS(ACharacter, "/Script/Engine")
{
    ACharacter::RegisterReflection(Class);
}

void ACharacter::RegisterReflection(TClassBuilder<ACharacter>& Class)
{
    REFLECT_PROPERTY(Class, CapsuleComponent);
    // The mesh is the character's own subobject: placed values (a map's) edit it in place, e.g. its
    // anim class.
    REFLECT_PROPERTY(Class, Mesh, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CharacterMovement);
    REFLECT_PROPERTY(Class, MovementModeChangedDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, LandedDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnReachedJumpApex, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, JumpMaxHoldTime, CPF_Edit);
    REFLECT_PROPERTY(Class, JumpMaxCount, CPF_Edit);
    REFLECT_PROPERTY(Class, CrouchedEyeHeight, CPF_Edit);
    REFLECT_FUNCTION(Class, Jump);
    REFLECT_FUNCTION(Class, StopJumping);
    REFLECT_FUNCTION(Class, CanJump);
    REFLECT_FUNCTION(Class, LaunchCharacter, {"LaunchVelocity", "bXYOverride", "bZOverride"});
    REFLECT_FUNCTION(Class, GetMesh);
    REFLECT_FUNCTION(Class, GetCapsuleComponent);
    REFLECT_FUNCTION(Class, GetCharacterMovement);
}

ACharacter::ACharacter()
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
    CapsuleComponent->SetCapsuleSize(34.0f, 88.0f);
    CapsuleComponent->SetCollisionProfileName(FName(TEXT("Pawn")));
    // A character is no step: another walking into it slides along it.
    CapsuleComponent->bCanCharacterStepUpOn = false;
    RootComponent = CapsuleComponent;

    ArrowComponent = CreateDefaultSubobject<UArrowComponent>(FName(TEXT("Arrow")));
    if (ArrowComponent)
    {
        ArrowComponent->SetupAttachment(CapsuleComponent);
    }

    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
    if (CharacterMovement)
    {
        // Set directly, without SetUpdatedComponent, so CharacterOwner is not filled in here;
        // PostInitializeComponents sees to that.
        CharacterMovement->UpdatedComponent = CapsuleComponent;
        CharacterMovement->UpdatedPrimitive = CapsuleComponent;
    }

    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
    if (Mesh)
    {
        Mesh->SetupAttachment(CapsuleComponent);
        Mesh->SetCollisionProfileName(FName(TEXT("CharacterMesh")));
    }
    BaseEyeHeight = 64.0f;
    bUseControllerRotationYaw = true;
}

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer) : ACharacter()
{
    (void)ObjectInitializer;
}

UPawnMovementComponent* ACharacter::GetMovementComponent() const
{
    return CharacterMovement;
}

void ACharacter::PostInitializeComponents()
{
    APawn::PostInitializeComponents();
    // Without CharacterOwner the movement tick never moves the character. If it is already set,
    // the updated component is left as it is.
    if (CharacterMovement && !CharacterMovement->CharacterOwner)
    {
        CharacterMovement->SetUpdatedComponent(CapsuleComponent);
    }
    if (Mesh)
    {
        CacheInitialMeshOffset(Mesh->GetRelativeLocation(), Mesh->GetRelativeRotation());
    }
}

void ACharacter::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = GetActorLocation() + FVector(0.0, 0.0, bIsCrouched ? CrouchedEyeHeight : BaseEyeHeight);
    OutRotation = GetViewRotation();
}

void ACharacter::Jump()
{
    bPressedJump = true;
    // CheckJumpInput tries a jump only while the hold time is exactly zero, so a new press has to
    // restart it.
    JumpKeyHoldTime = 0.0f;
}

void ACharacter::StopJumping()
{
    bPressedJump = false;
    JumpKeyHoldTime = 0.0f;
}

bool ACharacter::CanJump() const
{
    return CanJumpInternal();
}

bool ACharacter::CanJumpInternal() const
{
    if (bIsCrouched || !CharacterMovement || !CharacterMovement->CanAttemptJump())
    {
        return false;
    }
    // In the air without having jumped, as after walking off a ledge: refused with a JumpMaxCount
    // of 1, allowed with 2.
    if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
    {
        return JumpMaxCount > 1;
    }
    return JumpCurrentCount < JumpMaxCount;
}

bool ACharacter::IsJumpProvidingForce() const
{
    return bPressedJump && JumpKeyHoldTime < JumpMaxHoldTime;
}

void ACharacter::ResetJumpState()
{
    bPressedJump = false;
    JumpKeyHoldTime = 0.0f;
    // The count survives a reset in mid-air; clearing it there would hand out the full number of
    // jumps again before landing.
    if (CharacterMovement && !CharacterMovement->IsFalling())
    {
        JumpCurrentCount = 0;
    }
}

void ACharacter::CheckJumpInput(float DeltaTime)
{
    if (!CharacterMovement || !bPressedJump)
    {
        return;
    }
    // One press makes one attempt, since the hold time grows below even if the jump is refused.
    // DoJump asks CanJump again, so the count may rise only after it returns: with a JumpMaxCount
    // of 1, raising it first would make that check 1 < 1 and refuse the jump.
    if (JumpKeyHoldTime == 0.0f && CanJump() && CharacterMovement->DoJump(false))
    {
        ++JumpCurrentCount;
        OnJumped();
    }
    JumpKeyHoldTime += DeltaTime;
}

void ACharacter::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
    if (!CharacterMovement)
    {
        return;
    }
    FVector FinalVelocity = LaunchVelocity;
    const FVector Current = GetVelocity();
    // Axes that are not overridden add to the current velocity: a launch of Z 500 while falling at
    // -200 gives 300, but 500 with bZOverride.
    if (!bXYOverride)
    {
        FinalVelocity.X += Current.X;
        FinalVelocity.Y += Current.Y;
    }
    if (!bZOverride)
    {
        FinalVelocity.Z += Current.Z;
    }
    CharacterMovement->Launch(FinalVelocity);
    OnLaunched(LaunchVelocity, bXYOverride, bZOverride);
}

void ACharacter::Crouch(bool bClientSimulation)
{
    if (CharacterMovement && CanCrouch())
    {
        CharacterMovement->Crouch(bClientSimulation);
        // Read back from the component, so that both flags agree whatever it decided.
        bIsCrouched = CharacterMovement->IsCrouching();
    }
}

void ACharacter::UnCrouch(bool bClientSimulation)
{
    if (CharacterMovement)
    {
        CharacterMovement->UnCrouch(bClientSimulation);
        bIsCrouched = CharacterMovement->IsCrouching();
    }
}

bool ACharacter::CanCrouch() const
{
    return !bIsCrouched && CharacterMovement && CharacterMovement->IsMovingOnGround();
}

void ACharacter::OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode)
{
    // Leaving the falling mode gives the jumps back, before the listeners are told. The change
    // made by DoJump goes into falling and so leaves the count alone.
    if (CharacterMovement && !CharacterMovement->IsFalling() && PrevMovementMode == MOVE_Falling)
    {
        JumpCurrentCount = 0;
    }
    MovementModeChangedDelegate.Broadcast(this, PrevMovementMode, PreviousCustomMode);
}

void ACharacter::Landed(const FHitResult& Hit)
{
    LandedDelegate.Broadcast(Hit);
}

void ACharacter::NotifyJumpApex()
{
    OnReachedJumpApex.Broadcast();
}
