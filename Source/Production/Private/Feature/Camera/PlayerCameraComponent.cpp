#include "Feature/Camera/PlayerCameraComponent.h"

#include "Camera/SpringArmComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraControllerBase.h"
#include "GameFramework/Character.h"
#include "GameFramework/Controller.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EAimTargetType, "/Script/Production")
{
    Enum.Value(EAimTargetType::None, "None");
    Enum.Value(EAimTargetType::Character, "Character");
    Enum.Value(EAimTargetType::QuickShotInteractable, "QuickShotInteractable");
    Enum.Value(EAimTargetType::Obstacle, "Obstacle");
    Enum.Value(EAimTargetType::World, "World");
}

IMPLEMENT_CLASS(UPlayerCameraComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AimTraceDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetAiming, {"bNewAiming"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsAiming, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, ActiveCameraDecorators, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, RemoveCameraDecorator, {"CameraDecoratorHandle"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, CameraControllers, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CameraControllerRotateBehind, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CameraControllerAutoTarget, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CameraControllerAim, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, AimCameraParams, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetAimCameraParams, {"Params"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetCameraLagEnabled, {"bEnabled"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, BaseCameraParams, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ViewPitchOverrideTarget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ViewPitchOverrideWeight, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetCameraControllerRotateBehind, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetBaseCameraParams, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, UpdateCamera, {"DeltaSeconds"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetVelocity, {}, FUNC_BlueprintCallable);
}

UPlayerCameraComponent::UPlayerCameraComponent()
{
    CreateControllers();
}

UPlayerCameraComponent::UPlayerCameraComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    CreateControllers();
}

void UPlayerCameraComponent::CreateControllers()
{
    CameraControllerRotateBehind =
        CreateDefaultSubobject<UPlayerCameraControllerRotateBehind>(TEXT("CameraControllerRotateBehind"));
    CameraControllerAutoTarget =
        CreateDefaultSubobject<UPlayerCameraControllerAutoTarget>(TEXT("CameraControllerAutoTarget"));
    CameraControllerAim = CreateDefaultSubobject<UPlayerCameraControllerAim>(TEXT("CameraControllerAim"));
    CameraControllers.Add(CameraControllerRotateBehind);
    CameraControllers.Add(CameraControllerAutoTarget);
    CameraControllers.Add(CameraControllerAim);
}

void UPlayerCameraComponent::InputLook(const FVector2D& LookValue)
{
    for (UPlayerCameraControllerBase* Controller : CameraControllers)
    {
        if (IsValid(Controller))
        {
            Controller->InputLook(LookValue);
        }
    }
}

void UPlayerCameraComponent::UpdateCamera(float DeltaSeconds)
{
    (void)DeltaSeconds;
    ++UpdateCount;
}

FRotator UPlayerCameraComponent::ApplyViewPitchOverride(const FRotator& ViewRotation) const
{
    if (ViewPitchOverrideWeight <= 0.0f)
    {
        return ViewRotation;
    }
    FRotator Result = ViewRotation;
    const double Pitch = FRotator::NormalizeAxis(ViewRotation.Pitch);
    const double Weight = FMath::Min(static_cast<double>(ViewPitchOverrideWeight), 1.0);
    Result.Pitch = Pitch + (ViewPitchOverrideTarget - Pitch) * Weight;
    return Result;
}

void UPlayerCameraComponent::SetCameraReferences(UCameraComponent* InCamera, USpringArmComponent* InSpringArm,
                                                 UActorComponent* InLockTarget)
{
    CameraComp = InCamera;
    SpringArmComp = InSpringArm;
    LockTargetComp = InLockTarget;
}

bool UPlayerCameraComponent::GetAimRay(FVector& OutOrigin, FVector& OutDirection) const
{
    const USceneComponent* View = CameraComp.IsValid() ? static_cast<const USceneComponent*>(CameraComp.Get())
                                                       : static_cast<const USceneComponent*>(this);
    OutOrigin = View->GetComponentLocation();
    const APawn* Pawn = Cast<APawn>(GetOwner());
    const AController* Controller = Pawn ? Pawn->GetController() : nullptr;
    OutDirection = Controller ? Controller->GetControlRotation().Vector() : View->GetForwardVector();
    return GetWorld() != nullptr;
}

void UPlayerCameraComponent::SetCameraLagEnabled(bool bEnabled)
{
    if (bEnabled == bCameraLagEnabled)
    {
        return;
    }
    bCameraLagEnabled = bEnabled;
    USpringArmComponent* SpringArm = SpringArmComp.Get();
    if (!SpringArm)
    {
        return;
    }
    if (bEnabled)
    {
        SpringArm->bEnableCameraLag = bSavedSpringArmLag;
        return;
    }
    bSavedSpringArmLag = SpringArm->bEnableCameraLag;
    SpringArm->bEnableCameraLag = false;
}

PlayerCameraDecoratorHandle UPlayerCameraComponent::AddCameraDecorator(UPlayerCameraDecoratorBase* Decorator)
{
    PlayerCameraDecoratorData Data;
    Data.CameraDecorator = Decorator;
    Data.PriorityType = EPlayerCameraPriorityType::State;
    return AddCameraDecorator(Data);
}

EAimTargetType UPlayerCameraComponent::ResolveAimTarget(FVector& OutPosition,
                                                        ACharacter*& OutHitCharacter) const
{
    OutHitCharacter = nullptr;
    FVector Origin;
    FVector Direction;
    if (!GetAimRay(Origin, Direction))
    {
        OutPosition = Origin;
        return EAimTargetType::None;
    }
    const FVector End = Origin + Direction * AimTraceDistance;
    FHitResult Hit;
    const FCollisionQueryParams Params(FName(TEXT("PlayerCameraAim")), false, GetOwner());
    if (!GetWorld()->LineTraceSingleByChannel(Hit, Origin, End, ECC_Visibility, Params))
    {
        OutPosition = End;
        return EAimTargetType::World;
    }
    OutPosition = Hit.ImpactPoint;
    OutHitCharacter = Cast<ACharacter>(Hit.GetActor());
    return OutHitCharacter ? EAimTargetType::Character : EAimTargetType::Obstacle;
}

FVector UPlayerCameraComponent::ResolveAimTarget() const
{
    FVector Position;
    ACharacter* HitCharacter = nullptr;
    ResolveAimTarget(Position, HitCharacter);
    return Position;
}

PlayerCameraDecoratorHandle UPlayerCameraComponent::AddCameraDecorator(const PlayerCameraDecoratorData& Data)
{
    if (!Data.CameraDecorator)
    {
        return PlayerCameraDecoratorHandle();
    }
    ActivePlayerCameraDecoratorData Entry;
    Entry.Data = Data;
    Entry.Handle.Guid = FGuid::NewGuid();
    ActiveCameraDecorators.Add(Entry);
    return Entry.Handle;
}

TArray<PlayerCameraDecoratorHandle>
UPlayerCameraComponent::AddCameraDecorators(const TArray<PlayerCameraDecoratorData>& Data)
{
    TArray<PlayerCameraDecoratorHandle> Handles;
    for (const PlayerCameraDecoratorData& Entry : Data)
    {
        const PlayerCameraDecoratorHandle Handle = AddCameraDecorator(Entry);
        if (Handle.IsValid())
        {
            Handles.Add(Handle);
        }
    }
    return Handles;
}

void UPlayerCameraComponent::RemoveCameraDecorator(const PlayerCameraDecoratorHandle& CameraDecoratorHandle)
{
    for (int32 Index = ActiveCameraDecorators.Num() - 1; Index >= 0; --Index)
    {
        ActivePlayerCameraDecoratorData& Entry = ActiveCameraDecorators[Index];
        if (!(Entry.Handle == CameraDecoratorHandle))
        {
            continue;
        }
        if (!Entry.Data.bDelayRemove)
        {
            ActiveCameraDecorators.RemoveAt(Index);
            continue;
        }
        Entry.bDelayRemoving = true;
        Entry.DelayRemoveTimeLeft = Entry.Data.DelayRemoveDuration;
    }
}

void UPlayerCameraComponent::RemoveCameraDecorators(const TArray<PlayerCameraDecoratorHandle>& Handles)
{
    for (const PlayerCameraDecoratorHandle& Handle : Handles)
    {
        RemoveCameraDecorator(Handle);
    }
}

void UPlayerCameraComponent::ClearDelayRemoves()
{
    for (int32 Index = ActiveCameraDecorators.Num() - 1; Index >= 0; --Index)
    {
        if (!ActiveCameraDecorators.IsValidIndex(Index) || !ActiveCameraDecorators[Index].bDelayRemoving)
        {
            continue;
        }
        const PlayerCameraDecoratorHandle Handle = ActiveCameraDecorators[Index].Handle;
        for (int32 Other = ActiveCameraDecorators.Num() - 1; Other >= 0; --Other)
        {
            if (ActiveCameraDecorators[Other].Handle == Handle)
            {
                ActiveCameraDecorators.RemoveAt(Other);
            }
        }
        Index = FMath::Min(Index, ActiveCameraDecorators.Num());
    }
}
