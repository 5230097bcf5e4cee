// FModuleManager: the named modules of the process (engine plug-ins and project plug-ins).
// A module declares itself with IMPLEMENT_MODULE in one of its sources; it is loaded while its
// shared library is, and its StartupModule / ShutdownModule run when the engine loop starts and
// exits (StartupModules / ShutdownModules), in registration order and in reverse.
//
// Rules a caller must know:
// - IsModuleLoaded answers by name. Code that talks to an optional plug-in asks it before each
//   call, so the game runs unchanged without the plug-in.
// - Game thread only, except registration during static initialisation.
#pragma once

#include "Containers/Array.h"
#include "UObject/NameTypes.h"

class CORE_API IModuleInterface
{
public:
    virtual ~IModuleInterface() = default;
    virtual void StartupModule() {}
    virtual void ShutdownModule() {}
};

class CORE_API FModuleManager
{
public:
    static FModuleManager& Get();

    bool IsModuleLoaded(FName ModuleName) const;
    IModuleInterface* GetModule(FName ModuleName) const;
    void RegisterModule(FName ModuleName, IModuleInterface& Module);
    // Forgets the module (its shutdown runs first when it was started).
    void UnregisterModule(FName ModuleName);
    void StartupModules();
    void ShutdownModules();

private:
    struct FEntry
    {
        FName Name;
        IModuleInterface* Module = nullptr;
        bool bStarted = false;
    };
    TArray<FEntry> Modules;
};

// Registers a module object for the life of its library.
struct CORE_API FModuleRegistrar
{
    FModuleRegistrar(const char* ModuleName, IModuleInterface& Module)
    {
        FModuleManager::Get().RegisterModule(FName(ModuleName), Module);
    }
};

#define IMPLEMENT_MODULE(TModule, ModuleName)                                                                \
    static TModule GModuleInstance_##ModuleName;                                                             \
    static FModuleRegistrar GModuleRegistrar_##ModuleName(#ModuleName, GModuleInstance_##ModuleName);
