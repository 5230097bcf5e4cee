// The codex console command: the entries the save holds, each with its state and notify flag (read
// from the save, also where the level has no codex manager), and with its row's category and name
// where the world has a manager.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "UObject/Class.h"

namespace
{
using GameConsoleVariables::Answer;

template <class TEnum> FString ValueName(TEnum Value)
{
    return StaticEnum<TEnum>()->GetNameStringByValue(static_cast<int64>(Value));
}

// Builds the line in two steps: the part that comes from the save is always there, the part from
// the level's rows only with a manager. Returning early without one keeps "(no row)" for a manager
// that really lacks the tag.
FString DescribeItem(const CodexSaveDataItem& Item, const UCodexManagerSubsystem* Codex)
{
    FString Text = FString::Printf(TEXT("%s %s%s"), *Item.CodexTag.ToString(), *ValueName(Item.State),
                                   Item.bShouldNotify ? TEXT(" notify") : TEXT(""));
    if (!Codex)
    {
        return Text;
    }
    // Takes the first row whose tag equals the saved one. A saved entry without a row is still
    // listed, so entries the level's rows do not cover can be spotted.
    const CodexInfo* Row = Codex->CodexInfos.FindByPredicate([&Item](const CodexInfo& Each)
                                                             { return Each.CodexTag == Item.CodexTag; });
    return Row ? Text + FString::Printf(TEXT(" (%s \"%s\")"), *ValueName(Row->CodexCategory),
                                        *Row->CodexName.ToString())
               : Text + TEXT(" (no row)");
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    // May be null. The saved items come from a static call that needs no manager, so the loop
    // below runs in either case.
    const UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(World);
    TArray<FString> Items;
    for (const CodexSaveDataItem& Item : UCodexManagerSubsystem::GetAllCodexSaveData())
    {
        Items.Add(DescribeItem(Item, Codex));
    }
    // The count is of saved entries, while Rows counts the manager's rows; the two may differ. Two
    // entries against forty rows read "2 saved: ...; 40 rows".
    const FString Saved = Items.IsEmpty() ? FString(TEXT("no entries saved"))
                                          : FString::Printf(TEXT("%d saved: %s"), Items.Num(),
                                                            *FString::Join(Items, TEXT(", ")));
    const FString Rows = Codex ? FString::Printf(TEXT("%d rows"), Codex->CodexInfos.Num())
                               : FString(TEXT("no codex manager in this world"));
    Answer(TEXT("Codex.Dump"), Saved + TEXT("; ") + Rows);
}

// Registers the single command; its base class takes functions that receive the arguments and the
// world.
struct FCodexCommands : GameConsoleVariables::FWorldCommandSet
{
    FCodexCommands()
    {
        Add(TEXT("Codex.Dump"),
            TEXT("Codex.Dump - list the codex entries the save holds with their state and notify flag, and "
                 "each one's category and name from the level's codex rows"),
            &DumpCommand);
    }
};

FCodexCommands GCodexCommands;
} // namespace
