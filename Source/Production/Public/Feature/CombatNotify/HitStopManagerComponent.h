// UHitStopManagerComponent: the player's hit-stop decisions. While a hit-stop notify runs on its
// owner it holds that notify's configuration, and every result of the owner's own hits is looked
// up there by its resolve: the owner is stopped once per configuration, the victim on every
// qualifying hit. Nothing happens while slow time is on.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/HitModel/HitStopConfig.h"

class UAnimNotifyState;
class UNotifyHitStop;
struct DamageResult;

class PRODUCTION_API UHitStopManagerComponent : public UActorComponent
{
    DECLARE_CLASS(UHitStopManagerComponent, UActorComponent)
public:
    // The active configuration.
    ::HitStopConfig HitStopConfig;

    void OnAnimNotifyStateAdded(UAnimNotifyState* NotifyState);
    void OnAnimNotifyStateRemoved(UAnimNotifyState* NotifyState);
    void OnEventDamageResult(const DamageResult& Result);

    bool IsConfigActive() const { return bConfigActive; }
    bool HasStoppedOwner() const { return bOwnerStopped; }

    // The configuration a hit-stop notify names: its own, or the first row of the hit-stop table
    // whose tag is a direct child of "HitStop" equal to the notify's. False without one.
    static bool FindConfig(const UNotifyHitStop& Notify, ::HitStopConfig& OutConfig);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    bool bConfigActive = false;
    bool bOwnerStopped = false;
};
