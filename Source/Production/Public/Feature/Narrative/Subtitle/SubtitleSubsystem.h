// USubtitleSubsystem: the game instance's one place for subtitles. So far it keeps the registry
// of NPC talk blockers: while an actor of a world is registered (a subtitle trigger box playing
// its lines, say), the NPCs of that world cannot be talked to.
//
// Rules a caller must know:
// - Reach it with GetSubtitleSubsystem(WorldContextObject); null without a world or game instance.
// - Blockers are held weakly: a destroyed blocker stops blocking without being unregistered.
// - Game thread only.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UWorld;

class PRODUCTION_API USubtitleSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(USubtitleSubsystem, UGameInstanceSubsystem)
public:
    static USubtitleSubsystem* GetSubtitleSubsystem(const UObject* WorldContextObject);

    // Adds the actor to the list of its world; an actor already listed is not added twice.
    void RegisterNPCTalkBlocker(AActor* Actor);
    // Removes the actor from every world's list; a list left without live actors goes.
    void UnregisterNPCTalkBlocker(AActor* Actor);
    // The context's world has at least one live registered blocker.
    bool HasNPCTalkBlocker(const UObject* WorldContextObject) const;

    void Deinitialize() override;

private:
    TMap<TWeakObjectPtr<UWorld>, TArray<TWeakObjectPtr<AActor>>> NPCTalkBlockers;
};
