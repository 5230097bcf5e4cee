/*
 * Drives a first-person character that carries a chain gun. BeginPlay spawns the gun, hangs it
 * from firingLocation and hands it the link settings held on the character; the input bindings
 * then route key presses to firing, retracting, jumping, walking and looking. Looking turns the
 * control rotation, which the camera follows, and firing copies the camera's rotation to
 * firingLocation so that the attached gun points the same way. Firing and retracting do nothing
 * while there is no valid gun.
 */
#include "Chain_PlayerExample.h"

#include "Camera/CameraComponent.h"
#include "ChainGun.h"
#include "Components/CapsuleComponent.h"
#include "Components/InputComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags EditAndBlueprint = CPF_Edit | CPF_BlueprintVisible;
// CPF_EditConst shows the property in the editor but keeps its value from being changed there.
constexpr EPropertyFlags VisibleAndBlueprint = CPF_Edit | CPF_EditConst | CPF_BlueprintVisible;
constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;

constexpr float CapsuleRadius = 55.0f;
constexpr float CapsuleHalfHeight = 96.0f;
const FVector FiringLocationOffset(10.0, 0.0, 50.0);
const FVector CameraOffset(-39.56f, 1.75f, 64.0f);
// The gun hangs this far below the firing location.
const FVector GunOffset(0.0, 0.0, -50.0);

const FName JumpAction(TEXT("Jump"));
const FName FireAction(TEXT("LeftClick"));
const FName RetractAction(TEXT("RightClick"));
const FName MoveForwardAxis(TEXT("MoveForward"));
const FName MoveRightAxis(TEXT("MoveRight"));
const FName TurnAxis(TEXT("Turn"));
const FName LookUpAxis(TEXT("LookUp"));
} // namespace

IMPLEMENT_CLASS(AChain_PlayerExample, "/Script/SimplePhysicsChainsPlugin")
{
    AChain_PlayerExample::RegisterReflection(Class);
}

void AChain_PlayerExample::RegisterReflection(TClassBuilder<AChain_PlayerExample>& Class)
{
    REFLECT_PROPERTY(Class, firingLocation, VisibleAndBlueprint);
    REFLECT_PROPERTY(Class, camera, VisibleAndBlueprint);
    REFLECT_PROPERTY(Class, chainGun, EditAndBlueprint);
    REFLECT_PROPERTY(Class, linkMesh, EditAndBlueprint);
    REFLECT_PROPERTY(Class, boneName, EditAndBlueprint);
    REFLECT_PROPERTY(Class, linkScale, EditAndBlueprint);
    REFLECT_PROPERTY(Class, linkAdditionalOffset, EditAndBlueprint);
    REFLECT_PROPERTY(Class, linkBreakingThreshold, EditAndBlueprint);
    REFLECT_PROPERTY(Class, firingTime, EditAndBlueprint);
    REFLECT_PROPERTY(Class, retractingTime, EditAndBlueprint);
    REFLECT_PROPERTY(Class, tensorScale, EditAndBlueprint);
    REFLECT_PROPERTY(Class, maxLinksInChainGun, EditAndBlueprint);
    REFLECT_PROPERTY(Class, BaseTurnRate, VisibleAndBlueprint);
    REFLECT_PROPERTY(Class, BaseLookUpRate, VisibleAndBlueprint);

    REFLECT_FUNCTION(Class, FireChainGun, {}, Callable);
    REFLECT_FUNCTION(Class, RetractChainGun, {}, Callable);
}

AChain_PlayerExample::AChain_PlayerExample()
{
    PrimaryActorTick.bCanEverTick = false;
    GetCapsuleComponent()->SetCapsuleSize(CapsuleRadius, CapsuleHalfHeight);
    firingLocation = CreateDefaultSubobject<USceneComponent>(TEXT("firingLocation"));
    firingLocation->SetupAttachment(GetRootComponent());
    firingLocation->SetRelativeLocation(FiringLocationOffset);
    camera = CreateDefaultSubobject<UCameraComponent>(TEXT("camera"));
    camera->SetupAttachment(GetCapsuleComponent());
    camera->SetRelativeLocation(CameraOffset);
    // The camera takes the controller's rotation, pitch included, so it can look up and down while
    // the capsule stays upright.
    camera->bUsePawnControlRotation = true;
}

