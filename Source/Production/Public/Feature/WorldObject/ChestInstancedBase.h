// UChestInstancedBase: one thing a chest gives, edited inline on the chest (the kinds are in
// ChestPayloads.h). A chest collects its payloads when the opening starts and applies them in list
// order when it ends.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class AActor;

class PRODUCTION_API UChestInstancedBase : public UObject
{
    DECLARE_CLASS(UChestInstancedBase, UObject)
public:
    // Gives the payload to the player (the base gives nothing).
    virtual void ApplyChestPayload(AActor* Player) { (void)Player; }
    virtual bool CanApplyPayload() { return true; }
    virtual void PreparePayload() {}
    // The kind's short name for the event log ("Heal", "PlayerExp", ...).
    virtual const TCHAR* GetPayloadKindName() const { return TEXT("None"); }
};
