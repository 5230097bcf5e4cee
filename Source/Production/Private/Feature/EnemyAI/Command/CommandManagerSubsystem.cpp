// The manager's creation and its lists; choosing the targets, which reads the enemies, is in the
// enemy behaviour's command sources.
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCommandManager, Log, All);

IMPLEMENT_CLASS(UCommandManagerSubsystem, "/Script/Production")
{
    // Transient keeps the target lists and the combo parameters out of saved data.
    REFLECT_PROPERTY(Class, TargetMap, CPF_Transient);
    REFLECT_PROPERTY(Class, ComboParams, CPF_Transient);
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UCommandManagerSubsystem* UCommandManagerSubsystem::Get(const UObject* WorldContextObject)
{
    // Checked first because the fallback without an engine dereferences the object.
    if (!WorldContextObject)
    {
        return nullptr;
    }
    // ReturnNull makes an object without a world a quiet null instead of a logged error or an
    // assert. Callers therefore have to handle a null manager.
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<UCommandManagerSubsystem>(World);
}

// The settings class combines the parent's verdict with the world's bEnableCommandManager switch,
// so a world may run without this manager.
bool UCommandManagerSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableCommandManager);
}

void UCommandManagerSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    TargetMap.Empty();
    // Both priorities get an empty list up front, so a lookup finds an entry even before any enemy
    // has registered.
    TargetMap.Add(ECommandPriority::Normal, CommandTargetArray());
    TargetMap.Add(ECommandPriority::High, CommandTargetArray());
}

void UCommandManagerSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    for (auto& Pair : TargetMap)
    {
        // Only the lists are emptied, the keys stay; removing the keys would make FindTargets
        // return null for valid priorities. Targets added before play begins are dropped here.
        Pair.Value.Targets.Empty();
    }
}

// Returns a pointer to the list inside the map, so changes made through it affect the manager
// directly. Do not hold on to it while the map itself is being changed, since that can move the
// entries.
CommandTargetArray* UCommandManagerSubsystem::FindTargets(ECommandPriority Priority)
{
    if (Priority != ECommandPriority::Normal && Priority != ECommandPriority::High)
    {
        // Reported here because a null result alone would not tell the caller which value was
        // passed.
        UE_LOG(LogCommandManager, Warning,
               TEXT("Command priority %d is neither Normal nor High: no enemy is registered under it"),
               static_cast<int32>(Priority));
        return nullptr;
    }
    return TargetMap.Find(Priority);
}
