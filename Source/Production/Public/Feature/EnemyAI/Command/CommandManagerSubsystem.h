// UCommandManagerSubsystem: the world's register of enemies that accept named commands, one list
// per priority, and the judge of which of them a new command may reach.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); it is null in worlds whose AGameWorldSettings switch it
//   off (bEnableCommandManager), and then every send delivers nothing.
// - TargetMap always holds exactly the keys Normal and High; both lists are emptied when the world
//   begins play. A destroyed enemy stays in its list (skipped) until it unregisters.
// - GetValidCommandTargets leaves the lists as they are: it works on a copy.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/Command/CommandTypes.h"
#include "Subsystems/WorldSubsystem.h"

class PRODUCTION_API UCommandManagerSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UCommandManagerSubsystem, UWorldSubsystem)
public:
    // The messages of the development on-screen output.
    static constexpr const TCHAR* TargetCountMessage = TEXT("Target Count: %d");
    static constexpr const TCHAR* EmptyFilterMessage = TEXT("Command Target Filter is None");
    // The command whose kept targets are counted on screen.
    static constexpr const TCHAR* CountedCommandName = TEXT("Go");
    static constexpr float DebugMessageSeconds = 5.0f;

    // The command manager of the object's world, or null.
    static UCommandManagerSubsystem* Get(const UObject* WorldContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void OnWorldBeginPlay(UWorld& InWorld) override;

    // The registered enemies that may receive the order, in registration order unless a filter
    // re-ordered them: the sender left out (unless "ComboCommand"), stale and component-less
    // entries and those whose held command's policy refuses the order dropped, then the order's
    // filters applied in turn.
    TArray<TWeakObjectPtr<ACharacterAIBase>> GetValidCommandTargets(const SendCommandParams& Params);

    // The list of a priority; null for a priority that is neither Normal nor High.
    CommandTargetArray* FindTargets(ECommandPriority Priority);

    TMap<ECommandPriority, CommandTargetArray> TargetMap;
};
