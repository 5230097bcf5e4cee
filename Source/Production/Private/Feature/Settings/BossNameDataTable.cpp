/*
 * Holds one row of boss names with a text column per language: the columns are registered for
 * reflection, and the getter picks one by subtitle language, with English as the fallback.
 */
#include "Feature/Settings/BossNameDataTable.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(BossNameDataTable, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Text_Th, Flags);
    REFLECT_PROPERTY(Struct, Text_En, Flags);
    REFLECT_PROPERTY(Struct, Text_Cn, Flags);
    REFLECT_PROPERTY(Struct, Text_Fr, Flags);
    REFLECT_PROPERTY(Struct, Text_Es, Flags);
    REFLECT_PROPERTY(Struct, Text_Ru, Flags);
    REFLECT_PROPERTY(Struct, Text_It, Flags);
    REFLECT_PROPERTY(Struct, Text_De, Flags);
    REFLECT_PROPERTY(Struct, Text_Ja, Flags);
}

// Returns a reference into this row, not a copy, so the result must not outlive the row. A caller
// that keeps the name should copy the text. A column added above also needs its own case here, or
// its language will read the English text.
const FText& BossNameDataTable::GetName(ESubtitleLanguageSelector Language) const
{
    switch (Language)
    {
    case ESubtitleLanguageSelector::Thai:
        return Text_Th;
    case ESubtitleLanguageSelector::Chinese:
        return Text_Cn;
    case ESubtitleLanguageSelector::French:
        return Text_Fr;
    case ESubtitleLanguageSelector::Spanish:
        return Text_Es;
    case ESubtitleLanguageSelector::Russian:
        return Text_Ru;
    case ESubtitleLanguageSelector::Italian:
        return Text_It;
    case ESubtitleLanguageSelector::German:
        return Text_De;
    case ESubtitleLanguageSelector::Japanese:
        return Text_Ja;
    default:
        // English, and PortugueseBrazil, which has no column of its own.
        return Text_En;
    }
}
