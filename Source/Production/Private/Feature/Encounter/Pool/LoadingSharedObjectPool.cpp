/*
 * Sets up the loading pool actor classes and a console command that reports on shared pools. The
 * actor only creates its USharedObjectPool component; the command finds such components by walking
 * all live objects, so it also covers pools owned by other actors.
 */
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"

#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Logging/OutputDeviceRedirector.h"
#include "PooledObject.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

IMPLEMENT_CLASS(ALoadingObjectPool, "/Script/Production") {}

IMPLEMENT_CLASS(ALoadingSharedObjectPool, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PoolSpawnOptions, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SharedObjectPoolComp, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetSharedObjectPoolComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ALoadingSharedObjectPool::ALoadingSharedObjectPool() : ALoadingSharedObjectPool(FObjectInitializer::Get()) {}

ALoadingSharedObjectPool::ALoadingSharedObjectPool(const FObjectInitializer& ObjectInitializer)
    : ALoadingObjectPool(ObjectInitializer)
{
    SharedObjectPoolComp = CreateDefaultSubobject<USharedObjectPool>(TEXT("Shared Object Pool Component"));
}

namespace
{
// One line per pooled class of each shared pool in the world: how many rest, how many are drawn.
void DumpSharedPools(UWorld* World)
{
    if (!World)
    {
        return;
    }
    int32 NumPools = 0;
    for (TObjectIterator<USharedObjectPool> It; It; ++It)
    {
        const USharedObjectPool* Pool = *It;
        // The object iterator also returns class default objects, templates and pools of other
        // worlds, such as the editor's beside a running game. None of them belong in this report.
        if (!IsValid(Pool) || Pool->GetWorld() != World || Pool->IsTemplate())
        {
            continue;
        }
        ++NumPools;
        const AActor* Owner = Pool->GetOwner();
        // The key of each pair counts resting instances and the value counts drawn ones. Three
        // instances of one class with two in the pool print as "resting 2, drawn 1".
        TMap<UClass*, TPair<int32, int32>> Counts;
        for (AActor* Instance : Pool->GetInstances())
        {
            // An instance without pooled data counts as drawn.
            const FPooledObject* Pooled = FPooledObject::From(Instance);
            TPair<int32, int32>& Count = Counts.FindOrAdd(Instance->GetClass());
            (Pooled && Pooled->IsInPool() ? Count.Key : Count.Value) += 1;
        }
        GLog->Logf(TEXT("Pool %s.%s: %d instances"), Owner ? *Owner->GetName() : TEXT("none"), *Pool->GetName(),
                   Pool->GetNumInstances());
        for (const TPair<UClass*, TPair<int32, int32>>& Entry : Counts)
        {
            GLog->Logf(TEXT("  %s: resting %d, drawn %d"), *Entry.Key->GetName(), Entry.Value.Key, Entry.Value.Value);
        }
    }
    if (NumPools == 0)
    {
        GLog->Logf(TEXT("Pool: no shared pools in this world"));
    }
}

// Constructing this static object registers the command, and the console passes in the world it
// was entered for.
FAutoConsoleCommandWithWorld GPoolDumpCommand(TEXT("Pool.Dump"),
                                              TEXT("Prints each shared pool's classes, resting and drawn."),
                                              FConsoleCommandWithWorldDelegate::CreateStatic(&DumpSharedPools));
} // namespace
