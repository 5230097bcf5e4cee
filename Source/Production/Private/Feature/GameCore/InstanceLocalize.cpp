/*
 * Holds the current subtitle and voice languages and converts languages between three forms: enum
 * value, display name and position in a list of selectable choices. Names come from one table
 * indexed by enum value, shared by both enums, while choice positions come from the lists in
 * ProductionConstants. The two numberings are separate, so a choice index must go through the
 * AtChoice functions and never be cast to a language. Unknown input falls back to English or to
 * position 0, except in the lookups by name, which report failure.
 */
#include "Feature/GameCore/InstanceLocalize.h"

#include "Data/DataTable.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "UObject/Reflection.h"

namespace
{
// The name of each language, in enumeration order (English to PortugueseBrazil).
const FName& GetLanguageName(int32 Index)
{
    // Both language enums index this table, so their values must follow its order; a language
    // inserted in the middle has to be inserted at the same place here. Being static, the array
    // outlives the call, which keeps the returned reference valid.
    static const FName Names[] = {FName(TEXT("English")),  FName(TEXT("Thai")),
                                  FName(TEXT("Chinese")),  FName(TEXT("French")),
                                  FName(TEXT("Spanish")),  FName(TEXT("Russian")),
                                  FName(TEXT("Italian")),  FName(TEXT("German")),
                                  FName(TEXT("Japanese")), FName(TEXT("PortugueseBrazil"))};
    constexpr int32 NumNames = static_cast<int32>(sizeof(Names) / sizeof(Names[0]));
    // Any index outside 0 to 9 gives "English", negative ones included.
    return Index >= 0 && Index < NumNames ? Names[Index] : Names[0];
}

// The first language of the enumeration, up to (not including) Count, whose name is Name.
template <class TLanguage> bool FindLanguageByName(FName Name, int32 Count, TLanguage& OutLanguage)
{
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // FName comparison ignores case, so "german" matches "German" at index 7 and becomes the
        // enumerator with value 7, provided Count is above 7. When nothing matches, OutLanguage is
        // left untouched.
        if (GetLanguageName(Index) == Name)
        {
            OutLanguage = static_cast<TLanguage>(Index);
            return true;
        }
    }
    return false;
}

template <class TLanguage> TLanguage AtChoice(const TArray<TLanguage>& Choices, int32 Index)
{
    // Index is a position in Choices, not an enum value. In a list of English, French and German,
    // position 2 gives German, although 2 in the name table is Chinese.
    return Choices.IsValidIndex(Index) ? Choices[Index] : TLanguage::English;
}

template <class TLanguage> int32 ChoiceIndexOf(const TArray<TLanguage>& Choices, TLanguage Language)
{
    const int32 Index = Choices.Find(Language);
    // Position 0 means either the first entry or a language that is not listed. Callers that must
    // tell these apart can ask the IsSelectable functions first.
    return Index == INDEX_NONE ? 0 : Index;
}
} // namespace

IMPLEMENT_CLASS(UInstanceLocalize, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    Class.Property("UIInterfaceTextDataTable", &UInstanceLocalize::UIInterfaceTextDataTable, Flags);
    Class.Property("BossNameDataTable", &UInstanceLocalize::BossNameDataTable, Flags);
    Class.Property("MapNameDataTable", &UInstanceLocalize::MapNameDataTable, Flags);
    Class.Property("OnUpdateSubtitleLocalize", &UInstanceLocalize::OnUpdateSubtitleLocalize,
                   CPF_BlueprintAssignable);
    // Without CPF_Edit the current languages do not appear as editable in property panels.
    // Blueprints can write them directly, but such a write skips the broadcast that
    // SetCurrentSubtitleLanguage makes.
    Class.Property("CurrentSubtitleLanguage", &UInstanceLocalize::CurrentSubtitleLanguage,
                   CPF_BlueprintVisible);
    Class.Property("CurrentVoiceLanguage", &UInstanceLocalize::CurrentVoiceLanguage, CPF_BlueprintVisible);

    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    Class.Function("GetCurrentSubtitleLanguage", &UInstanceLocalize::GetCurrentSubtitleLanguage, {},
                   Callable);
    Class.Function("GetCurrentVoiceLanguage", &UInstanceLocalize::GetCurrentVoiceLanguage, {}, Callable);
    Class.Function("SetCurrentSubtitleLanguage", &UInstanceLocalize::SetCurrentSubtitleLanguage,
                   {"NewLanguage"}, Callable);
    Class.Function("SetCurrentVoiceLanguage", &UInstanceLocalize::SetCurrentVoiceLanguage, {"NewLanguage"},
                   Callable);
    Class.Function("SetBossNameDataTable", &UInstanceLocalize::SetBossNameDataTable, {"DataTable"}, Callable);
    Class.Function("SetUIInterfaceTextDataTable", &UInstanceLocalize::SetUIInterfaceTextDataTable,
                   {"DataTable"}, Callable);
    Class.StaticFunction("GetSelectableSubtitleLanguages", &UInstanceLocalize::GetSelectableSubtitleLanguages,
                         {}, Pure);
    Class.StaticFunction("GetSelectableVoiceLanguages", &UInstanceLocalize::GetSelectableVoiceLanguages, {},
                         Pure);
    Class.StaticFunction("GetSubtitleLanguageAtChoice", &UInstanceLocalize::GetSubtitleLanguageAtChoice,
                         {"InChoiceIndex"}, Pure);
    Class.StaticFunction("GetVoiceLanguageAtChoice", &UInstanceLocalize::GetVoiceLanguageAtChoice,
                         {"InChoiceIndex"}, Pure);
    Class.StaticFunction("GetSubtitleLanguageChoiceIndex", &UInstanceLocalize::GetSubtitleLanguageChoiceIndex,
                         {"InLanguage"}, Pure);
    Class.StaticFunction("GetVoiceLanguageChoiceIndex", &UInstanceLocalize::GetVoiceLanguageChoiceIndex,
                         {"InLanguage"}, Pure);
    Class.StaticFunction("IsSelectableSubtitleLanguage", &UInstanceLocalize::IsSelectableSubtitleLanguage,
                         {"InLanguage"}, Pure);
    Class.StaticFunction("IsSelectableVoiceLanguage", &UInstanceLocalize::IsSelectableVoiceLanguage,
                         {"InLanguage"}, Pure);
    Class.StaticFunction("GetSubtitleLanguageName", &UInstanceLocalize::GetSubtitleLanguageName,
                         {"InLanguage"}, Pure);
    Class.StaticFunction("GetVoiceLanguageName", &UInstanceLocalize::GetVoiceLanguageName, {"InLanguage"},
                         Pure);
    // Registered as callable rather than pure, so the Blueprint node has an execution pin and runs
    // at a set point. The names follow the order of the C++ parameters.
    Class.StaticFunction("TryGetSubtitleLanguageByName", &UInstanceLocalize::TryGetSubtitleLanguageByName,
                         {"InLanguageName", "OutLanguage"}, Callable);
    Class.StaticFunction("TryGetVoiceLanguageByName", &UInstanceLocalize::TryGetVoiceLanguageByName,
                         {"InLanguageName", "OutLanguage"}, Callable);
}

