/*
 * Keeps the current subtitle and voice language of the game, looks up interface texts by language,
 * and converts between languages, their names and their positions in an options menu. Three
 * numberings must be kept apart: the enumeration value, the index into the shared name list, which
 * equals that value, and the choice index, which is a position in the list of selectable
 * languages. Setting the subtitle language notifies listeners. The conversions are static and work
 * without an instance.
 */
#include "Feature/Settings/InstanceLocalize.h"

#include "Data/DataTable.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "Feature/Settings/UIInterfaceTextDataTable.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogInstanceLocalize, Log, All);

namespace
{
// The name of each language, in enumeration order (English to PortugueseBrazil).
const FName& GetLanguageName(int32 Index)
{
    // Subtitle and voice languages share this list, so both enumerations must number their common
    // languages alike: index 7 is German in both. A new language must be inserted at its
    // enumeration value.
    static const FName Names[] = {FName(TEXT("English")),  FName(TEXT("Thai")),
                                  FName(TEXT("Chinese")),  FName(TEXT("French")),
                                  FName(TEXT("Spanish")),  FName(TEXT("Russian")),
                                  FName(TEXT("Italian")),  FName(TEXT("German")),
                                  FName(TEXT("Japanese")), FName(TEXT("PortugueseBrazil"))};
    constexpr int32 NumNames = static_cast<int32>(sizeof(Names) / sizeof(Names[0]));
    // An index outside the list gives English, so a valid name is returned for any input.
    return Index >= 0 && Index < NumNames ? Names[Index] : Names[0];
}

// The first language of the enumeration, up to (not including) Count, whose name is Name.
template <class TLanguage> bool FindLanguageByName(FName Name, int32 Count, TLanguage& OutLanguage)
{
    // Count is the Max of the enumeration searched, which keeps the result from being a language
    // that this enumeration does not have.
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // FName comparison ignores case, so "japanese" finds Japanese as well.
        if (GetLanguageName(Index) == Name)
        {
            OutLanguage = static_cast<TLanguage>(Index);
            return true;
        }
    }
    return false;
}

// Index is a position in the menu's list, not an enumeration value. If the list were English,
// Japanese, index 1 would give Japanese, whose enumeration value is 8. A position outside the list
// gives English.
template <class TLanguage> TLanguage AtChoice(const TArray<TLanguage>& Choices, int32 Index)
{
    return Choices.IsValidIndex(Index) ? Choices[Index] : TLanguage::English;
}

// Reverse of AtChoice. A language that is not in the list gives 0, the same as the first entry, so
// a caller that must tell the two apart has to test whether the language is selectable.
template <class TLanguage> int32 ChoiceIndexOf(const TArray<TLanguage>& Choices, TLanguage Language)
{
    const int32 Index = Choices.Find(Language);
    return Index == INDEX_NONE ? 0 : Index;
}
} // namespace

