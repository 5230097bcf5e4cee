// UPrismatiscapeSettings: the foliage-interaction plug-in's settings (Project > Plugins >
// Prismatiscape, configuration "Game"), and the console variable "pris.DebugShapes" (off), which
// draws the registered shapes' capsules.
//
// Rules a caller must know:
// - Only the default object matters (GetPrismatiscapeSettings). PrismatiscapeManagerClass is the
//   class every world spawns as its manager; by default the content class
//   /Prismatiscape/Prismatiscape_Manager_BP, kept only when it exists and derives from
//   APrismatiscapeManager.
// - CachedManager follows the manager spawned last by any world and is cleared when a world
//   whose subsystem holds a manager is cleaned up (UPrismatiscapeWorldSubsystem).
#pragma once

#include "Settings/DeveloperSettingsBackedByCVars.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class APrismatiscapeManager;

class PRISMATISCAPE_API UPrismatiscapeSettings : public UDeveloperSettingsBackedByCVars
{
    DECLARE_CLASS(UPrismatiscapeSettings, UDeveloperSettingsBackedByCVars)
public:
    // Where the default manager class is looked for.
    static constexpr const TCHAR* DefaultManagerClassPath =
        TEXT("/Script/Engine.Blueprint'/Prismatiscape/Prismatiscape_Manager_BP.Prismatiscape_Manager_BP_C'");

    UPrismatiscapeSettings();

    static UPrismatiscapeSettings* GetPrismatiscapeSettings();
    // The current value of "pris.DebugShapes".
    bool GetDrawDebugShapes() const;

    // The class at ClassPath when it loads and derives from APrismatiscapeManager, else none.
    static TSubclassOf<APrismatiscapeManager> FindManagerClass(const TCHAR* ClassPath);

    TSubclassOf<APrismatiscapeManager> PrismatiscapeManagerClass;
    TWeakObjectPtr<APrismatiscapeManager> CachedManager;
};
