/*
 * Ties reflected properties of a settings class to console variables in both directions. The pairs
 * recorded by BackPropertyWithConsoleVariable are worked through in PostInitProperties of the
 * class default object: the property's value is pushed into its variable, then a handler copies
 * later changes of the variable back. A pair must therefore be recorded before PostInitProperties
 * runs.
 */
#include "Settings/DeveloperSettingsBackedByCVars.h"

#include "HAL/IConsoleManager.h"
#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

DEFINE_LOG_CATEGORY_STATIC(LogDeveloperSettingsBackedByCVars, Log, All);

IMPLEMENT_CLASS(UDeveloperSettingsBackedByCVars, "/Script/DeveloperSettings", CLASS_Abstract | CLASS_Config)
{
}

void UDeveloperSettingsBackedByCVars::BackPropertyWithConsoleVariable(FName PropertyName,
                                                                      const TCHAR* ConsoleVariableName)
{
    Backings.Add({PropertyName, FString(ConsoleVariableName)});
}

void UDeveloperSettingsBackedByCVars::PostInitProperties()
{
    // Runs first so that values the base class loads from config are in the properties before they
    // are pushed out.
    Super::PostInitProperties();
    if (!HasAnyFlags(RF_ClassDefaultObject))
    {
        return;
    }
    for (const FBacking& Backing : Backings)
    {
        FProperty* Property = GetClass()->FindPropertyByName(Backing.Property);
        IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(*Backing.ConsoleVariable);
        if (!Property || !Variable)
        {
            UE_LOG(LogDeveloperSettingsBackedByCVars, Warning,
                   TEXT("%s: cannot back %s with console variable %s"), *GetClass()->GetName(),
                   *Backing.Property.ToString(), *Backing.ConsoleVariable);
            // A pair that cannot be resolved is logged and skipped; the remaining ones are still
            // connected.
            continue;
        }
        const FBoolProperty* BoolProperty = CastField<FBoolProperty>(Property);
        void* Value = Property->ContainerPtrToValuePtr(this);
        const FString Text = BoolProperty
                                 ? FString(BoolProperty->GetPropertyValue(Value) ? TEXT("1") : TEXT("0"))
                                 : Property->ExportText(Value);
        // Set before the handler below is added, so this push does not come back through it.
        Variable->Set(*Text, ECVF_SetByProjectSetting);
        // The handler can outlive the settings object, so it holds it weakly and does nothing once
        // the object is gone.
        TWeakObjectPtr<UDeveloperSettingsBackedByCVars> WeakThis(this);
        Variable->OnChangedDelegate().AddLambda(
            [WeakThis, Property, BoolProperty](IConsoleVariable* Changed)
            {
                UDeveloperSettingsBackedByCVars* Settings = WeakThis.Get();
                if (!Settings)
                {
                    return;
                }
                void* Target = Property->ContainerPtrToValuePtr(Settings);
                if (BoolProperty)
                {
                    BoolProperty->SetPropertyValue(Target, Changed->GetBool());
                }
                else
                {
                    Property->ImportTextWhole(Changed->GetString(), Target);
                }
            });
    }
}
