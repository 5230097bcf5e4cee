// The skill console commands: learn a skill with the player's Exp as the skill menus do, try charms
// in the debug charm widget, and print what the character owns and wears and what its purse holds.
// Each answers with one line.
#include "Blueprint/UserWidget.h"
#include "Components/ComboBoxString.h"
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/Player/Controller/Widget/Skill/DebugCharmSkillWidget.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagsManager.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

namespace
{
using GameConsoleVariables::Answer;

// Looks at player 0 only. No character, or one that is not an ACharacterPlayerBase, gives null,
// which Balances turns into words.
const UPlayerCurrencyComponent* FindPurse(UWorld* World)
{
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    return Player ? Player->GetPlayerCurrencyComponent() : nullptr;
}

// Skill.Learn and Skill.Dump both end with this text, so a missing purse is spelled out here and
// does not stop the rest of their answer.
FString Balances(UWorld* World)
{
    const UPlayerCurrencyComponent* Purse = FindPurse(World);
    if (!Purse)
    {
        return TEXT("no player purse");
    }
    return FString::Printf(TEXT("Exp %d, RunExp %d"), Purse->GetCurrency(EPlayerCurrencyType::Exp),
                           Purse->GetCurrency(EPlayerCurrencyType::RunExp));
}

FString TagList(const TArray<FGameplayTag>& Tags)
{
    TArray<FString> Names;
    for (const FGameplayTag& Tag : Tags)
    {
        // An invalid tag prints as "-" so the later ones keep their position: a filled, an empty
        // and a filled slot read "A, -, B". "none" is kept for an array with no elements at all.
        Names.Add(Tag.IsValid() ? Tag.ToString() : FString(TEXT("-")));
    }
    return Names.IsEmpty() ? FString(TEXT("none")) : FString::Join(Names, TEXT(", "));
}

void LearnCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Skill.Learn");
    const bool bLevelFits = Args.Num() < 2 || Args[1].IsNumeric();
    // IsEmpty is tested before Args[0] is read. The tag must also have a valid form before it goes
    // any further, because the next answer prints it back.
    if (Args.IsEmpty() || Args.Num() > 2 || !bLevelFits ||
        !UGameplayTagsManager::IsValidGameplayTagString(Args[0]))
    {
        Answer(Name, TEXT("usage Skill.Learn <SkillTag> [Level]"));
        return;
    }
    // The false argument asks for no error when the tag is not registered. An invalid tag comes
    // back instead, and the next check answers it together with a missing skill manager or an
    // uncatalogued skill.
    const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(FName(*Args[0]), false);
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(World);
    if (!Tag.IsValid() || !Skills || !Skills->GetSkillInfo(Tag))
    {
        Answer(Name, FString::Printf(TEXT("%s is no skill the skill catalogue knows"), *Args[0]));
        return;
    }
    const int32 Level = GameConsoleVariables::ReadIntArgument(Args, 1, 0);
    // Balances is called after the attempt, so the amounts printed are what is left once the skill
    // manager has accepted or refused. A missing level has become 0 by now.
    const bool bLearned = Skills->LearnSkillAtLevel(Tag, Level);
    Answer(Name,
           FString::Printf(TEXT("%s %s at level %d, %s left"), bLearned ? TEXT("learned") : TEXT("refused"),
                           *Tag.ToString(), Level, *Balances(World)));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Skill.Dump");
    (void)Args;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        Answer(Name, TEXT("there is no game instance"));
        return;
    }
    const SkillCharacterData& Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    TArray<FString> Owned;
    // One entry is the tag, its level and then the flags that are set: level 2 with both flags
    // reads "<tag> 2 temporary read", and with neither just "<tag> 2".
    for (const OwnedSkillData& Entry : Record.OwnedSkills)
    {
        Owned.Add(FString::Printf(TEXT("%s %d%s%s"), *Entry.SkillTag.ToString(), Entry.SkillLevel,
                                  Entry.bIsTemporary ? TEXT(" temporary") : TEXT(""),
                                  Entry.bReadInfo ? TEXT(" read") : TEXT("")));
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(World);
    // The slot counts come from the skill manager while the lists come from the progression
    // record, so a missing manager replaces only this part of the line.
    const FString Slots =
        Skills
            ? FString::Printf(TEXT("unlocked slots instant %d, ignite %d, charm %d; extra slots instant %d, "
                                   "ignite %d, charm %d"),
                              Skills->GetUnlockedInstantSlotCount(), Skills->GetUnlockedIgniteSlotCount(),
                              Skills->GetUnlockedCharmSlotCount(), Skills->GetExtraInstantSlots(),
                              Skills->GetExtraIgniteSlots(), Skills->GetExtraCharmSlots())
            : FString(TEXT("no skill manager"));
    // The pointers taken with * from Join and TagList belong to temporary strings. They last until
    // this whole statement ends, which is why the text is built and answered in one expression.
    Answer(Name,
           FString::Printf(
               TEXT("owned %s; instant %s; ignite %s; passive %s; charms %s; temporary charms %s; %s; %s"),
               Owned.IsEmpty() ? TEXT("none") : *FString::Join(Owned, TEXT(", ")),
               *TagList(Record.EquippedInstantSkills), *TagList(Record.EquippedIgniteSkills),
               *TagList(Record.EquippedPassiveSkills), *TagList(Record.EquippedCharmPassiveSkills),
               *TagList(Record.TemporaryEquippedCharmPassiveSkills), *Slots, *Balances(World)));
}

