/*
 * Switches between DLSS, FSR and no upscaling through console variables and the DLSS script
 * library, both found by name at run time so that neither plugin is needed to build or run. Each
 * apply method turns the rival upscaler off before it turns its own on, and can then record the
 * choice in the user settings. ApplySavedUpscaler goes the other way, from the stored choice to
 * the matching apply method. The quality setters store a value first and re-apply through it,
 * since it reads from the settings.
 */
#include "UpscalerSwitcherUtils.h"

#include "Engine/Engine.h"
#include "EngineGlobals.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/OutputDeviceRedirector.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"
#include "UpscalerGameUserSettings.h"

// The names in braces label the parameters in the order of the C++ signature, so the two have to
// change together.
IMPLEMENT_CLASS(UUpscalerSwitcherUtils, "/Script/UpscalerSwitcher")
{
    REFLECT_STATIC_FUNCTION(Class, ApplyDLSS, {TEXT("DLSSMode"), TEXT("bSaveConfig")});
    REFLECT_STATIC_FUNCTION(Class, ApplyFSR, {TEXT("FSRMode"), TEXT("bSaveConfig")});
    REFLECT_STATIC_FUNCTION(Class, DisableUpscaling, {TEXT("bSaveConfig")});
    REFLECT_STATIC_FUNCTION(Class, ApplySavedUpscaler);
    REFLECT_STATIC_FUNCTION(Class, GetSavedUpscaler);
    REFLECT_STATIC_FUNCTION(Class, GetDLSSEnabled);
    REFLECT_STATIC_FUNCTION(Class, GetFSREnabled);
    REFLECT_STATIC_FUNCTION(
        Class, SetDLSSQuality,
        {TEXT("Quality"), TEXT("OptimalScreenPercentage"), TEXT("bSaveConfig"), TEXT("bApplyUpscaling")});
    REFLECT_STATIC_FUNCTION(Class, SetFSRQuality,
                            {TEXT("Quality"), TEXT("bSaveConfig"), TEXT("bApplyUpscaling")});
    REFLECT_STATIC_FUNCTION(Class, SetFSRFramegen,
                            {TEXT("bFrameGenEnabled"), TEXT("bSaveConfig"), TEXT("bApplyUpscaling")});
}

namespace
{
// When no variable of such a name is registered, writes to it do nothing and ReadInt answers its
// default.
constexpr const TCHAR* ScreenPercentage = TEXT("r.ScreenPercentage");
constexpr const TCHAR* DLSSEnable = TEXT("r.NGX.DLSS.Enable");
constexpr const TCHAR* FSREnabled = TEXT("r.FidelityFX.FSR.Enabled");
constexpr const TCHAR* FSRQualityMode = TEXT("r.FidelityFX.FSR.QualityMode");
constexpr const TCHAR* FIEnabled = TEXT("r.FidelityFX.FI.Enabled");

// Screen percentage and quality are set at code priority; the enable switches at console
// priority, the same as the disabling commands, so a later enable is never ignored.
void SetVariable(const TCHAR* Name, float Value, EConsoleVariableFlags SetBy = ECVF_SetByCode)
{
    if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name))
    {
        Variable->Set(Value, SetBy);
    }
}

// The argument's type picks the overload: 100.0f is set as a float, while the 1 and 0 of the
// switches are set as integers.
void SetVariable(const TCHAR* Name, int32 Value, EConsoleVariableFlags SetBy = ECVF_SetByCode)
{
    if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name))
    {
        Variable->Set(Value, SetBy);
    }
}

// "<variable> 0" through the engine's command processor.
void RunDisableCommand(const TCHAR* Name)
{
    // An unregistered name is stopped here instead of reaching the command processor as an unknown
    // command.
    if (!IConsoleManager::Get().FindConsoleVariable(Name))
    {
        return;
    }
    // For FSR this gives "r.FidelityFX.FSR.Enabled 0".
    const FString Command = FString(Name) + TEXT(" 0");
    IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog,
                                                   GEngine ? GEngine->GetGameWorld() : nullptr);
}

