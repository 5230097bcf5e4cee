/*
 * Weapon pickup built from a capsule root with a mesh attached. Dropping it turns on physics and
 * throws it upwards with a random sideways drift; being picked up by an enemy flags and hides it
 * without destroying the actor.
 */
#include "Feature/Projectile/PickableWeapon.h"

#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APickableWeapon, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StaticMeshComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CapsuleComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WeaponType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WeaponTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FloatSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LinearMaxRandomSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, IsFloating, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetFloating, {"Floating"}, FUNC_BlueprintCallable);
}

// The capsule is the root, so the pooled actor's own scene root is not made.
APickableWeapon::APickableWeapon()
    : APickableWeapon(FObjectInitializer::Get().DoNotCreateDefaultSubobject(FName(TEXT("DefaultSceneRoot"))),
                      0)
{
}

// The unnamed int32 only tells this overload apart. The initializer goes unused here because
// evaluating the delegating call's argument has already switched off the default root, before the
// base constructor runs.
APickableWeapon::APickableWeapon(const FObjectInitializer& ObjectInitializer, int32)
{
    (void)ObjectInitializer;
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("InteractComponent")));
    SetRootComponent(CapsuleComponent);
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("WeaponMeshComp")));
    StaticMeshComponent->SetupAttachment(CapsuleComponent);
}

void APickableWeapon::LaunchDroppedWeapon()
{
    bDropped = true;
    const float Yaw = FMath::FRandRange(-DroppedRotationSpread, DroppedRotationSpread);
    const float Roll = FMath::FRandRange(-DroppedRotationSpread, DroppedRotationSpread);
    // A pitch of 180 turns the weapon over, while yaw and roll each vary separately within the
    // spread.
    SetActorRotation(FRotator(180.0, Yaw, Roll));
    UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(GetRootComponent());
    // Without a primitive root the weapon stays marked as dropped and rotated, but is not thrown.
    if (!Root)
    {
        return;
    }
    // Simulation must be on before the velocity is set, since a body that is not simulating would
    // not be moved by it.
    Root->SetSimulatePhysics(true);
    const float SpeedX = FMath::FRandRange(-LinearMaxRandomSpeed, LinearMaxRandomSpeed);
    const float SpeedY = FMath::FRandRange(-LinearMaxRandomSpeed, LinearMaxRandomSpeed);
    // World-space velocity: with LinearMaxRandomSpeed 100 and FloatSpeed 300, X and Y each fall
    // between -100 and 100 and Z is 300.
    Root->SetPhysicsLinearVelocity(FVector(SpeedX, SpeedY, FloatSpeed));
}

void APickableWeapon::OnPickedByEnemy()
{
    bPicked = true;
    SetActorHiddenInGame(true);
}
