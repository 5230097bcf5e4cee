// Config import and export of objects: every CPF_Config property is read from (written to) the
// section named after the class path, in the configuration the class names ("Game", "Engine").
// Arrays and sets take one value per repeated or "+" key; every other value is one key in the
// property's text form ("(A=1,B=2)" for structs).
#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

namespace
{
// Reads one property from one section. A missing key returns before the value is touched, so the
// default or a base section's value stays.
void LoadProperty(UObject* Object, const FProperty* Property, const FString& Section,
                  const FString& ConfigName)
{
    const FString Key = Property->GetName();
    void* Value = Property->ContainerPtrToValuePtr(Object);
    FString Error;
    if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
    {
        TArray<FString> Lines;
        if (!GConfig->GetArray(Section, Key, Lines, ConfigName))
        {
            return;
        }
        ArrayProperty->Resize(Value, 0);
        for (const FString& Line : Lines)
        {
            const int32 Index = ArrayProperty->Num(Value);
            // The element is made first because the import writes straight into it; on failure it
            // is cut off again, and the next line reuses the index.
            ArrayProperty->Resize(Value, Index + 1);
            if (!ArrayProperty->Inner->ImportTextWhole(FConfigValue::Unquote(Line),
                                                       ArrayProperty->GetElementPtr(Value, Index), &Error))
            {
                UE_LOG(LogConfig, Warning, TEXT("[%s] %s: value '%s' skipped: %s"), *Section, *Key, *Line,
                       *Error);
                ArrayProperty->Resize(Value, Index);
            }
        }
        return;
    }
    if (const FSetProperty* SetProperty = CastField<FSetProperty>(Property))
    {
        TArray<FString> Lines;
        if (!GConfig->GetArray(Section, Key, Lines, ConfigName))
        {
            return;
        }
        SetProperty->SetOps->Empty(Value);
        for (const FString& Line : Lines)
        {
            // A set element cannot be parsed in place, because its position depends on its value.
            // It is read into a buffer and added only when complete.
            FPropertyValueBuffer Element(SetProperty->ElementProp);
            if (SetProperty->ElementProp->ImportTextWhole(FConfigValue::Unquote(Line), Element.Get(), &Error))
            {
                SetProperty->SetOps->Add(Value, Element.Get());
            }
            else
            {
                UE_LOG(LogConfig, Warning, TEXT("[%s] %s: value '%s' skipped: %s"), *Section, *Key, *Line,
                       *Error);
            }
        }
        return;
    }
    FString Text;
    if (!GConfig->GetString(Section, Key, Text, ConfigName))
    {
        return;
    }
    // Read into a scratch value so that a malformed line leaves the default untouched.
    FPropertyValueBuffer Scratch(Property);
    // Starts from the current value, so that fields a struct text does not mention keep what they
    // had.
    Property->CopyCompleteValue(Scratch.Get(), Value);
    if (!Property->ImportTextWhole(Text, Scratch.Get(), &Error))
    {
        UE_LOG(LogConfig, Warning, TEXT("[%s] %s: value '%s' ignored: %s"), *Section, *Key, *Text, *Error);
        return;
    }
    Property->CopyCompleteValue(Value, Scratch.Get());
}

// Base class sections are read first, so a derived class's section overrides them key by key.
// Climbing stops at the first super class without the config flag.
void LoadClassSection(UObject* Object, const UClass* Class, const FString& ConfigName)
{
    if (const UClass* Super = Class->GetSuperClass(); Super && Super->HasAnyClassFlags(CLASS_Config))
    {
        // The same configuration is passed on, so a base section is looked up in the file chosen
        // for the class that started the load.
        LoadClassSection(Object, Super, ConfigName);
    }
    const FString Section = Class->GetPathName();
    if (!GConfig->DoesSectionExist(Section, ConfigName))
    {
        return;
    }
    // The linked chain also holds inherited properties, so a derived section can set a value
    // declared in a base class.
    for (const FProperty* Property : Class->GetPropertyLink())
    {
        if (Property->HasAnyPropertyFlags(CPF_Config))
        {
            LoadProperty(Object, Property, Section, ConfigName);
        }
    }
}

// The configuration a class reads and writes: the given file, else the class's config name.
FString ConfigOf(const UClass* Class, const TCHAR* Filename)
{
    if (Filename)
    {
        return FString(Filename);
    }
    // An empty result means there is no configuration, and both callers then stop.
    const FName ConfigName = Class->GetConfigName();
    return ConfigName.IsNone() ? FString() : ConfigName.ToString();
}
} // namespace

// ConfigClass chooses the sections and property lists, while the values are written into this
// object. It therefore has to be the object's own class or one of its bases, as the offsets would
// not fit otherwise.
void UObject::LoadConfig(const UClass* ConfigClass, const TCHAR* Filename)
{
    const UClass* Class = ConfigClass ? ConfigClass : GetClass();
    if (!Class || !GConfig)
    {
        return;
    }
    const FString Config = ConfigOf(Class, Filename);
    if (Config.IsEmpty())
    {
        // Only a verbose message, as many classes have nothing to load; SaveConfig warns, because
        // there the caller's data is not written.
        UE_LOG(LogConfig, Verbose, TEXT("LoadConfig: %s names no configuration"), *Class->GetName());
        return;
    }
    LoadClassSection(this, Class, Config);
}

void UObject::SaveConfig(const TCHAR* Filename)
{
    const UClass* Class = GetClass();
    if (!Class || !GConfig)
    {
        return;
    }
    const FString Config = ConfigOf(Class, Filename);
    if (Config.IsEmpty())
    {
        UE_LOG(LogConfig, Warning, TEXT("SaveConfig: %s names no configuration"), *Class->GetName());
        return;
    }
    // All values, inherited ones too, go to the section of the object's own class.
    // LoadClassSection reads that section last, so saved values win over those in base sections.
    const FString Section = Class->GetPathName();
    for (const FProperty* Property : Class->GetPropertyLink())
    {
        if (!Property->HasAnyPropertyFlags(CPF_Config))
        {
            continue;
        }
        const void* Value = Property->ContainerPtrToValuePtr(this);
        if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
        {
            TArray<FString> Lines;
            for (int32 Index = 0; Index < ArrayProperty->Num(Value); ++Index)
            {
                // Quoting here is the counterpart of Unquote in LoadProperty, so that an element's
                // text survives the round trip.
                Lines.Add(FConfigValue::QuoteIfNeeded(
                    ArrayProperty->Inner->ExportText(ArrayProperty->GetElementPtr(Value, Index))));
            }
            // Written as one list, so an array that has become shorter leaves none of its old
            // elements behind.
            GConfig->SetArray(Section, Property->GetName(), Lines, Config);
            continue;
        }
        GConfig->SetString(Section, Property->GetName(), Property->ExportText(Value), Config);
    }
    // The calls above only change the configuration in memory; one flush after the loop writes it
    // out once.
    GConfig->Flush(Config);
}
