// FSettingsRegistry: the sections of the project and editor settings that modules register
// (container, category, section, display name, description, settings object), so tools can list
// and edit them.
#pragma once

#include "Containers/Array.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"
#include "UObject/WeakObjectPtr.h"

class UObject;

struct ENGINE_API FSettingsSection
{
    FName Container;
    FName Category;
    FName Section;
    FText DisplayName;
    FText Description;
    TWeakObjectPtr<UObject> SettingsObject;
};

class ENGINE_API FSettingsRegistry
{
public:
    static FSettingsRegistry& Get();

    // Replaces a section registered under the same names.
    void RegisterSettings(FName Container, FName Category, FName Section, const FText& DisplayName,
                          const FText& Description, UObject* SettingsObject);
    void UnregisterSettings(FName Container, FName Category, FName Section);
    const FSettingsSection* FindSection(FName Container, FName Category, FName Section) const;

private:
    TArray<FSettingsSection> Sections;
};
