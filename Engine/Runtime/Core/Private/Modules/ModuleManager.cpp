/*
 * Keeps modules in registration order and starts and stops them. Registering only records a
 * module; StartupModules starts it later, and bStarted then tells both shutdown paths whether it
 * needs stopping.
 */
#include "Modules/ModuleManager.h"

FModuleManager& FModuleManager::Get()
{
    static FModuleManager Manager;
    return Manager;
}

bool FModuleManager::IsModuleLoaded(FName ModuleName) const
{
    return GetModule(ModuleName) != nullptr;
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
    for (const FEntry& Entry : Modules)
    {
        if (Entry.Name == ModuleName)
        {
            return Entry.Module;
        }
    }
    return nullptr;
}

void FModuleManager::RegisterModule(FName ModuleName, IModuleInterface& Module)
{
    // A duplicate name is ignored, so the first module keeps it.
    if (!IsModuleLoaded(ModuleName))
    {
        Modules.Add(FEntry{ModuleName, &Module, false});
    }
}

void FModuleManager::UnregisterModule(FName ModuleName)
{
    const int32 Index =
        Modules.IndexOfByPredicate([&](const FEntry& Entry) { return Entry.Name == ModuleName; });
    if (Index == INDEX_NONE)
    {
        return;
    }
    if (Modules[Index].bStarted)
    {
        Modules[Index].Module->ShutdownModule();
    }
    Modules.RemoveAt(Index);
}

void FModuleManager::StartupModules()
{
    // Num() is read on each pass, so a module registered during another's StartupModule starts in
    // this loop too.
    for (int32 Index = 0; Index < Modules.Num(); ++Index)
    {
        if (!Modules[Index].bStarted)
        {
            // Set before the call so that a nested StartupModules skips this module.
            Modules[Index].bStarted = true;
            Modules[Index].Module->StartupModule();
        }
    }
}

void FModuleManager::ShutdownModules()
{
    // Backwards: modules registered A, B, C stop as C, B, A.
    for (int32 Index = Modules.Num() - 1; Index >= 0; --Index)
    {
        if (Modules[Index].bStarted)
        {
            Modules[Index].bStarted = false;
            Modules[Index].Module->ShutdownModule();
        }
    }
}
