/*
 * Switches a player's plunge attack on when they enter the volume and off when they leave. Both
 * overlap handlers ignore actors that are not an ACharacterPlayerBase, change the player first and
 * then raise an event. Each event is offered to script, and the native _Implementation, which just
 * logs, runs when the dispatch returns false.
 */
#include "Feature/Player/PlungeAttackTriggerBox.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlungeAttackTriggerBox, Log, All);

IMPLEMENT_CLASS(APlungeAttackTriggerBox, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnPlayerEnterTriggerEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnPlayerExitTriggerEvent, {}, Event);
}

void APlungeAttackTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor))
    {
        // Comes before the event, so a script handler already finds the plunge attack enabled; the
        // exit path keeps the same order.
        Player->EnablePlungeAttack();
        OnPlayerEnterTriggerEvent();
    }
}

void APlungeAttackTriggerBox::NotifyActorEndOverlap(AActor* OtherActor)
{
    Super::NotifyActorEndOverlap(OtherActor);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor))
    {
        Player->DisablePlungeAttack();
        OnPlayerExitTriggerEvent();
    }
}

void APlungeAttackTriggerBox::OnPlayerEnterTriggerEvent()
{
    // A script override replaces the log line rather than adding to it.
    if (!DispatchScriptEvent(this, TEXT("OnPlayerEnterTriggerEvent")))
    {
        OnPlayerEnterTriggerEvent_Implementation();
    }
}

void APlungeAttackTriggerBox::OnPlayerEnterTriggerEvent_Implementation()
{
    UE_LOG(LogPlungeAttackTriggerBox, Log, TEXT("%s: the player may plunge attack"), *GetName());
}

void APlungeAttackTriggerBox::OnPlayerExitTriggerEvent()
{
    if (!DispatchScriptEvent(this, TEXT("OnPlayerExitTriggerEvent")))
    {
        OnPlayerExitTriggerEvent_Implementation();
    }
}

void APlungeAttackTriggerBox::OnPlayerExitTriggerEvent_Implementation()
{
    UE_LOG(LogPlungeAttackTriggerBox, Log, TEXT("%s: the player left the plunge volume"), *GetName());
}
