// UPrismatiscapeWorldSubsystem: spawns one foliage-interaction manager per world when the world
// begins play (before its actors do, so components find it at their begin play).
//
// Rules a caller must know:
// - The manager is an actor of the settings' PrismatiscapeManagerClass at the origin, spawned so
//   that it never fails on the class; none when the class is empty. It is kept strongly here and
//   weakly in the settings' CachedManager.
// - The subsystem binds OnWorldEndPlay to the world-cleanup notification once. That notification
//   reports every world's cleanup: the first one after binding removes the binding, and clears
//   CachedManager when the cleaned world's subsystem and this one both hold a manager.
// - GetPrismatiscapeManager(Context): the manager of the context's world (none when that world has
//   no valid subsystem); without a context the settings' CachedManager, possibly of another world.
#pragma once

#include "Delegates/Delegate.h"
#include "Subsystems/WorldSubsystem.h"

class APrismatiscapeManager;
template <class T> class TClassBuilder;

class PRISMATISCAPE_API UPrismatiscapeWorldSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UPrismatiscapeWorldSubsystem, UWorldSubsystem)
public:
    static APrismatiscapeManager* GetPrismatiscapeManager(const UObject* WorldContextObject);

    void OnWorldBeginPlay(UWorld& InWorld) override;
    void SpawnManager();
    void OnWorldEndPlay(UWorld* World, bool bSessionEnded, bool bCleanupResources);

    APrismatiscapeManager* GetManager() const { return Manager; }

    static void RegisterReflection(TClassBuilder<UPrismatiscapeWorldSubsystem>& Class);

private:
    APrismatiscapeManager* Manager = nullptr;
    FDelegateHandle WorldCleanupHandle;
};
