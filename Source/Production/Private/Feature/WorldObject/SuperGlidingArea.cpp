/*
 * Gives the player super gliding while they overlap this volume. Activate and Deactivate swap the
 * collision profile, and the overlap handlers do the granting and removing without reading
 * bIsActivated, so the profile alone decides who is affected. Each switch then raises an event
 * that script may handle in place of the native body.
 */
#include "Feature/WorldObject/SuperGlidingArea.h"

#include "Components/ShapeComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ASuperGlidingArea, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, bAutoActivate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsActivated, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, Activate, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Deactivate, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnActivated, {}, Event);
    REFLECT_FUNCTION(Class, OnDeactivated, {}, Event);
}

ASuperGlidingArea::ASuperGlidingArea()
{
    if (UShapeComponent* Box = GetCollisionComponent())
    {
        // False skips the overlap refresh, as the actor is still being constructed.
        Box->SetCollisionProfileName(FName(InactiveProfile), false);
    }
}

void ASuperGlidingArea::BeginPlay()
{
    Super::BeginPlay();
    if (bAutoActivate)
    {
        Activate();
    }
}

void ASuperGlidingArea::Activate()
{
    // Only a real change passes: two Activate calls in a row raise OnActivated once.
    if (bIsActivated)
    {
        return;
    }
    // The flag is set before the profile changes, so handlers run by the overlap refresh already
    // see the new state.
    bIsActivated = true;
    if (UShapeComponent* Box = GetCollisionComponent())
    {
        // True refreshes overlaps at once, so a player already standing inside need not leave and
        // re-enter.
        Box->SetCollisionProfileName(FName(ActiveProfile), true);
    }
    OnActivated();
}

void ASuperGlidingArea::Deactivate()
{
    if (!bIsActivated)
    {
        return;
    }
    bIsActivated = false;
    if (UShapeComponent* Box = GetCollisionComponent())
    {
        // The refresh ends overlaps the inactive profile no longer allows, which is how a player
        // still inside loses gliding through NotifyActorEndOverlap.
        Box->SetCollisionProfileName(FName(InactiveProfile), true);
    }
    OnDeactivated();
}

void ASuperGlidingArea::OnActivated()
{
    if (!DispatchScriptEvent(this, TEXT("OnActivated")))
    {
        OnActivated_Implementation();
    }
}

void ASuperGlidingArea::OnDeactivated()
{
    if (!DispatchScriptEvent(this, TEXT("OnDeactivated")))
    {
        OnDeactivated_Implementation();
    }
}

void ASuperGlidingArea::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor))
    {
        Player->EnableSuperGliding();
    }
}

void ASuperGlidingArea::NotifyActorEndOverlap(AActor* OtherActor)
{
    Super::NotifyActorEndOverlap(OtherActor);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor))
    {
        Player->DisableSuperGliding();
    }
}
