/*
 * Switches block zones on and off: the actor's two calls are passed to script events of the same
 * names, which supply the behaviour, and SetBlockZonesActive makes one of those calls on each zone
 * in a list.
 */
#include "Feature/Encounter/CombatRoom/BlockZoneInterface.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UBlockZoneInterface, "/Script/Production") {}

IMPLEMENT_CLASS(ABlockZoneActor, "/Script/Production")
{
    Class.Interface<IBlockZoneInterface>();
    REFLECT_FUNCTION(Class, ActiveBlockZone, {"Invader"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, DeactiveBlockZone, {"Invader"}, FUNC_BlueprintEvent | FUNC_Event);
}

ABlockZoneActor::ABlockZoneActor() : ABlockZoneActor(FObjectInitializer::Get()) {}

ABlockZoneActor::ABlockZoneActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // A zone acts only when called, so it needs no tick.
    PrimaryActorTick.bCanEverTick = false;
}

void ABlockZoneActor::ActiveBlockZone(AActor* Invader)
{
    DispatchScriptEvent(this, TEXT("ActiveBlockZone"), Invader);
}

void ABlockZoneActor::DeactiveBlockZone(AActor* Invader)
{
    DispatchScriptEvent(this, TEXT("DeactiveBlockZone"), Invader);
}

void IBlockZoneInterface::SetBlockZonesActive(const TArray<AActor*>& Zones, AActor* Invader, bool bActive)
{
    for (AActor* Zone : Zones)
    {
        // The cast gives null for an empty entry or an actor without the interface, so such
        // entries are skipped and the rest still get the call.
        if (IBlockZoneInterface* BlockZone = Cast<IBlockZoneInterface>(Zone))
        {
            if (bActive)
            {
                BlockZone->ActiveBlockZone(Invader);
            }
            else
            {
                BlockZone->DeactiveBlockZone(Invader);
            }
        }
    }
}
