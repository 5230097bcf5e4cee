// ASuppressMaterialTriggerBox: makes the scenery inside it see-through and camera-transparent.
// Every mesh actor inside the box at begin play, and every one that later enters it, has its
// primitives suppressed through the world's USuppressMaterialSubsystem (once per actor and box).
//
// Rules a caller must know:
// - Characters, anything attached up the chain to a character, and anything owned by one are
//   never suppressed; nor are actors without a mesh component.
// - Leaving the box, destroying it or ending play restores nothing. Never ticks.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/TriggerBox/SuppressMaterialSubsystem.h"

struct PRODUCTION_API SuppressedActorEntry
{
    DECLARE_STRUCT(SuppressedActorEntry)
    TArray<TWeakObjectPtr<UPrimitiveComponent>> Primitives;
    // False for the actors found inside at begin play.
    bool bFromOverlap = false;
};

class PRODUCTION_API ASuppressMaterialTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ASuppressMaterialTriggerBox, ATriggerBox)
public:
    ASuppressMaterialTriggerBox();

    SuppressMaterialSettings Settings;
    TMap<TWeakObjectPtr<AActor>, SuppressedActorEntry> SuppressedActors;

    void BeginPlay() override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;

    bool IsSuppressibleActor(const AActor* Actor) const;
    // The actor's primitives, then those of the actors attached to it, recursively; nothing of a
    // character.
    static void CollectPrimitives(AActor* Actor, TArray<UPrimitiveComponent*>& OutPrimitives);
    void SuppressActor(AActor* Actor, bool bFromOverlap);
};
