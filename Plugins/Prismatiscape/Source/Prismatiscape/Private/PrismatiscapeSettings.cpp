/*
 * Registers the debug-shape console variable and the plug-in's content mount point during static
 * initialisation, then describes the settings class to reflection. The constructor looks for the
 * default manager class under that mount point, so the mount has to exist before a settings object
 * is built. GetPrismatiscapeSettings hands out the one mutable default object, so the manager
 * class and cached manager in it are shared by all worlds.
 */
#include "PrismatiscapeSettings.h"

#include "HAL/IConsoleManager.h"
#include "Misc/PackageName.h"
#include "PrismatiscapeManager.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"

namespace
{
TAutoConsoleVariable<bool> CVarPrismatiscapeDebugShapes(
    TEXT("pris.DebugShapes"), false,
    TEXT("Draws Debug Shapes for currently registered Prismatiscape Draw Components"));

// The plug-in's content: "/Prismatiscape/..." lives in Plugins/Prismatiscape/Content/.
const bool bContentMounted =
    (FPackageName::RegisterMountPoint(TEXT("/Prismatiscape/"), TEXT("Plugins/Prismatiscape/Content/")), true);
} // namespace

IMPLEMENT_CLASS(UPrismatiscapeSettings, "/Script/Prismatiscape", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName("Game");
    REFLECT_PROPERTY(Class, PrismatiscapeManagerClass, CPF_Config | CPF_Edit | CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, GetPrismatiscapeSettings, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDrawDebugShapes, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UPrismatiscapeSettings::UPrismatiscapeSettings()
{
    CategoryName = TEXT("Plugins");
    SectionName = TEXT("Prismatiscape");
    // Only a default: the property is CPF_Config, so an entry in the Game configuration takes its
    // place.
    PrismatiscapeManagerClass = FindManagerClass(DefaultManagerClassPath);
}

UPrismatiscapeSettings* UPrismatiscapeSettings::GetPrismatiscapeSettings()
{
    return GetMutableDefault<UPrismatiscapeSettings>();
}

// Reads the game-thread value, so call it on the game thread.
bool UPrismatiscapeSettings::GetDrawDebugShapes() const
{
    return CVarPrismatiscapeDebugShapes.GetValueOnGameThread();
}

TSubclassOf<APrismatiscapeManager> UPrismatiscapeSettings::FindManagerClass(const TCHAR* ClassPath)
{
    // Without the content (a program that ships none) the default stays empty, quietly.
    const FSoftObjectPath Path(ClassPath);
    // Asking the registry first avoids a load attempt for an asset that is absent.
    if (!FAssetRegistry::Get().DoesAssetExist(Path))
    {
        return nullptr;
    }
    UClass* Class = StaticLoadClass(APrismatiscapeManager::StaticClass(), nullptr, *Path.ToString());
    return Class && Class->IsChildOf(APrismatiscapeManager::StaticClass()) ? Class : nullptr;
}
