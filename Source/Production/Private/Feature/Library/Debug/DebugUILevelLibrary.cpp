/*
 * Backs a debug level menu: it fills a combo box with the labels of a level group and turns a
 * group plus index into a map name or a level change. Options are added in list order, so the
 * selected index of the combo box can serve as Index in the other functions.
 */
#include "Feature/Library/Debug/DebugUILevelLibrary.h"

#include "Components/ComboBoxString.h"
#include "Engine/MapDescription.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDebugUILevelLibrary, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, FillLevelComboBox, {"ComboBox", "Group"}, FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, GetLevelMapName, {"Group", "Index"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_STATIC_FUNCTION(Class, OpenLevel, {"WorldContextObject", "Group", "Index"},
                            FUNC_BlueprintCallable);
}

void UDebugUILevelLibrary::FillLevelComboBox(UComboBoxString* ComboBox, EDebugUILevelGroup Group)
{
    const UDebugUILevelSettings* Settings = GetDefault<UDebugUILevelSettings>();
    if (!ComboBox || !Settings)
    {
        return;
    }
    // Cleared first, because a refill that appended to old entries would break the match between
    // option index and level index.
    ComboBox->ClearOptions();
    for (const DebugUILevel& Level : Settings->GetLevels(Group))
    {
        ComboBox->AddOption(Level.Label);
    }
    if (ComboBox->GetOptionCount() > 0)
    {
        ComboBox->SetSelectedIndex(0);
    }
}

FString UDebugUILevelLibrary::GetLevelMapPath(EDebugUILevelGroup Group, int32 Index)
{
    const UDebugUILevelSettings* Settings = GetDefault<UDebugUILevelSettings>();
    if (!Settings)
    {
        return FString();
    }
    const TArray<DebugUILevel>& Levels = Settings->GetLevels(Group);
    if (!Levels.IsValidIndex(Index))
    {
        return FString();
    }
    const FString& Path = Levels[Index].Map;
    int32 Dot = INDEX_NONE;
    // Cuts at the first dot, so /Game/Maps/Room.Room becomes /Game/Maps/Room; a path without a dot
    // stays whole.
    return Path.FindChar(TEXT('.'), Dot) ? Path.Left(Dot) : Path;
}

FString UDebugUILevelLibrary::GetLevelMapName(EDebugUILevelGroup Group, int32 Index)
{
    const FString Path = GetLevelMapPath(Group, Index);
    int32 Slash = INDEX_NONE;
    // Keeps what follows the last slash: /Game/Maps/Room gives Room. The empty path of a bad index
    // comes back empty.
    return Path.FindLastChar(TEXT('/'), Slash) ? Path.Mid(Slash + 1) : Path;
}

bool UDebugUILevelLibrary::OpenLevel(const UObject* WorldContextObject, EDebugUILevelGroup Group, int32 Index)
{
    const FString Path = GetLevelMapPath(Group, Index);
    // A bad index arrives here as an empty path. Maps the registry does not know are refused
    // before any travel starts.
    if (Path.IsEmpty() || !FMapRegistry::Get().IsKnown(Path))
    {
        return false;
    }
    UGameplayStatics::OpenLevel(WorldContextObject, FName(*Path), true);
    return true;
}
