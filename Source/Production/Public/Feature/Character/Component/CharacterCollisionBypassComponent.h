// UCharacterCollisionBypassComponent: lets its character's capsule ignore a collision channel for
// a while (the fall-proof walls among them), counted per channel, and puts the capsule's response
// back afterwards.
//
// Rules a caller must know:
// - Each BeginBypass needs its EndBypass; the response is restored when the count of the channel
//   falls to 0. The fall-proof channel stays ignored after that while the capsule still overlaps
//   fall-proof objects (the component ticks until it is out).
// - Restoring sets the profile the capsule had before the first bypass, or only the channel's saved
//   response while other channels stay bypassed; a named profile set meanwhile by someone else is
//   left alone.
// - A channel outside the 32 collision channels is refused with a log line.
// - A reset forgets every bypass and the profile it kept (no response is restored).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class UCapsuleComponent;

class PRODUCTION_API UCharacterCollisionBypassComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterCollisionBypassComponent, UActorComponent)
public:
    UCharacterCollisionBypassComponent();
    explicit UCharacterCollisionBypassComponent(const FObjectInitializer& ObjectInitializer);

    // The channel of the fall-proof walls ("FallProof" in the project's collision settings).
    ECollisionChannel FallProofChannel = ECC_GameTraceChannel3;

    void BeginBypass(ECollisionChannel Channel);
    void EndBypass(ECollisionChannel Channel);
    void RemoveBypass(ECollisionChannel Channel);
    // Ignores the fall-proof channel again after the owner changed its capsule's profile, while the
    // channel is bypassed and the capsule overlaps fall-proof objects.
    void ReapplyBypass();
    bool IsOverlappingFallProof() const;
    UCapsuleComponent* GetOwnerCapsule() const;
    bool IsBypassing(ECollisionChannel Channel) const { return Bypasses.Contains(Channel); }
    bool IsEndPending(ECollisionChannel Channel) const
    {
        const BypassEntry* Entry = Bypasses.Find(Channel);
        return Entry && Entry->bEndPending;
    }
    void ResetBypasses();

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    struct BypassEntry
    {
        int32 Count = 0;
        ECollisionResponse SavedResponse = ECR_Block;
        bool bEndPending = false;
    };
    TMap<ECollisionChannel, BypassEntry> Bypasses;
    FName StoredProfileName;
};