// Calls a bool function of the DLSS script library by name with an optional bool argument: false
// when the library or the function is absent.
bool CallDLSSLibrary(const TCHAR* FunctionName, const bool* Argument, bool* OutResult)
{
    static UClass* LibraryClass = nullptr;
    // Only a successful lookup is kept; while the class is missing each call searches again, so a
    // library loaded later is still found.
    if (!LibraryClass)
    {
        LibraryClass = UClass::FindByShortName(TEXT("DLSSLibrary"));
    }
    const UFunction* Function =
        LibraryClass ? LibraryClass->FindFunctionByName(FName(FunctionName)) : nullptr;
    if (!Function)
    {
        return false;
    }
    TArray<uint8> Parms;
    // At least one byte is allocated, so a function without parameters still gets a valid block.
    Parms.SetNumZeroed(FMath::Max(Function->GetParmsSize(), 1));
    const TArray<FProperty*> Parameters = Function->GetParameters();
    for (FProperty* Parameter : Parameters)
    {
        // Values are constructed in place here and destroyed after the call; the two loops have to
        // stay paired.
        Parameter->InitializeValue_InContainer(Parms.GetData());
    }
    // The return value is also a parameter property. If it comes first the function takes no
    // input, and writing the argument would land in the result slot.
    if (Argument && !Parameters.IsEmpty() && Parameters[0] != Function->ReturnProperty)
    {
        *Parameters[0]->ContainerPtrToValuePtr<bool>(Parms.GetData()) = *Argument;
    }
    // The library's functions need no particular object, so the class default object serves as the
    // target.
    Function->Invoke(LibraryClass->GetDefaultObject(), Parms.GetData());
    if (OutResult && Function->ReturnProperty)
    {
        *OutResult = *Function->ReturnProperty->ContainerPtrToValuePtr<bool>(Parms.GetData());
    }
    for (FProperty* Parameter : Parameters)
    {
        Parameter->DestroyValue_InContainer(Parms.GetData());
    }
    // True means that the call was made, not that the function answered true; its answer goes to
    // OutResult.
    return true;
}

bool IsDLSSSupported()
{
    bool bSupported = false;
    // A missing library and a library that answers no both come out as not supported.
    return CallDLSSLibrary(TEXT("IsDLSSSupported"), nullptr, &bSupported) && bSupported;
}

void EnableDLSS(bool bEnabled)
{
    // The outcome is not reported here; ApplyDLSS and ApplyFSR read the enable variable back to
    // learn whether the switch took effect.
    CallDLSSLibrary(TEXT("EnableDLSS"), &bEnabled, nullptr);
}

int32 ReadInt(const TCHAR* Name, int32 Default)
{
    const IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
    return Variable ? Variable->GetInt() : Default;
}
} // namespace

bool UUpscalerSwitcherUtils::GetDLSSEnabled()
{
    return ReadInt(DLSSEnable, 0) != 0;
}

bool UUpscalerSwitcherUtils::GetFSREnabled()
{
    return ReadInt(FSREnabled, 0) == 1;
}

EUpscaler UUpscalerSwitcherUtils::GetSavedUpscaler()
{
    const UUpscalerGameUserSettings* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    return Settings ? Settings->GetCurrentUpscaler() : EUpscaler::None;
}

void UUpscalerSwitcherUtils::ApplyDLSS(DLSSModeInformation DLSSMode, bool bSaveConfig)
{
    UUpscalerGameUserSettings* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    // None is stored before re-applying, which is what ends the recursion: ApplySettings comes
    // back through ApplySavedUpscaler, finds None and goes to DisableUpscaling instead of here.
    if (!IsDLSSSupported() && Settings)
    {
        Settings->SetCurrentUpscaler(EUpscaler::None);
        Settings->ApplySettings(true);
        return;
    }
    RunDisableCommand(FSREnabled);
    RunDisableCommand(FIEnabled);
    EnableDLSS(true);
    // If DLSS did not come on, the screen percentage and the stored choice stay as they were; FSR
    // has already been switched off by then.
    if (!GetDLSSEnabled())
    {
        return;
    }
    SetVariable(ScreenPercentage, DLSSMode.OptimalScreenPercentage);
    // Without bSaveConfig the change lasts for the session only and the stored choice is
    // untouched.
    if (bSaveConfig && Settings)
    {
        Settings->SetCurrentUpscaler(EUpscaler::DLSS);
        Settings->SetDLSSQualityMode(DLSSMode.Quality);
        Settings->SetDLSSOptimalScreenPercentage(DLSSMode.OptimalScreenPercentage);
        Settings->SetDLSSFrameGenEnabled(DLSSMode.bFrameGenEnabled);
        Settings->SaveSettings();
    }
}