IMPLEMENT_CLASS(UInstanceLocalize, "/Script/Production")
{
    // Its configuration: section "/Script/Production.InstanceLocalize" of the game configuration, read
    // when the game instance starts.
    Class.ConfigName(TEXT("Game"));
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, UIInterfaceTextDataTable, Flags);
    // The one property here with the config flag, so it is the one that the configuration section
    // can fill. The other two tables have to be set in some other way.
    REFLECT_PROPERTY(Class, BossNameDataTable, Flags | CPF_Config);
    REFLECT_PROPERTY(Class, MapNameDataTable, Flags);
    REFLECT_PROPERTY(Class, OnUpdateSubtitleLocalize, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CurrentSubtitleLanguage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentVoiceLanguage, CPF_BlueprintVisible);

    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, GetCurrentSubtitleLanguage, {}, Callable);
    REFLECT_FUNCTION(Class, GetCurrentVoiceLanguage, {}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentSubtitleLanguage, {"NewLanguage"}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentVoiceLanguage, {"NewLanguage"}, Callable);
    REFLECT_FUNCTION(Class, SetBossNameDataTable, {"DataTable"}, Callable);
    REFLECT_FUNCTION(Class, SetUIInterfaceTextDataTable, {"DataTable"}, Callable);
    REFLECT_FUNCTION(Class, GetUIInterfaceText, {"TextID", "Language"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSelectableSubtitleLanguages, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSelectableVoiceLanguages, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSubtitleLanguageAtChoice, {"InChoiceIndex"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetVoiceLanguageAtChoice, {"InChoiceIndex"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSubtitleLanguageChoiceIndex, {"InLanguage"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetVoiceLanguageChoiceIndex, {"InLanguage"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsSelectableSubtitleLanguage, {"InLanguage"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsSelectableVoiceLanguage, {"InLanguage"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSubtitleLanguageName, {"InLanguage"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetVoiceLanguageName, {"InLanguage"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, TryGetSubtitleLanguageByName, {"InLanguageName", "OutLanguage"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, TryGetVoiceLanguageByName, {"InLanguageName", "OutLanguage"}, Callable);
}

// The value is stored before the broadcast, so a listener that asks for the current language gets
// the new one. Listeners are also called when the language has not changed.
void UInstanceLocalize::SetCurrentSubtitleLanguage(ESubtitleLanguageSelector NewLanguage)
{
    CurrentSubtitleLanguage = NewLanguage;
    OnUpdateSubtitleLocalize.Broadcast();
}

// Looks up the row by its ID and returns the column of the given language, which need not be the
// current one. A missing table or row gives the visible text "NotFound" instead of an empty one,
// so gaps show up on screen.
FText UInstanceLocalize::GetUIInterfaceText(FName TextID, ESubtitleLanguageSelector Language) const
{
    static const FText NotFound = FText::FromString(TEXT("NotFound"));
    if (!UIInterfaceTextDataTable)
    {
        UE_LOG(LogInstanceLocalize, Warning, TEXT("Interface text %s: no interface text table"),
               *TextID.ToString());
        return NotFound;
    }
    // The leading :: names the row struct, since the member holding the table has the same name
    // and would hide it. The string is the context that FindRow uses in its own messages.
    const ::UIInterfaceTextDataTable* Row =
        UIInterfaceTextDataTable->FindRow<::UIInterfaceTextDataTable>(TextID, TEXT("GetUIInterfaceText"));
    if (!Row)
    {
        return NotFound;
    }
    switch (Language)
    {
    case ESubtitleLanguageSelector::Thai:
        return Row->Text_Th;
    case ESubtitleLanguageSelector::Chinese:
        return Row->Text_Cn;
    case ESubtitleLanguageSelector::French:
        return Row->Text_Fr;
    case ESubtitleLanguageSelector::Spanish:
        return Row->Text_Es;
    case ESubtitleLanguageSelector::Russian:
        return Row->Text_Ru;
    case ESubtitleLanguageSelector::Italian:
        return Row->Text_It;
    case ESubtitleLanguageSelector::German:
        return Row->Text_De;
    case ESubtitleLanguageSelector::Japanese:
        return Row->Text_Ja;
    // Reached for English and for PortugueseBrazil, which has no case above. This is the same
    // mapping as in BossNameDataTable::GetName, so a new column has to be added in both places.
    default:
        return Row->Text_En;
    }
}

// Stores the value without a broadcast, unlike the subtitle setter, so code that depends on the
// voice language has to ask for it.
void UInstanceLocalize::SetCurrentVoiceLanguage(EVoiceLanguageSelector NewLanguage)
{
    CurrentVoiceLanguage = NewLanguage;
}

// Returns a copy, so a caller may sort or filter the result without changing the list that the
// other functions use.
TArray<ESubtitleLanguageSelector> UInstanceLocalize::GetSelectableSubtitleLanguages()
{
    return ProductionConstants::SelectableSubtitleLanguages;
}

TArray<EVoiceLanguageSelector> UInstanceLocalize::GetSelectableVoiceLanguages()
{
    return ProductionConstants::SelectableVoiceLanguages;
}

// Turns the position chosen in a menu built from GetSelectableSubtitleLanguages into a language. A
// negative or too large position gives English.
ESubtitleLanguageSelector UInstanceLocalize::GetSubtitleLanguageAtChoice(int32 InChoiceIndex)
{
    return AtChoice(ProductionConstants::SelectableSubtitleLanguages, InChoiceIndex);
}

EVoiceLanguageSelector UInstanceLocalize::GetVoiceLanguageAtChoice(int32 InChoiceIndex)
{
    return AtChoice(ProductionConstants::SelectableVoiceLanguages, InChoiceIndex);
}

// Gives the position to preselect in such a menu. A language that is not offered selects the first
// entry.
int32 UInstanceLocalize::GetSubtitleLanguageChoiceIndex(ESubtitleLanguageSelector InLanguage)
{
    return ChoiceIndexOf(ProductionConstants::SelectableSubtitleLanguages, InLanguage);
}

int32 UInstanceLocalize::GetVoiceLanguageChoiceIndex(EVoiceLanguageSelector InLanguage)
{
    return ChoiceIndexOf(ProductionConstants::SelectableVoiceLanguages, InLanguage);
}

// UGameSettings asks this before it applies a stored language, because a valid enumeration value
// may still be one that is not offered.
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
    // A value at or above Max gives the name English, so Max itself never reaches the name list as
    // an index.
    const int32 Index = static_cast<int32>(InLanguage);
    return Index < static_cast<int32>(ESubtitleLanguageSelector::Max) ? GetLanguageName(Index)
                                                                      : GetLanguageName(0);
}

// Compared with the voice enumeration's own Max, so a value beyond it gives English even where the
// shared list has a name at that index.
FName UInstanceLocalize::GetVoiceLanguageName(EVoiceLanguageSelector InLanguage)
{
    const int32 Index = static_cast<int32>(InLanguage);
    return Index < static_cast<int32>(EVoiceLanguageSelector::Max) ? GetLanguageName(Index)
                                                                   : GetLanguageName(0);
}

// When the name is unknown this returns false and leaves OutLanguage as it was, so callers should
// set it beforehand or test the result. Success does not mean that the language is selectable; the
// search covers the whole enumeration.
bool UInstanceLocalize::TryGetSubtitleLanguageByName(FName InLanguageName,
                                                     ESubtitleLanguageSelector& OutLanguage)
{
    return FindLanguageByName(InLanguageName, static_cast<int32>(ESubtitleLanguageSelector::Max),
                              OutLanguage);
}

// Follows the same rules as the subtitle version, but a name that exists only among the subtitle
// languages returns false here.
bool UInstanceLocalize::TryGetVoiceLanguageByName(FName InLanguageName, EVoiceLanguageSelector& OutLanguage)
{
    return FindLanguageByName(InLanguageName, static_cast<int32>(EVoiceLanguageSelector::Max), OutLanguage);
}
