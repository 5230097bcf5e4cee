// UDeveloperSettingsBackedByCVars: developer settings whose fields may follow console variables.
// A subclass constructor names the pairs:
//
//   UMySettings::UMySettings() { BackPropertyWithConsoleVariable(TEXT("bDrawShapes"), TEXT("my.DrawShapes"));
//   }
//
// Rules a caller must know:
// - Only the class default object follows its variables. When it is made (its configuration
//   loaded), each named property's value is set on the variable with the project-setting
//   priority; from then on every accepted change of the variable is written into the property.
// - A property that does not exist or a variable that is not registered yet is passed over with a
//   warning; registering the variables at start-up (auto console variables) avoids the latter.
// - Properties of any kind with a text form (bool, numbers, names, strings); bools as 1 and 0.
// - Game thread only.
#pragma once

#include "Settings/DeveloperSettings.h"

class ENGINE_API UDeveloperSettingsBackedByCVars : public UDeveloperSettings
{
    DECLARE_CLASS(UDeveloperSettingsBackedByCVars, UDeveloperSettings)
public:
    void PostInitProperties() override;

protected:
    void BackPropertyWithConsoleVariable(FName PropertyName, const TCHAR* ConsoleVariableName);

private:
    struct FBacking
    {
        FName Property;
        FString ConsoleVariable;
    };
    TArray<FBacking> Backings;
};
