/*
 * Turns an actor that enters the owning trigger volume towards TargetActor, and TargetActor
 * towards it too if bIsBothTurnToEachOther is set. The overlap handler claims one actor in
 * TurnedActor, and StartTurn resets Alpha and switches the tick on. The tick then rotates further
 * each frame until Alpha reaches 1, asks a character to walk forward and switches itself off.
 */
#include "Feature/Character/Component/TurnActorToTargetComponent.h"

#include "Components/ShapeComponent.h"
#include "Engine/HitResult.h"
#include "Engine/TriggerBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/TurnActorToTargetInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTurnActorToTargetComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetActor, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsBothTurnToEachOther, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TurnToSpeedRatio, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(
        Class, OnActorOverlapped,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnActorEndOverlapped,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
    REFLECT_FUNCTION(Class, TurnPlayerToTarget, {}, FUNC_BlueprintCallable);
}

UTurnActorToTargetComponent::UTurnActorToTargetComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UTurnActorToTargetComponent::UTurnActorToTargetComponent(const FObjectInitializer& ObjectInitializer)
    : UTurnActorToTargetComponent()
{
    (void)ObjectInitializer;
}

void UTurnActorToTargetComponent::BeginPlay()
{
    Super::BeginPlay();
    const ATriggerBase* Trigger = Cast<ATriggerBase>(GetOwner());
    // The overlaps come from a trigger's collision shape; with another kind of owner the component
    // stays unbound.
    UShapeComponent* Volume = Trigger ? Trigger->GetCollisionComponent() : nullptr;
    if (!Volume)
    {
        return;
    }
    Volume->OnComponentBeginOverlap.AddUniqueDynamic(this, &UTurnActorToTargetComponent::OnActorOverlapped);
    Volume->OnComponentEndOverlap.AddUniqueDynamic(this, &UTurnActorToTargetComponent::OnActorEndOverlapped);
}

void UTurnActorToTargetComponent::OnActorOverlapped(UPrimitiveComponent* OverlappedComponent,
                                                    AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                    int32 OtherBodyIndex, bool bFromSweep,
                                                    const FHitResult& SweepResult)
{
    (void)OverlappedComponent, (void)OtherComp, (void)OtherBodyIndex, (void)bFromSweep, (void)SweepResult;
    // One actor is turned at a time: others that enter while it is inside are ignored until it
    // leaves or is destroyed.
    if (TurnedActor.IsValid() || !OtherActor || OtherActor == GetOwner())
    {
        return;
    }
    const ITurnActorToTargetInterface* Turnable = Cast<ITurnActorToTargetInterface>(OtherActor);
    if (!Turnable || !Turnable->CanBeTurnToTarget())
    {
        return;
    }
    TurnedActor = OtherActor;
    StartTurn();
}

void UTurnActorToTargetComponent::OnActorEndOverlapped(UPrimitiveComponent* OverlappedComponent,
                                                       AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                       int32 OtherBodyIndex)
{
    (void)OverlappedComponent, (void)OtherComp, (void)OtherBodyIndex;
    // Leaving in mid-turn leaves the tick on but with nothing to turn. The next accepted actor
    // starts again from Alpha 0.
    if (OtherActor && OtherActor == TurnedActor.Get())
    {
        TurnedActor.Reset();
    }
}

// Starts the turn anew without an overlap. The tick waits if the target or the turned actor is
// missing.
void UTurnActorToTargetComponent::TurnPlayerToTarget()
{
    StartTurn();
}

void UTurnActorToTargetComponent::StartTurn()
{
    bIsTurning = true;
    Alpha = 0.0f;
    SetComponentTickEnabled(true);
}

void UTurnActorToTargetComponent::TurnToward(AActor& Turned, const AActor& Target, float InAlpha)
{
    const FRotator Current = Turned.GetActorRotation();
    const FVector ToTarget = Target.GetActorLocation() - Turned.GetActorLocation();
    const FRotator Facing(Current.Pitch, ToTarget.Rotation().Yaw, Current.Roll);
    // The rotator lerp turns the short way round; the alpha is not clamped, so the last step may
    // pass 1 slightly.
    Turned.SetActorRotation(FMath::Lerp(Current, Facing, InAlpha));
}

void UTurnActorToTargetComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    AActor* Target = TargetActor.Get();
    AActor* Turned = TurnedActor.Get();
    if (!bIsTurning || !Target || !Turned)
    {
        return;
    }
    // Alpha grows with time, but each step starts from the present rotation, so the turn is not
    // linear. With steps of 0.25 a gap of 80 degrees shrinks to 60, 30, 7.5 and 0.
    Alpha += DeltaTime * TurnToSpeedRatio;
    TurnToward(*Turned, *Target, Alpha);
    if (bIsBothTurnToEachOther)
    {
        // Facing depends on locations alone, so the turn just made does not affect this one.
        TurnToward(*Target, *Turned, Alpha);
    }
    if (Alpha >= 1.0f)
    {
        // The player, whichever side it is, walks on forward.
        ACharacterBase* TurnedCharacter = Cast<ACharacterBase>(Turned);
        // The target is asked when the turned actor is no ACharacterBase or its call returns
        // false.
        if (!TurnedCharacter || !TurnedCharacter->ForceDesiredMovementToForward())
        {
            if (ACharacterBase* TargetCharacter = Cast<ACharacterBase>(Target))
            {
                TargetCharacter->ForceDesiredMovementToForward();
            }
        }
        bIsTurning = false;
        SetComponentTickEnabled(false);
    }
}
