// ATriggerBoxBase: the general-purpose trigger box content derives from. Actors of
// OverlapActorClass entering or leaving it raise its events; it can fire once per playthrough
// (keyed by ObjectName in the game instance's level records) and switch itself off after use.
//
// Rules a caller must know:
// - Begin overlaps: of the class only; with bUseSaveGameObjectName and an ObjectName, the first
//   one of the playthrough records the name (the box does not save; the game's next save writes
//   it) and later ones do nothing. Then the native hook, OnEventTriggerBoxBeginOverlap and the
//   script event OnTriggerBoxBeginOverlap; with bShouldDisableAfterTriggered the collision then
//   goes off.
// - End overlaps: of the class only, never while bShouldDisableAfterTriggered; they do not
//   consult ObjectName.
// - Game thread only; it never ticks.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TriggerBox.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEventTriggerBoxOverlap, AActor*, OtherActor);

class PRODUCTION_API ATriggerBoxBase : public ATriggerBox
{
    DECLARE_CLASS(ATriggerBoxBase, ATriggerBox)
public:
    // The collision preset of the world's trigger boxes: query only, overlapping characters and pawns.
    static constexpr const TCHAR* TriggerBoxProfileName = TEXT("TriggerBoxPreset");

    ATriggerBoxBase();

    TSubclassOf<AActor> OverlapActorClass;
    bool bUseSaveGameObjectName = false;
    bool bShouldDisableAfterTriggered = false;
    FName ObjectName;
    FOnEventTriggerBoxOverlap OnEventTriggerBoxBeginOverlap;
    FOnEventTriggerBoxOverlap OnEventTriggerBoxEndOverlap;

    // Query-only collision with overlap events (true), or none (false).
    void SetTriggerBoxCollisionEnabled(bool bIsEnable);

    // Script events, raised after the matching multicast event.
    void OnTriggerBoxBeginOverlap(AActor* OtherActor);
    void OnTriggerBoxEndOverlap(AActor* OtherActor);

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;

protected:
    // Hooks for native subclasses, run before the events.
    virtual void NativeTriggerBoxBeginOverlap(AActor* OtherActor) { (void)OtherActor; }
    virtual void NativeTriggerBoxEndOverlap(AActor* OtherActor) { (void)OtherActor; }
    virtual void OnTriggerBoxBeginOverlap_Implementation(AActor* OtherActor) { (void)OtherActor; }
    virtual void OnTriggerBoxEndOverlap_Implementation(AActor* OtherActor) { (void)OtherActor; }

private:
    bool IsOfOverlapClass(const AActor* OtherActor) const;
    // False when the name was recorded already this playthrough; records it otherwise.
    bool ClaimObjectName();
};
