/*
 * Keeps one shared list of settings sections, identified by container, category and section name
 * together.
 */
#include "Settings/SettingsRegistry.h"

#include "UObject/Object.h"

FSettingsRegistry& FSettingsRegistry::Get()
{
    static FSettingsRegistry Registry;
    return Registry;
}

void FSettingsRegistry::RegisterSettings(FName Container, FName Category, FName Section,
                                         const FText& DisplayName, const FText& Description,
                                         UObject* SettingsObject)
{
    // Removing any old entry first keeps one entry per key, so registering again replaces the
    // section and moves it to the end.
    UnregisterSettings(Container, Category, Section);
    Sections.Add(FSettingsSection{Container, Category, Section, DisplayName, Description, SettingsObject});
}

void FSettingsRegistry::UnregisterSettings(FName Container, FName Category, FName Section)
{
    Sections.RemoveAll(
        [&](const FSettingsSection& Entry)
        { return Entry.Container == Container && Entry.Category == Category && Entry.Section == Section; });
}

// The result points into Sections, so do not keep it across a later register or unregister. Null
// when nothing matches.
const FSettingsSection* FSettingsRegistry::FindSection(FName Container, FName Category, FName Section) const
{
    return Sections.FindByPredicate(
        [&](const FSettingsSection& Entry)
        { return Entry.Container == Container && Entry.Category == Category && Entry.Section == Section; });
}
