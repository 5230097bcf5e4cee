/*
 * Tells characters that they have entered the box. When play begins the handler is bound to the
 * collision shape's begin-overlap event, and on each overlap it passes the box itself to the
 * character. What follows is left to the character, which can ask the box for its setting.
 */
#include "Feature/Checkpoint/DeathTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Engine/HitResult.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ADeathTriggerBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bKillPlayer, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetKillPlayer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // Dynamic delegates find their target by its reflected name, so the binding in BeginPlay
    // depends on this entry.
    REFLECT_FUNCTION(
        Class, OnBoxBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"},
        FUNC_BlueprintCallable);
}

void ADeathTriggerBox::BeginPlay()
{
    Super::BeginPlay();
    if (UShapeComponent* Shape = GetCollisionComponent())
    {
        // AddUnique keeps a second binding of the same handler from reporting one entry twice.
        Shape->OnComponentBeginOverlap.AddUniqueDynamic(this, &ADeathTriggerBox::OnBoxBeginOverlap);
    }
}

void ADeathTriggerBox::OnBoxBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                         UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                         bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    // The cast drops null and anything that is not a character, such as props.
    if (ACharacterBase* Character = Cast<ACharacterBase>(OtherActor))
    {
        Character->OnEnterDeathTriggerBox(this);
    }
}
