/*
 * Describes the music of a game section as data: the sound with its fades, plus rows for states
 * and stingers that are looked up by gameplay tag. Both lookups go through the same template,
 * since the two row types share the Name field of their common base. The code here only finds
 * rows; it does not play them.
 */
#include "Feature/Narrative/Music/MusicCueSet.h"

#include "Audio/SoundBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EMusicCueWhen, "/Script/Production")
{
    Enum.Value(EMusicCueWhen::CalledByName, "CalledByName");
    Enum.Value(EMusicCueWhen::LevelStart, "LevelStart");
    Enum.Value(EMusicCueWhen::PlayerDead, "PlayerDead");
    Enum.Value(EMusicCueWhen::ZoneFirstStart, "ZoneFirstStart");
    Enum.Value(EMusicCueWhen::ZoneRestart, "ZoneRestart");
    Enum.Value(EMusicCueWhen::ZoneEnd, "ZoneEnd");
    Enum.Value(EMusicCueWhen::ZoneReset, "ZoneReset");
}

IMPLEMENT_STRUCT(MusicCueRowBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Name, Edit);
    REFLECT_PROPERTY(Struct, When, Edit);
    REFLECT_PROPERTY(Struct, MetaSoundTriggers, Edit);
    REFLECT_PROPERTY(Struct, IgnoreRepeatWithin, Edit);
}

// Adds no reflected fields to those of the base row, but is registered as its own type so that the
// States array can use it.
IMPLEMENT_STRUCT(MusicStateRow, "/Script/Production") {}

// Extends the base row with ThenState, which sets a stinger apart from a plain state row.
IMPLEMENT_STRUCT(MusicStingerRow, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ThenState, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UMusicCueSet, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, Music, CPF_Edit);
    REFLECT_PROPERTY(Class, FadeInSeconds, CPF_Edit);
    REFLECT_PROPERTY(Class, FadeOutSeconds, CPF_Edit);
    REFLECT_PROPERTY(Class, States, CPF_Edit);
    REFLECT_PROPERTY(Class, Stingers, CPF_Edit);
    REFLECT_PROPERTY(Class, IntensityInput, CPF_Edit);
    REFLECT_FUNCTION(Class, GetMusic, {}, Pure);
    REFLECT_FUNCTION(Class, GetFadeInSeconds, {}, Pure);
    REFLECT_FUNCTION(Class, GetFadeOutSeconds, {}, Pure);
    REFLECT_FUNCTION(Class, GetIntensityInput, {}, Pure);
}

namespace
{
// Returns the first row whose Name equals the tag, so a later duplicate is never found. Equality
// is exact: asking for A.B does not find a row named A. The result points into the array and is
// valid only while that array is unchanged; null means there is no such row.
template <class RowType> const RowType* FindRow(const TArray<RowType>& Rows, const FGameplayTag& Tag)
{
    // An empty tag would otherwise equal the Name of a row whose name was left unset and return
    // that row by accident.
    if (!Tag.IsValid())
    {
        return nullptr;
    }
    return Rows.FindByPredicate([&Tag](const RowType& Row) { return Row.Name == Tag; });
}
} // namespace

const MusicStateRow* UMusicCueSet::FindStateRow(const FGameplayTag& Tag) const
{
    return FindRow(States, Tag);
}

const MusicStingerRow* UMusicCueSet::FindStingerRow(const FGameplayTag& Tag) const
{
    return FindRow(Stingers, Tag);
}
