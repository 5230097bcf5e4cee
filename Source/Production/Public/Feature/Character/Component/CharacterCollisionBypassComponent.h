// UCharacterCollisionBypassComponent: lets its character pass through what it would block (the
// fall-proof walls among them) for a while. A reset forgets every bypass and the profile it kept.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class PRODUCTION_API UCharacterCollisionBypassComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterCollisionBypassComponent, UActorComponent)
public:
    // The channel of the fall-proof walls.
    ECollisionChannel FallProofChannel = ECC_GameTraceChannel3;

    void BeginBypass(ECollisionChannel Channel);
    void EndBypass(ECollisionChannel Channel);
    bool IsBypassing(ECollisionChannel Channel) const { return BypassedChannels.Contains(Channel); }
    // Forgets every bypass and the stored profile and stops ticking; no response is restored.
    void ResetBypasses();

private:
    TArray<ECollisionChannel> BypassedChannels;
    FName StoredProfileName;
};
