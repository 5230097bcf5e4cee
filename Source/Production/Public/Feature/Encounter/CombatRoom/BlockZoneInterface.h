// BlockZoneInterface: a wall a combat room raises against its invader while it fights.
// ABlockZoneActor: the placed block zone; its native bodies do nothing: content subclasses raise
// and lower the walls in their ActiveBlockZone and DeactiveBlockZone events. The collision of its
// components is what the room's wall containment traces against.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/Interface.h"

class PRODUCTION_API UBlockZoneInterface : public UInterface
{
    DECLARE_CLASS(UBlockZoneInterface, UInterface)
};

class PRODUCTION_API IBlockZoneInterface
{
    DECLARE_INTERFACE(IBlockZoneInterface, UBlockZoneInterface)

    virtual void ActiveBlockZone(AActor* Invader) { (void)Invader; }
    virtual void DeactiveBlockZone(AActor* Invader) { (void)Invader; }

    // Raises (or lowers) every zone of Zones that is a block zone, against Invader.
    static void SetBlockZonesActive(const TArray<AActor*>& Zones, AActor* Invader, bool bActive);
};

class PRODUCTION_API ABlockZoneActor : public AActor, public IBlockZoneInterface
{
    DECLARE_CLASS(ABlockZoneActor, AActor)
public:
    ABlockZoneActor();
    explicit ABlockZoneActor(const FObjectInitializer& ObjectInitializer);

    // The content's events run; nothing natively.
    void ActiveBlockZone(AActor* Invader) override;
    void DeactiveBlockZone(AActor* Invader) override;
};
