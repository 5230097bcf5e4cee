/*
 * A weapon lying in the world that a player can hover over and interact with. The constructor
 * hangs the mesh, the interaction capsule and the prompt on a root capsule; LaunchDroppedWeapon
 * throws the weapon up with random turn and drift. Hovering switches the prompt on and off, while
 * CanInteract refuses as long as the weapon is floating or blocked. An enemy's pickup hides the
 * actor, and a player respawn destroys it.
 */
#include "Feature/Weapon/PickableWeapon.h"

#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APickableWeapon, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    // The instanced flag marks these as objects owned by each weapon, so instances do not share
    // components.
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    REFLECT_PROPERTY(Class, StaticMeshComponent, Component);
    REFLECT_PROPERTY(Class, CapsuleComponent, Component);
    REFLECT_PROPERTY(Class, WeaponType, Edit);
    REFLECT_PROPERTY(Class, WeaponTag, Edit);
    REFLECT_PROPERTY(Class, FloatSpeed, Edit);
    REFLECT_PROPERTY(Class, LinearMaxRandomSpeed, Edit);
    REFLECT_PROPERTY(Class, InteractCapsuleComponent, Component);
    REFLECT_PROPERTY(Class, WidgetInteractComp, Component);
    REFLECT_PROPERTY(Class, WidgetInteractableTemplate, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractable, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, InteractAnimation, Edit);
    REFLECT_FUNCTION(Class, IsFloating, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetFloating, {"Floating"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnPlayerRespawn, {});
    Class.Interface<IInteractableInterface>();
}

// The capsule is the root, so the pooled actor's own scene root is not made.
APickableWeapon::APickableWeapon()
    : APickableWeapon(FObjectInitializer::Get().DoNotCreateDefaultSubobject(FName(TEXT("DefaultSceneRoot"))),
                      0)
{
}

// The unnamed int only tells this overload apart. The other constructor delegates here, so its
// DoNotCreateDefaultSubobject call is evaluated as an argument before the base constructor runs,
// which is when the scene root would be made.
APickableWeapon::APickableWeapon(const FObjectInitializer& ObjectInitializer, int32)
{
    (void)ObjectInitializer;
    // Saved assets find their components by these subobject names, so renaming one loses the
    // settings stored for it.
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("InteractComponent")));
    // The root is set before the others are made, since all of them attach to it.
    SetRootComponent(CapsuleComponent);
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("WeaponMeshComp")));
    StaticMeshComponent->SetupAttachment(CapsuleComponent);
    InteractCapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("InteractCapsuleComp")));
    InteractCapsuleComponent->SetupAttachment(CapsuleComponent);
    WidgetInteractComp = CreateDefaultSubobject<UWidgetInteractComponent>(FName(TEXT("WidgetInteractComp")));
    WidgetInteractComp->SetupAttachment(CapsuleComponent);
    // The prompt waits for the player's hover.
    WidgetInteractComp->SetVisibility(false);
}

void APickableWeapon::LaunchDroppedWeapon()
{
    bDropped = true;
    const float Yaw = FMath::FRandRange(-DroppedRotationSpread, DroppedRotationSpread);
    const float Roll = FMath::FRandRange(-DroppedRotationSpread, DroppedRotationSpread);
    // Pitch is fixed at a half turn, while yaw and roll each vary on their own. A spread of 30
    // gives angles from -30 to 30.
    SetActorRotation(FRotator(180.0, Yaw, Roll));
    // Only a primitive component can simulate physics. With another root the weapon is turned but
    // not thrown.
    UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(GetRootComponent());
    if (!Root)
    {
        return;
    }
    // Simulation has to be on first, as a velocity only moves a simulating body.
    Root->SetSimulatePhysics(true);
    const float SpeedX = FMath::FRandRange(-LinearMaxRandomSpeed, LinearMaxRandomSpeed);
    const float SpeedY = FMath::FRandRange(-LinearMaxRandomSpeed, LinearMaxRandomSpeed);
    // FloatSpeed is the upward part. With LinearMaxRandomSpeed 100 and FloatSpeed 300, X and Y
    // each lie between -100 and 100 and Z is 300.
    Root->SetPhysicsLinearVelocity(FVector(SpeedX, SpeedY, FloatSpeed));
}

void APickableWeapon::OnPickedByEnemy()
{
    bPicked = true;
    // The actor is hidden but stays in the world, with bPicked recording what happened.
    SetActorHiddenInGame(true);
}

void APickableWeapon::OnPlayerRespawn()
{
    Destroy();
}

bool APickableWeapon::CanInteract(AActor* Interactor, float ConeDegree)
{
    (void)Interactor;
    (void)ConeDegree;
    // Neither the interactor nor the cone angle is considered, so limits of distance or direction
    // have to be applied by the caller.
    return !bInteractionBlocked && !bFloating;
}

void APickableWeapon::OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    SetPromptVisible(true);
}

void APickableWeapon::OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    SetPromptVisible(false);
}

void APickableWeapon::SetPromptVisible(bool bVisible)
{
    // Skips the call when the prompt is already in the wanted state, so repeated hover events
    // cause no extra work.
    if (WidgetInteractComp && WidgetInteractComp->GetVisibleFlag() != bVisible)
    {
        WidgetInteractComp->SetVisible(bVisible);
    }
}