void UUpscalerSwitcherUtils::ApplyFSR(FSRModeInformation FSRMode, bool bSaveConfig)
{
    // DLSS has to go off first. If it still reads as enabled the method stops, with FSR not
    // switched on and nothing stored.
    EnableDLSS(false);
    if (GetDLSSEnabled())
    {
        return;
    }
    SetVariable(FSREnabled, 1, ECVF_SetByConsole);
    // Frame generation is written in both cases, so a mode without it also turns off what an
    // earlier mode left on.
    SetVariable(FIEnabled, FSRMode.bFrameGenEnabled ? 1 : 0, ECVF_SetByConsole);
    SetVariable(FSRQualityMode, int32(FSRMode.Quality));
    UUpscalerGameUserSettings* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    if (bSaveConfig && Settings)
    {
        Settings->SetCurrentUpscaler(EUpscaler::FSR);
        Settings->SetFSRQualityMode(FSRMode.Quality);
        Settings->SetFSRFrameGenEnabled(FSRMode.bFrameGenEnabled);
        Settings->SaveSettings();
    }
}

// Turns both upscalers off without asking which one is active, then returns to rendering at 100
// percent.
void UUpscalerSwitcherUtils::DisableUpscaling(bool bSaveConfig)
{
    RunDisableCommand(FSREnabled);
    RunDisableCommand(FIEnabled);
    EnableDLSS(false);
    SetVariable(ScreenPercentage, 100.0f);
    UUpscalerGameUserSettings* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    if (bSaveConfig && Settings)
    {
        Settings->SetCurrentUpscaler(EUpscaler::None);
        Settings->SaveSettings();
    }
}

void UUpscalerSwitcherUtils::ApplySavedUpscaler()
{
    const UUpscalerGameUserSettings* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    if (!Settings)
    {
        return;
    }
    // The stored choice is passed on with saving enabled, so a successful apply writes the same
    // values back.
    switch (Settings->GetCurrentUpscaler())
    {
    case EUpscaler::DLSS:
        ApplyDLSS({Settings->GetDLSSQualityMode(), Settings->GetDLSSOptimalScreenPercentage(),
                   Settings->GetDLSSFrameGenEnabled()},
                  true);
        return;
    case EUpscaler::FSR:
        ApplyFSR({Settings->GetFSRQualityMode(), Settings->GetFSRFrameGenEnabled()}, true);
        return;
    case EUpscaler::None:
        break;
    }
    // Reached for None and for a value that matches no case, so an unknown choice ends with
    // upscaling off.
    DisableUpscaling(true);
}

void UUpscalerSwitcherUtils::SetDLSSQuality(UDLSSMode_Custom Quality, float OptimalScreenPercentage,
                                            bool bSaveConfig, bool bApplyUpscaling)
{
    UUpscalerGameUserSettings* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    if (!Settings)
    {
        return;
    }
    // Both values are stored before anything is applied, because ApplySavedUpscaler takes them
    // from the settings and not from these arguments.
    Settings->SetDLSSOptimalScreenPercentage(OptimalScreenPercentage);
    Settings->SetDLSSQualityMode(Quality);
    if (bSaveConfig)
    {
        Settings->SaveSettings();
    }
    // While DLSS is off the new quality is just stored and takes effect when DLSS is next applied
    // from the settings.
    if (bApplyUpscaling && GetDLSSEnabled())
    {
        ApplySavedUpscaler();
    }
}

void UUpscalerSwitcherUtils::SetFSRQuality(EFFXFSR3QualityMode_Custom Quality, bool bSaveConfig,
                                           bool bApplyUpscaling)
{
    UUpscalerGameUserSettings* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    if (!Settings)
    {
        return;
    }
    Settings->SetFSRQualityMode(Quality);
    if (bSaveConfig)
    {
        Settings->SaveSettings();
    }
    // The same rule as for DLSS: a quality chosen while FSR is not running waits in the settings.
    if (bApplyUpscaling && GetFSREnabled())
    {
        ApplySavedUpscaler();
    }
}

void UUpscalerSwitcherUtils::SetFSRFramegen(bool bFrameGenEnabled, bool bSaveConfig, bool bApplyUpscaling)
{
    UUpscalerGameUserSettings* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings();
    if (!Settings)
    {
        return;
    }
    Settings->SetFSRFrameGenEnabled(bFrameGenEnabled);
    if (bSaveConfig)
    {
        Settings->SaveSettings();
    }
    // There is no test for a running FSR here, so the stored upscaler decides: with FSR stored the
    // new flag reaches r.FidelityFX.FI.Enabled, with None stored that variable is set to 0.
    if (bApplyUpscaling)
    {
        ApplySavedUpscaler();
    }
}
