#include "GameFramework/Character.h"

#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/MovementComponent.h"
#include "GameFramework/NavMovementComponent.h"
#include "GameFramework/PawnMovementComponent.h"
#include "UObject/Reflection.h"

namespace
{
constexpr float UnitFloorZTolerance = 1.0e-4f;
} // namespace

const FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
const FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
const FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

// ---- Character --------------------------------------------------------------------------------------

IMPLEMENT_CLASS(ACharacter, "/Script/Engine")
{
    ACharacter::RegisterReflection(Class);
}

void ACharacter::RegisterReflection(TClassBuilder<ACharacter>& Class)
{
    REFLECT_PROPERTY(Class, CapsuleComponent);
    REFLECT_PROPERTY(Class, Mesh);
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
    RootComponent = CapsuleComponent;

    ArrowComponent = CreateDefaultSubobject<UArrowComponent>(FName(TEXT("Arrow")));
    if (ArrowComponent)
    {
        ArrowComponent->SetupAttachment(CapsuleComponent);
    }

    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
    if (CharacterMovement)
    {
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

// ---- Movement components ------------------------------------------------------------------------

IMPLEMENT_CLASS(UMovementComponent, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, UpdatedComponent, CPF_Transient);
    REFLECT_PROPERTY(Class, Velocity);
    REFLECT_PROPERTY(Class, bConstrainToPlane);
    REFLECT_PROPERTY(Class, PlaneConstraintNormal);
}

UMovementComponent::UMovementComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PrePhysics;
    bWantsInitializeComponent = true;
    bAutoActivate = true;
}

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PrePhysics;
    bWantsInitializeComponent = true;
    bAutoActivate = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = NewUpdatedComponent;
    UpdatedPrimitive = Cast<UPrimitiveComponent>(NewUpdatedComponent);
}

float UMovementComponent::GetGravityZ() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetGravityZ() : -980.0f;
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                              FHitResult* OutHit, ETeleportType Teleport)
{
    if (!UpdatedComponent)
    {
        return false;
    }
    UpdatedComponent->SetWorldLocationAndRotation(UpdatedComponent->GetComponentLocation() + Delta,
                                                  NewRotation, bSweep, OutHit, Teleport);
    return true;
}

void UMovementComponent::UpdateComponentVelocity()
{
    if (UpdatedComponent)
    {
        UpdatedComponent->SetComponentVelocity(Velocity);
    }
}

void UMovementComponent::InitializeComponent()
{
    UActorComponent::InitializeComponent();
    if (!UpdatedComponent && bAutoRegisterUpdatedComponent)
    {
        if (AActor* Owner = GetOwner())
        {
            SetUpdatedComponent(Owner->GetRootComponent());
        }
    }
}

void UMovementComponent::OnRegister()
{
    UActorComponent::OnRegister();
    if (!UpdatedComponent && bAutoRegisterUpdatedComponent)
    {
        if (AActor* Owner = GetOwner())
        {
            SetUpdatedComponent(Owner->GetRootComponent());
        }
    }
}

IMPLEMENT_CLASS(UNavMovementComponent, "/Script/Engine", CLASS_Abstract) {}

IMPLEMENT_CLASS(UPawnMovementComponent, "/Script/Engine", CLASS_Abstract) {}

void UPawnMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UNavMovementComponent::SetUpdatedComponent(NewUpdatedComponent);
    PawnOwner = NewUpdatedComponent ? Cast<APawn>(NewUpdatedComponent->GetOwner()) : nullptr;
}

void UPawnMovementComponent::AddInputVector(FVector WorldVector, bool bForce)
{
    if (PawnOwner)
    {
        PawnOwner->AddMovementInput(WorldVector, 1.0f, bForce);
    }
}