void UInstanceLocalize::SetCurrentSubtitleLanguage(ESubtitleLanguageSelector NewLanguage)
{
    // Stored before the broadcast so that a listener asking for the current language gets the new
    // one. The broadcast carries no value and is also sent when the language has not changed.
    CurrentSubtitleLanguage = NewLanguage;
    OnUpdateSubtitleLocalize.Broadcast();
}

void UInstanceLocalize::SetCurrentVoiceLanguage(EVoiceLanguageSelector NewLanguage)
{
    // Unlike the subtitle setter, this notifies nobody; code that depends on the voice language
    // has to read it again.
    CurrentVoiceLanguage = NewLanguage;
}

TArray<ESubtitleLanguageSelector> UInstanceLocalize::GetSelectableSubtitleLanguages()
{
    // Returned by value, so a caller may sort or trim its copy without altering the shared list.
    return ProductionConstants::SelectableSubtitleLanguages;
}

TArray<EVoiceLanguageSelector> UInstanceLocalize::GetSelectableVoiceLanguages()
{
    return ProductionConstants::SelectableVoiceLanguages;
}

ESubtitleLanguageSelector UInstanceLocalize::GetSubtitleLanguageAtChoice(int32 InChoiceIndex)
{
    return AtChoice(ProductionConstants::SelectableSubtitleLanguages, InChoiceIndex);
}

EVoiceLanguageSelector UInstanceLocalize::GetVoiceLanguageAtChoice(int32 InChoiceIndex)
{
    return AtChoice(ProductionConstants::SelectableVoiceLanguages, InChoiceIndex);
}

int32 UInstanceLocalize::GetSubtitleLanguageChoiceIndex(ESubtitleLanguageSelector InLanguage)
{
    return ChoiceIndexOf(ProductionConstants::SelectableSubtitleLanguages, InLanguage);
}

int32 UInstanceLocalize::GetVoiceLanguageChoiceIndex(EVoiceLanguageSelector InLanguage)
{
    return ChoiceIndexOf(ProductionConstants::SelectableVoiceLanguages, InLanguage);
}

bool UInstanceLocalize::IsSelectableSubtitleLanguage(ESubtitleLanguageSelector InLanguage)
{
    return ProductionConstants::SelectableSubtitleLanguages.Contains(InLanguage);
}

bool UInstanceLocalize::IsSelectableVoiceLanguage(EVoiceLanguageSelector InLanguage)
{
    return ProductionConstants::SelectableVoiceLanguages.Contains(InLanguage);
}

FName UInstanceLocalize::GetSubtitleLanguageName(ESubtitleLanguageSelector InLanguage)
{
    const int32 Index = static_cast<int32>(InLanguage);
    // Max itself and anything above it give the first name, "English". Negative values pass this
    // test but are caught by the range check in GetLanguageName.
    return Index < static_cast<int32>(ESubtitleLanguageSelector::Max) ? GetLanguageName(Index)
                                                                      : GetLanguageName(0);
}

FName UInstanceLocalize::GetVoiceLanguageName(EVoiceLanguageSelector InLanguage)
{
    const int32 Index = static_cast<int32>(InLanguage);
    return Index < static_cast<int32>(EVoiceLanguageSelector::Max) ? GetLanguageName(Index)
                                                                   : GetLanguageName(0);
}

bool UInstanceLocalize::TryGetSubtitleLanguageByName(FName InLanguageName,
                                                     ESubtitleLanguageSelector& OutLanguage)
{
    return FindLanguageByName(InLanguageName, static_cast<int32>(ESubtitleLanguageSelector::Max),
                              OutLanguage);
}

bool UInstanceLocalize::TryGetVoiceLanguageByName(FName InLanguageName, EVoiceLanguageSelector& OutLanguage)
{
    // The voice enum's own Max limits the search, so a name in the table beyond that count is not
    // found, even if it is a valid subtitle language.
    return FindLanguageByName(InLanguageName, static_cast<int32>(EVoiceLanguageSelector::Max), OutLanguage);
}
