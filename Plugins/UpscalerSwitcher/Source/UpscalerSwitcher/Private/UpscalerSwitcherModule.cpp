// The module registers the project defaults as the "Upscaler Switcher" project-settings section.
#include "Modules/ModuleManager.h"
#include "Settings/SettingsRegistry.h"
#include "UObject/Class.h"
#include "UpscalerSwitcherSettings.h"

namespace
{
// Ties the settings section to the module's lifetime; the three names form its key and must be the
// same in both methods.
class FUpscalerSwitcherModule : public IModuleInterface
{
public:
    void StartupModule() override
    {
        // The section edits the class default object, the same one UUpscalerSwitcherSettings::Get
        // returns, so a changed default is what the next SetToDefaults copies.
        FSettingsRegistry::Get().RegisterSettings(
            FName("Project"), FName("Plugins"), FName("UpscalerSwitcher_Settings"),
            FText::FromString(TEXT("Upscaler Switcher")),
            FText::FromString(TEXT("Configure upscaler switcher setting")),
            GetMutableDefault<UUpscalerSwitcherSettings>());
    }
    void ShutdownModule() override
    {
        FSettingsRegistry::Get().UnregisterSettings(FName("Project"), FName("Plugins"),
                                                    FName("UpscalerSwitcher_Settings"));
    }
};
} // namespace

IMPLEMENT_MODULE(FUpscalerSwitcherModule, UpscalerSwitcher)