FVector UPawnMovementComponent::GetPendingInputVector() const
{
    return PawnOwner ? PawnOwner->GetPendingMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::GetLastInputVector() const
{
    return PawnOwner ? PawnOwner->GetLastMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    return PawnOwner ? PawnOwner->ConsumeMovementInputVector() : FVector::ZeroVector;
}

bool UPawnMovementComponent::IsMoveInputIgnored() const
{
    return PawnOwner ? PawnOwner->IsMoveInputIgnored() : true;
}

// ---- Character movement -------------------------------------------------------------------------

IMPLEMENT_CLASS(UCharacterMovementComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, GravityScale, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxStepHeight, CPF_Edit);
    REFLECT_PROPERTY(Class, JumpZVelocity, CPF_Edit);
    REFLECT_PROPERTY(Class, JumpOffJumpZFactor, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxWalkSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxWalkSpeedCrouched, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxSwimSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxFlySpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxCustomMovementSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxAcceleration, CPF_Edit);
    REFLECT_PROPERTY(Class, BrakingDecelerationWalking, CPF_Edit);
    REFLECT_PROPERTY(Class, BrakingDecelerationFalling, CPF_Edit);
    REFLECT_PROPERTY(Class, GroundFriction, CPF_Edit);
    REFLECT_PROPERTY(Class, AirControl, CPF_Edit);
    REFLECT_PROPERTY(Class, Mass, CPF_Edit);
    REFLECT_PROPERTY(Class, RotationRate, CPF_Edit);
    REFLECT_PROPERTY(Class, bOrientRotationToMovement, CPF_Edit);
    REFLECT_PROPERTY(Class, bUseControllerDesiredRotation, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanWalkOffLedges, CPF_Edit);
    REFLECT_PROPERTY(Class, DefaultLandMovementMode, CPF_Edit);
    REFLECT_PROPERTY(Class, DefaultWaterMovementMode, CPF_Edit);
    REFLECT_PROPERTY(Class, MovementMode);
    REFLECT_PROPERTY(Class, CustomMovementMode);
    REFLECT_FUNCTION(Class, SetMovementMode, {"NewMovementMode", "NewCustomMode"});
    REFLECT_FUNCTION(Class, SetWalkableFloorAngle, {"InWalkableFloorAngle"});
    REFLECT_FUNCTION(Class, GetWalkableFloorAngle);
    REFLECT_FUNCTION(Class, SetWalkableFloorZ, {"InWalkableFloorZ"});
    REFLECT_FUNCTION(Class, GetWalkableFloorZ);
    REFLECT_FUNCTION(Class, GetMaxSpeed);
}

UCharacterMovementComponent::UCharacterMovementComponent()
{
    PrimaryComponentTick.TickGroup = TG_DuringPhysics;
    SetWalkableFloorAngle(44.765f);
}

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
    : UCharacterMovementComponent()
{
    (void)ObjectInitializer;
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UPawnMovementComponent::SetUpdatedComponent(NewUpdatedComponent);
    CharacterOwner = Cast<ACharacter>(PawnOwner);
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
    if (NewMovementMode != MOVE_Custom)
    {
        NewCustomMode = 0;
    }
    if (MovementMode == NewMovementMode && CustomMovementMode == NewCustomMode)
    {
        return;
    }
    const EMovementMode PrevMovementMode = MovementMode;
    const uint8 PrevCustomMode = CustomMovementMode;
    MovementMode = NewMovementMode;
    CustomMovementMode = NewCustomMode;
    OnMovementModeChanged(PrevMovementMode, PrevCustomMode);
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode,
                                                        uint8 PreviousCustomMode)
{
    if (MovementMode == MOVE_None)
    {
        Velocity = FVector::ZeroVector;
    }
    if (MovementMode != MOVE_Falling && PreviousMovementMode == MOVE_Falling && IsMovingOnGround())
    {
        Velocity.Z = 0.0;
    }
    if (CharacterOwner)
    {
        CharacterOwner->OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
    }
}

void UCharacterMovementComponent::SetDefaultMovementMode()
{
    SetMovementMode(DefaultLandMovementMode);
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
        return IsCrouching() ? MaxWalkSpeedCrouched : MaxWalkSpeed;
    case MOVE_Falling:
        return MaxWalkSpeed;
    case MOVE_Swimming:
        return MaxSwimSpeed;
    case MOVE_Flying:
        return MaxFlySpeed;
    case MOVE_Custom:
        return MaxCustomMovementSpeed;
    case MOVE_None:
    default:
        return 0.0f;
    }
}