void AChain_PlayerExample::BeginPlay()
{
    ACharacter::BeginPlay();
    UWorld* World = GetWorld();
    FActorSpawnParameters Parameters;
    Parameters.Owner = this;
    // A missing world or a failed spawn leaves chainGun null, which the fire and retract handlers
    // check for.
    chainGun = World ? World->SpawnActor<AChainGun>(Parameters) : nullptr;
    if (!chainGun)
    {
        return;
    }
    // Snapping puts the gun exactly on firingLocation and keeps its own scale, so the offset has
    // to be applied after this call or it would be overwritten.
    chainGun->AttachToComponent(firingLocation, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
    // With firingLocation unrotated, 50 up and 50 down cancel, and the gun sits at (10, 0, 0) from
    // the capsule's centre. Once firingLocation is pitched, this offset swings round with it.
    chainGun->SetActorRelativeLocation(GunOffset);
    // In this class the settings go to the gun only here, after it is attached and placed.
    chainGun->Init(linkMesh, boneName, linkScale, linkAdditionalOffset, linkBreakingThreshold, firingTime,
                   retractingTime, tensorScale, maxLinksInChainGun);
}

void AChain_PlayerExample::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    ACharacter::SetupPlayerInputComponent(PlayerInputComponent);
    if (!PlayerInputComponent)
    {
        return;
    }
    // The cast gives the binding an object of the same class as the ACharacter method it calls.
    PlayerInputComponent->BindAction(JumpAction, IE_Pressed, static_cast<ACharacter*>(this),
                                     &ACharacter::Jump);
    PlayerInputComponent->BindAction(JumpAction, IE_Released, static_cast<ACharacter*>(this),
                                     &ACharacter::StopJumping);
    PlayerInputComponent->BindAction(FireAction, IE_Pressed, this, &AChain_PlayerExample::FireChainGun);
    PlayerInputComponent->BindAction(RetractAction, IE_Pressed, this, &AChain_PlayerExample::RetractChainGun);
    PlayerInputComponent->BindAxis(MoveForwardAxis, this, &AChain_PlayerExample::MoveForward);
    PlayerInputComponent->BindAxis(MoveRightAxis, this, &AChain_PlayerExample::MoveRight);
    PlayerInputComponent->BindAxis(TurnAxis, this, &AChain_PlayerExample::Turn);
    PlayerInputComponent->BindAxis(LookUpAxis, this, &AChain_PlayerExample::LookUp);
}

void AChain_PlayerExample::FireChainGun()
{
    if (!IsValid(chainGun))
    {
        return;
    }
    // The gun is attached to firingLocation, so this must come before Fire for the shot to leave
    // along the current view.
    firingLocation->SetWorldRotation(camera->GetComponentRotation());
    chainGun->Fire();
}

void AChain_PlayerExample::RetractChainGun()
{
    if (IsValid(chainGun))
    {
        chainGun->Retract();
    }
}

void AChain_PlayerExample::MoveForward(float Value)
{
    // Axis bindings run each frame even when no key is held, so a zero value is dropped here.
    if (Value != 0.0f)
    {
        // The direction is the actor's own and not the camera's, so looking up or down does not
        // shorten the step.
        AddMovementInput(GetActorForwardVector(), Value);
    }
}

void AChain_PlayerExample::MoveRight(float Value)
{
    if (Value != 0.0f)
    {
        AddMovementInput(GetActorRightVector(), Value);
    }
}

void AChain_PlayerExample::Turn(float Value)
{
    // The axis value is passed on unscaled, as in LookUp.
    AddControllerYawInput(Value);
}

void AChain_PlayerExample::LookUp(float Value)
{
    AddControllerPitchInput(Value);
}