// The lists of the debug charm widget: "slot 0 [UnEquipped*, Ember]" per slot, * the selection.
FString DescribeCharmLists(const UDebugCharmSkillWidget& Widget)
{
    TArray<FString> Lists;
    for (int32 Slot = 0; Slot < Widget.SlotDropdowns.Num(); ++Slot)
    {
        const UComboBoxString* Dropdown = Widget.SlotDropdowns[Slot];
        TArray<FString> Options;
        // The null test sits in the loop condition, so a slot without a dropdown is still listed,
        // as "slot 2 []", and the numbering stays in step with the slot argument of UI.DebugCharm.
        for (int32 Index = 0; Dropdown && Index < Dropdown->GetOptionCount(); ++Index)
        {
            Options.Add(Dropdown->GetOptionAtIndex(Index) +
                        (Index == Dropdown->GetSelectedIndex() ? TEXT("*") : TEXT("")));
        }
        Lists.Add(FString::Printf(TEXT("slot %d [%s]"), Slot, *FString::Join(Options, TEXT(", "))));
    }
    return FString::Join(Lists, TEXT("; "));
}

bool IsWholeNumber(const FString& Text)
{
    // IsNumeric alone would also accept "1.5" and "-1"; the two further tests leave only values
    // that can serve as a slot or entry index.
    return !Text.IsEmpty() && Text.IsNumeric() && !Text.Contains(TEXT(".")) && !Text.StartsWith(TEXT("-"));
}

void DebugCharmCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.DebugCharm");
    if ((Args.Num() != 0 && Args.Num() != 2) ||
        (Args.Num() == 2 && (!IsWholeNumber(Args[0]) || !IsWholeNumber(Args[1]))))
    {
        Answer(Name, TEXT("usage UI.DebugCharm [<Slot 0-3> <Entry>]"));
        return;
    }
    APlayerController* Controller = UGameplayStatics::GetPlayerController(World, 0);
    if (!Controller || !USkillManagerSubsystem::Get(World))
    {
        Answer(Name, TEXT("there is no player controller or skill manager"));
        return;
    }
    // The host keeps one debug charm widget on screen for the console.
    static TWeakObjectPtr<UDebugCharmSkillWidget> HostWidget;
    // A weak pointer does not keep the widget alive, so Get returns null once it has been
    // destroyed and a new one is made below.
    UDebugCharmSkillWidget* Widget = HostWidget.Get();
    // The old widget is reused only if it still belongs to the current controller and is on
    // screen. After a change of player controller, or once the widget has been taken down, the
    // command builds another.
    if (!Widget || Widget->GetOwningPlayerController() != Controller || !Widget->IsInViewport())
    {
        Widget = CreateWidget<UDebugCharmSkillWidget>(Controller, UDebugCharmSkillWidget::StaticClass(),
                                                      FName(TEXT("DebugCharm")));
        if (!Widget)
        {
            Answer(Name, TEXT("the debug charm widget could not be made"));
            return;
        }
        Widget->AddToViewport();
        HostWidget = Widget;
    }
    if (Args.Num() == 2)
    {
        // Cutting to three characters before the conversion keeps a long run of digits from
        // overflowing. "12345" becomes 123 and is then capped at 99, which the index check below
        // refuses unless there really are that many slots.
        const int32 Slot = FMath::Min(FCString::Atoi(*Args[0].Left(3)), 99);
        const int32 Entry = FMath::Min(FCString::Atoi(*Args[1].Left(3)), 999);
        UComboBoxString* Dropdown =
            Widget->SlotDropdowns.IsValidIndex(Slot) ? Widget->SlotDropdowns[Slot] : nullptr;
        // A slot out of range and a slot without a dropdown both arrive here as null, and share
        // one answer with an entry past the end. The lists are appended so the user can see what
        // would have been accepted.
        if (!Dropdown || Entry >= Dropdown->GetOptionCount())
        {
            Answer(Name, FString::Printf(TEXT("slot %d has no entry %d; %s"), Slot, Entry,
                                         *DescribeCharmLists(*Widget)));
            return;
        }
        Dropdown->SetSelectedIndex(Entry, ESelectInfo::OnMouseClick);
    }
    // Reached with and without arguments: it shows the lists as they stand, and after a choice the
    // "*" has moved to the selected entry.
    Answer(Name, DescribeCharmLists(*Widget));
}

constexpr const TCHAR* ChooseCharmName = TEXT("UI.ChooseCharm");

// The console's opener of a pick screen: the pick is worn as a temporary charm, then the screen
// closes.
class UConsoleCharmPickOpener : public UObject
{
    // Gives the class its reflection data, which NewObject and the dynamic delegates below need.
    // It goes with IMPLEMENT_CLASS at the end, where the two handlers are registered.
    DECLARE_CLASS(UConsoleCharmPickOpener, UObject)
public:
    // Weak, so this reference does not by itself keep the screen alive. HandlePicked has to expect
    // null.
    TWeakObjectPtr<UChooseCharmWidget> Screen;

    // Runs when the screen reports a pick. The charm is equipped and the result answered first,
    // and the screen is closed last, also when the charm was refused. If the screen is already
    // gone, no skill manager is looked up and the pick counts as refused.
    void HandlePicked(FGameplayTag ChosenOptionId)
    {
        UChooseCharmWidget* Widget = Screen.Get();
        USkillManagerSubsystem* Skills = Widget ? USkillManagerSubsystem::Get(Widget) : nullptr;
        const bool bEquipped = Skills && Skills->EquipTemporaryCharmPassiveSkill(ChosenOptionId);
        Answer(ChooseCharmName,
               FString::Printf(TEXT("picked %s, %s"), *ChosenOptionId.ToString(),
                               bEquipped ? TEXT("worn as a temporary charm") : TEXT("not worn (refused)")));
        if (Widget)
        {
            Widget->CloseWidget();
        }
    }
    void HandleClosed()
    {
        UE_LOG(LogTemp, Display, TEXT("%s: the pick screen closed"), ChooseCharmName);
        // The opener serves a single screen, so once that has closed it gives itself up for
        // garbage collection.
        MarkAsGarbage();
    }
};