float UCharacterMovementComponent::GetGravityZ() const
{
    return UPawnMovementComponent::GetGravityZ() * GravityScale;
}

void UCharacterMovementComponent::SetWalkableFloorAngle(float InWalkableFloorAngle)
{
    WalkableFloorAngle = FMath::Clamp(InWalkableFloorAngle, 0.0f, 90.0f);
    WalkableFloorZ = FMath::Cos(FMath::DegreesToRadians(WalkableFloorAngle));
}

void UCharacterMovementComponent::SetWalkableFloorZ(float InWalkableFloorZ)
{
    WalkableFloorZ = FMath::Clamp(InWalkableFloorZ, 0.0f, 1.0f);
    WalkableFloorAngle = FMath::RadiansToDegrees(FMath::Acos(WalkableFloorZ));
    if (FMath::Abs(WalkableFloorZ - 1.0f) < UnitFloorZTolerance)
    {
        WalkableFloorAngle = 0.0f;
    }
}

bool UCharacterMovementComponent::CanAttemptJump() const
{
    return IsActive() && (IsMovingOnGround() || IsFalling());
}

bool UCharacterMovementComponent::DoJump(bool bReplayingMoves)
{
    (void)bReplayingMoves;
    if (!CharacterOwner || !CharacterOwner->CanJump())
    {
        return false;
    }
    Velocity.Z = FMath::Max<double>(Velocity.Z, JumpZVelocity);
    SetMovementMode(MOVE_Falling);
    UpdateComponentVelocity();
    return true;
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVel)
{
    if (MovementMode != MOVE_None && IsActive())
    {
        PendingLaunchVelocity = LaunchVel;
    }
}

bool UCharacterMovementComponent::HandlePendingLaunch()
{
    if (PendingLaunchVelocity.IsZero())
    {
        return false;
    }
    Velocity = PendingLaunchVelocity;
    PendingLaunchVelocity = FVector::ZeroVector;
    SetMovementMode(MOVE_Falling);
    UpdateComponentVelocity();
    return true;
}

void UCharacterMovementComponent::Crouch(bool bClientSimulation)
{
    (void)bClientSimulation;
    if (IsMovingOnGround())
    {
        bIsCrouched = true;
    }
}

void UCharacterMovementComponent::UnCrouch(bool bClientSimulation)
{
    (void)bClientSimulation;
    bIsCrouched = false;
}

void UCharacterMovementComponent::AddImpulse(FVector Impulse, bool bVelocityChange)
{
    if (Impulse.IsZero() || MovementMode == MOVE_None || !IsActive())
    {
        return;
    }
    PendingImpulseToApply += bVelocityChange || Mass <= 0.0f ? Impulse : Impulse / Mass;
}

void UCharacterMovementComponent::AddForce(FVector Force)
{
    if (Force.IsZero() || MovementMode == MOVE_None || !IsActive() || Mass <= 0.0f)
    {
        return;
    }
    PendingForceToApply += Force / Mass;
}

void UCharacterMovementComponent::StopMovementImmediately()
{
    UPawnMovementComponent::StopMovementImmediately();
    PendingLaunchVelocity = FVector::ZeroVector;
    PendingImpulseToApply = FVector::ZeroVector;
    PendingForceToApply = FVector::ZeroVector;
    Acceleration = FVector::ZeroVector;
    UpdateComponentVelocity();
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    UPawnMovementComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!CharacterOwner || MovementMode == MOVE_None)
    {
        return;
    }
    CharacterOwner->CheckJumpInput(DeltaTime);
    HandlePendingLaunch();
    if (!PendingImpulseToApply.IsZero() || !PendingForceToApply.IsZero())
    {
        Velocity += PendingImpulseToApply + PendingForceToApply * DeltaTime;
        PendingImpulseToApply = FVector::ZeroVector;
        PendingForceToApply = FVector::ZeroVector;
        UpdateComponentVelocity();
    }
    const FVector Input = ConsumeInputVector();
    Acceleration = Input.GetClampedToMaxSize(1.0) * MaxAcceleration;
}