void ChooseCharmCommand(const TArray<FString>& Args, UWorld* World)
{
    TArray<FGameplayTag> Tags;
    for (const FString& Arg : Args)
    {
        // One malformed tag ends the command before any widget exists, so a partly valid list does
        // not open a screen with fewer cards.
        if (!UGameplayTagsManager::IsValidGameplayTagString(Arg))
        {
            Answer(ChooseCharmName, TEXT("usage UI.ChooseCharm <SkillTag> [SkillTag...]"));
            return;
        }
        // A well-formed but unregistered tag is added as an invalid one and not refused here. It
        // is left to SetupCharmChoices to tell whether any of the offered charms is known.
        Tags.Add(FGameplayTag::RequestGameplayTag(FName(*Arg), false));
    }
    APlayerController* Controller = UGameplayStatics::GetPlayerController(World, 0);
    if (Tags.IsEmpty() || !Controller)
    {
        Answer(ChooseCharmName, Tags.IsEmpty() ? TEXT("usage UI.ChooseCharm <SkillTag> [SkillTag...]")
                                               : TEXT("there is no player controller"));
        return;
    }
    auto* Screen = CreateWidget<UChooseCharmWidget>(Controller, UChooseCharmWidget::StaticClass(),
                                                    FName(TEXT("ChooseCharm")));
    if (!Screen)
    {
        Answer(ChooseCharmName, TEXT("the pick screen could not be made"));
        return;
    }
    auto* Opener = NewObject<UConsoleCharmPickOpener>(Screen);
    // Set before the delegates are bound, so the handler can find its screen from the first pick
    // on.
    Opener->Screen = Screen;
    // Dynamic delegates find their target by function name, so both handlers must stay registered
    // with REFLECT_FUNCTION at the end. The bindings are made before SetupCharmChoices, so a pick
    // or a close from then on reaches the opener.
    Screen->OnExternalOptionPicked.AddUniqueDynamic(Opener, &UConsoleCharmPickOpener::HandlePicked);
    Screen->OnCharmWidgetClosed.AddUniqueDynamic(Opener, &UConsoleCharmPickOpener::HandleClosed);
    Screen->bCanCancel = true;
    Screen->AddToViewport();
    if (!Screen->SetupCharmChoices(Tags, ERoguelikeRoomType::Charm))
    {
        Answer(ChooseCharmName, TEXT("no offered charm is known; the pick screen closed"));
        return;
    }
    // Done only after the setup has succeeded, so the menu keys are not handed to a screen without
    // choices. Without a navigation component the screen stays up and the answer is the same.
    if (UUINavPCComponent* Navigation = Screen->GetUINavPC())
    {
        Navigation->SetActiveWidget(Screen);
    }
    // Counts the cards the screen holds, not the tags that were typed.
    Answer(ChooseCharmName,
           FString::Printf(TEXT("%d cards, hold the select key to pick"), Screen->CharmWidgetChoices.Num()));
}

// Registers the skill commands through its constructor. ChooseCharmName is passed as a constant
// because the command, the opener's answers and its log line all print the same name.
struct FSkillCommands : GameConsoleVariables::FWorldCommandSet
{
    FSkillCommands()
    {
        Add(TEXT("Skill.Learn"),
            TEXT(
                "Skill.Learn <SkillTag> [Level] - buy the level (0 by default) with the player's Exp, as the "
                "skill menus do"),
            &LearnCommand);
        Add(TEXT("Skill.Dump"),
            TEXT("Skill.Dump - print the owned skills, the equipped slots and lists and the player's "
                 "balances"),
            &DumpCommand);
        Add(ChooseCharmName,
            TEXT("UI.ChooseCharm <SkillTag> [SkillTag...] - open the charm pick screen with these charms; "
                 "holding the select key on a card picks it, which is worn as a temporary charm"),
            &ChooseCharmCommand);
        Add(TEXT("UI.DebugCharm"),
            TEXT("UI.DebugCharm [<Slot 0-3> <Entry>] - show the debug charm widget; with a slot and an entry "
                 "(0 UnEquipped, then the listed charms) choose that entry as a player would"),
            &DebugCharmCommand);
    }
};

// The single instance whose construction performs the registration. It has to exist even though no
// code refers to it.
FSkillCommands GSkillCommands;
} // namespace

IMPLEMENT_CLASS(UConsoleCharmPickOpener, "/Script/Production")
{
    // The list names the handler's parameters in order: HandlePicked has one, HandleClosed has
    // none. A renamed or added parameter has to be changed here as well.
    REFLECT_FUNCTION(Class, HandlePicked, {"ChosenOptionId"});
    REFLECT_FUNCTION(Class, HandleClosed, {});
}
