// The settings screen and the input prompts from the console, the way a player drives them:
// UI.Settings opens the screen on a panel (the keyboard and gamepad panels take the menu keys),
// UI.Settings.Click clicks one of its buttons, its vertical-sync box or a key row as the mouse does
// (a clicked row takes the next key pressed), UI.Settings.Select picks an entry of a list of the
// shown panel, and UI.Prompt prints the icon rows a prompt shows for an input action. Each answers
// with one line. Their arguments are outside input: only plain names and counts are taken, and a
// name that is not one is never printed back.
#include "Components/Button.h"
#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "Components/InputKeySelector.h"
#include "Components/WidgetSwitcher.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameOptions/WidgetControlMessageBoxes.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelAudio.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGameplay.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGraphics.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelKeyboard.h"
#include "Feature/GameOptions/WidgetKeyboardInput.h"
#include "Feature/MenuBase/InputActionPromptDataAsset.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "UINavPCComponent.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <iterator>

namespace
{
using GameConsoleVariables::Answer;

// The prompts' icon tables and lookup.
constexpr const TCHAR* PromptAssetPath = TEXT("/Game/UI/Input/DA_InputActionPrompt.DA_InputActionPrompt");

// A console argument taken as a name: letters, digits and '_', at most 64 of them.
bool IsPlainName(const FString& Arg)
{
    // The empty check matters to ClickSettings, which passes an empty string for a wrong number of
    // arguments and relies on the refusal here to print its usage line. A name of 64 characters
    // still passes, one of 65 does not.
    if (Arg.IsEmpty() || Arg.Len() > 64)
    {
        return false;
    }
    for (const TCHAR Char : Arg)
    {
        if (!FChar::IsAlnum(Char) && Char != TEXT('_'))
        {
            return false;
        }
    }
    return true;
}

// An argument as an answer may print it: quoted when it is a plain name, else not at all.
FString Shown(const FString& Arg)
{
    // "Audio2" comes back in quotes, while "a;b" comes back as the words "the argument given", so
    // an answer can mention a refused argument without echoing its text.
    return IsPlainName(Arg) ? FString::Printf(TEXT("\"%s\""), *Arg) : FString(TEXT("the argument given"));
}

APlayerController* FirstPlayer(UWorld* World)
{
    return World ? World->GetFirstPlayerController() : nullptr;
}

// Ties a panel's console name to the menu button that opens it and to the panel widget itself, so
// that opening, clicking and reporting all work from one table.
struct FPanelEntry
{
    const TCHAR* Name;
    // A pointer to member, not a button: it names which field of the screen to read, and ShowPanel
    // resolves it with Screen.*Entry.Button at the moment of the click.
    UButton* UWidgetGameSettings::*Button;
    UWidget* Panel;
};

// Builds the table afresh for the given screen, so the panel pointers are the ones it holds now
// and may be null. The names have to stay the same as PanelNames in OpenSettings, which looks an
// entry up here and uses it without a null check.
TArray<FPanelEntry> Panels(const UWidgetGameSettings& Screen)
{
    return {{TEXT("Gameplay"), &UWidgetGameSettings::ButtonMenuGameplay, Screen.WidgetPanelGameplay},
            {TEXT("Keyboard"), &UWidgetGameSettings::ButtonMenuKeyboardControls,
             Screen.WidgetPanelKeyboardControls},
            {TEXT("Gamepad"), &UWidgetGameSettings::ButtonMenuJoyStickControls,
             Screen.WidgetPanelJoyStickControls},
            {TEXT("Graphics"), &UWidgetGameSettings::ButtonMenuGraphics, Screen.WidgetPanelGraphics},
            {TEXT("Audio"), &UWidgetGameSettings::ButtonMenuAudio, Screen.WidgetPanelAudio}};
}

// The name of the panel the screen shows.
FString ShownPanelName(const UWidgetGameSettings& Screen)
{
    const UWidget* Active = Screen.WidgetSwitcher ? Screen.WidgetSwitcher->GetActiveWidget() : nullptr;
    for (const FPanelEntry& Entry : Panels(Screen))
    {
        // The first test keeps a missing panel from matching when there is no active widget: both
        // pointers would then be null and compare equal, and the answer would name a panel that is
        // not there.
        if (Entry.Panel && Entry.Panel == Active)
        {
            return Entry.Name;
        }
    }
    return TEXT("none");
}

// Click and Select ask this before they touch a control, so a command cannot change something on a
// panel the player does not see. A null panel or a missing switcher counts as not shown.
bool IsShownPanel(const UWidgetGameSettings& Screen, const UWidget* Panel)
{
    return Panel && Screen.WidgetSwitcher && Screen.WidgetSwitcher->GetActiveWidget() == Panel;
}

// Clicking a menu button shows its panel; the keyboard and gamepad panels are menus of their own
// and take the menu keys while shown.
void ShowPanel(UWidgetGameSettings& Screen, const FPanelEntry& Entry, APlayerController& Player)
{
    // A screen without this button skips the click, but the navigation step below still runs for
    // the keyboard and gamepad panels.
    if (UButton* Button = Screen.*Entry.Button)
    {
        Button->Click();
    }
    // The casts give both branches the common type UUINavWidget*, which the conditional needs
    // beside nullptr. Gameplay, Graphics and Audio leave Menu null, so for them the navigation is
    // not moved. If the entry's panel is null, Menu ends up null as well.
    UUINavWidget* Menu = Entry.Panel == Screen.WidgetPanelKeyboardControls
                             ? static_cast<UUINavWidget*>(Screen.WidgetPanelKeyboardControls)
                         : Entry.Panel == Screen.WidgetPanelJoyStickControls
                             ? static_cast<UUINavWidget*>(Screen.WidgetPanelJoyStickControls)
                             : nullptr;
    UUINavPCComponent* Navigation = Player.FindComponentByClass<UUINavPCComponent>();
    // Both parts are optional: a controller without the navigation component still gets the panel
    // through the button's click.
    if (Navigation && Menu)
    {
        Navigation->GoToBuiltWidget(Menu);
    }
}

// Counts the entries of the array as they are, null ones included, whereas KeyRowNames lists only
// the rows that exist. Without a keyboard panel the count is 0.
int32 KeyRowCount(const UWidgetGameSettings& Screen)
{
    return Screen.WidgetPanelKeyboardControls ? Screen.WidgetPanelKeyboardControls->KeyboardInputs.Num() : 0;
}

void OpenSettings(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.Settings");
    constexpr const TCHAR* Usage = TEXT("usage UI.Settings [Gameplay|Keyboard|Gamepad|Graphics|Audio]");
    const FString Panel = Args.IsEmpty() ? FString(TEXT("Gameplay")) : Args[0];
    // The argument is checked against this list before any screen is made, so a mistyped name
    // opens nothing. A name added here needs its entry in Panels too, because the lookup further
    // down trusts that both hold the same names.
    const TCHAR* const PanelNames[] = {TEXT("Gameplay"), TEXT("Keyboard"), TEXT("Gamepad"), TEXT("Graphics"),
                                       TEXT("Audio")};
    // FString::Equals compares case by default, so "Audio" is accepted and "audio" is not.
    const bool bKnownPanel = std::any_of(std::begin(PanelNames), std::end(PanelNames),
                                         [&Panel](const TCHAR* Each) { return Panel.Equals(Each); });
    if (Args.Num() > 1 || !bKnownPanel)
    {
        // Two or more arguments get the bare usage line. A single unknown one is named first:
        // "Sound" gives "Sound" is no panel, followed by the usage, and Shown holds back an
        // argument that is not a plain name.
        Answer(Name, Args.Num() > 1 || bKnownPanel
                         ? FString(Usage)
                         : FString::Printf(TEXT("%s is no panel; %s"), *Shown(Panel), Usage));
        return;
    }
    APlayerController* Player = FirstPlayer(World);
    if (!Player)
    {
        Answer(Name, TEXT("there is no player controller"));
        return;
    }
    // A screen that is already up is reused and only switches its panel. The input mode is set
    // just for a screen made here, so repeating the command does not set it again.
    UWidgetGameSettings* Screen = UWidgetGameSettings::GetShown();
    if (!Screen)
    {
        Screen = UWidgetGameSettings::Open(*Player);
        if (!Screen)
        {
            Answer(Name, TEXT("the settings screen could not be made"));
            return;
        }
        // Counterpart of the switch to GameMode in AfterButton, which runs once a click has closed
        // the screen. A controller of another class keeps its input mode, and the panel is still
        // shown.
        if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Player))
        {
            Controller->SetPlayerInputMode(EGameInputMode::UIMode, true, false);
        }
    }
    // FindByPredicate returns a pointer into this array, so the array has to stay alive for as
    // long as Entry is used, up to the answer at the end.
    const TArray<FPanelEntry> Entries = Panels(*Screen);
    const FPanelEntry* Entry =
        Entries.FindByPredicate([&Panel](const FPanelEntry& Each) { return Panel.Equals(Each.Name); });
    // Entry is not null here: the argument passed the check against PanelNames, and Panels holds
    // an entry for each of those names, even when the panel widget itself is missing.
    ShowPanel(*Screen, *Entry, *Player);
    // The key row count is reported whichever panel was asked for, since it is read from the
    // keyboard panel and not from the one shown.
    Answer(Name, FString::Printf(TEXT("the settings screen shows its %s panel (%d key rows)"), Entry->Name,
                                 KeyRowCount(*Screen)));
}

// ---- UI.Settings.Click -------------------------------------------------------------------------

UWidgetKeyboardInput* FindKeyRow(const UWidgetGameSettings& Screen, const FString& RowName)
{
    if (!Screen.WidgetPanelKeyboardControls)
    {
        return nullptr;
    }
    for (UWidgetKeyboardInput* Row : Screen.WidgetPanelKeyboardControls->KeyboardInputs)
    {
        // The row's IDName is compared with case, and the first match wins, so of two rows with
        // the same name only the earlier one can be reached from the console.
        if (Row && Row->IDName.ToString().Equals(RowName))
        {
            return Row;
        }
    }
    return nullptr;
}

// Feeds the usage and "no such button" answers of ClickSettings, so the names a user can type come
// from the screen itself. With no panel or no rows it yields "none", which keeps the sentence
// complete.
FString KeyRowNames(const UWidgetGameSettings& Screen)
{
    TArray<FString> Names;
    if (Screen.WidgetPanelKeyboardControls)
    {
        for (const UWidgetKeyboardInput* Row : Screen.WidgetPanelKeyboardControls->KeyboardInputs)
        {
            if (Row)
            {
                Names.Add(Row->IDName.ToString());
            }
        }
    }
    return Names.IsEmpty() ? FString(TEXT("none")) : FString::Join(Names, TEXT(", "));
}

// Only the Visible state counts. A widget that is drawn but set to one of the hit-test-invisible
// states is treated as not shown, and so is a null one. The parents' visibility is not looked at.
bool IsShown(const UWidget* Widget)
{
    return Widget && Widget->GetVisibility() == ESlateVisibility::Visible;
}

// What the screen shows after a button: closed, a message box, or nothing new.
FString AfterButton(const UWidgetGameSettings& Screen, APlayerController& Player)
{
    // Has to be asked after the click, since it is the click that may take the screen out of the
    // viewport. The screen object is still read then, although it is no longer displayed.
    if (!Screen.IsInViewport())
    {
        if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(&Player))
        {
            Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        }
        return TEXT("the settings screen is closed");
    }
    // The discard box is tested first, so it is the one reported if both boxes are visible. "done"
    // means that the screen is still open and neither box is up.
    return IsShown(Screen.WidgetDiscardControlMessageBox)
               ? TEXT("the discard box asks whether to drop the key changes")
           : IsShown(Screen.WidgetWarningControlMessageBox)
               ? TEXT("the warning box shows: a key row is unbound")
               : TEXT("done");
}

// The action button or message-box button named Button: found (true) or not a button's name
// (false); OutButton is null when its box is not shown.
bool FindActionButton(const UWidgetGameSettings& Screen, const FString& Button, UButton*& OutButton)
{
    const UWidgetDiscardControlMessageBox* Discard = Screen.WidgetDiscardControlMessageBox;
    const UWidgetWarningControlMessageBox* Warning = Screen.WidgetWarningControlMessageBox;
    // The box buttons are read only behind IsShown, which also covers a null box, so Discard and
    // Warning are not dereferenced when missing. A hidden box puts null in the table while its
    // names stay known.
    const TPair<const TCHAR*, UButton*> Buttons[] = {
        {TEXT("Apply"), Screen.ButtonApply},
        {TEXT("Revert"), Screen.ButtonRevert},
        {TEXT("Reset"), Screen.ButtonReset},
        {TEXT("Cancel"), Screen.ButtonCancel},
        {TEXT("DiscardOK"), IsShown(Discard) ? Discard->OKButton : nullptr},
        {TEXT("DiscardCancel"), IsShown(Discard) ? Discard->CancelButton : nullptr},
        {TEXT("WarningOK"), IsShown(Warning) ? Warning->OKButton : nullptr}};
    for (const TPair<const TCHAR*, UButton*>& Entry : Buttons)
    {
        if (Button.Equals(Entry.Key))
        {
            // Written only on a match. The true result with a null button lets ClickSettings say
            // that the button is not there now, instead of going on to look for a panel or key row
            // of that name.
            OutButton = Entry.Value;
            return true;
        }
    }
    return false;
}

// One name is tried in a fixed order: action and message-box buttons, panels, VSync, then key
// rows. The first kind that knows the name handles it, so a key row called "Apply" would be hidden
// by the button.
void ClickSettings(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.Settings.Click");
    UWidgetGameSettings* Screen = UWidgetGameSettings::GetShown();
    APlayerController* Player = FirstPlayer(World);
    if (!Screen || !Player)
    {
        Answer(Name, TEXT("the settings screen is not open"));
        return;
    }
    // Zero arguments or more than one collapse to an empty string, which IsPlainName refuses, so
    // one test covers both a wrong count and a malformed name.
    const FString Button = Args.Num() == 1 ? Args[0] : FString();
    if (!IsPlainName(Button))
    {
        Answer(Name, FString::Printf(TEXT("usage UI.Settings.Click <Apply|Revert|Reset|Cancel|DiscardOK|"
                                          "DiscardCancel|WarningOK|Gameplay|Keyboard|Gamepad|Graphics|Audio|"
                                          "VSync|key row>; key rows: %s"),
                                     *KeyRowNames(*Screen)));
        return;
    }
    if (UButton* Pressed = nullptr; FindActionButton(*Screen, Button, Pressed))
    {
        if (!Pressed)
        {
            Answer(Name, FString::Printf(TEXT("%s: the screen shows no such button now"), *Button));
            return;
        }
        Pressed->Click();
        // AfterButton is evaluated after the click on the line above, and that order is what makes
        // the answer describe the result, such as a closed screen or a box that has just come up.
        Answer(Name, FString::Printf(TEXT("%s: %s"), *Button, *AfterButton(*Screen, *Player)));
        return;
    }
    const TArray<FPanelEntry> Entries = Panels(*Screen);
    if (const FPanelEntry* Entry =
            Entries.FindByPredicate([&Button](const FPanelEntry& Each) { return Button.Equals(Each.Name); }))
    {
        ShowPanel(*Screen, *Entry, *Player);
        Answer(Name,
               FString::Printf(TEXT("%s: the settings screen shows its %s panel"), *Button, Entry->Name));
        return;
    }
    UWidgetGameSettingsPanelGraphics* Graphics = Screen->WidgetPanelGraphics;
    // Without a graphics panel or its box, the name falls through to the key rows and, if none
    // matches, to the general answer at the end.
    if (Button.Equals(TEXT("VSync")) && Graphics && Graphics->CheckBoxEnableVSync)
    {
        if (!IsShownPanel(*Screen, Graphics))
        {
            Answer(Name, FString::Printf(TEXT("VSync is on the Graphics panel, not on the %s panel shown"),
                                         *ShownPanelName(*Screen)));
            return;
        }
        UCheckBox* Box = Graphics->CheckBoxEnableVSync;
        // The box is flipped, so the same command twice restores the first state. The answer reads
        // the box again and does not assume the new value.
        Box->SetIsChecked(!Box->IsChecked());
        Answer(Name, Box->IsChecked() ? TEXT("VSync: ticked") : TEXT("VSync: unticked"));
        return;
    }
    if (UWidgetKeyboardInput* Row = FindKeyRow(*Screen, Button))
    {
        // Rows are found by name whichever panel is up, so this check is what stops a hidden row
        // from starting to wait for a key.
        if (!IsShownPanel(*Screen, Screen->WidgetPanelKeyboardControls))
        {
            Answer(Name,
                   FString::Printf(TEXT("the key rows are on the Keyboard panel, not on the %s panel shown"),
                                   *ShownPanelName(*Screen)));
            return;
        }
        if (!Row->KeySelector)
        {
            Answer(Name, FString::Printf(TEXT("%s: the key row has no key selector"), *Button));
            return;
        }
        // The selector only starts listening here: the command returns at once and the next key
        // press completes the choice. The key in the answer is therefore the one the row shows
        // while it waits, not the new one.
        Row->KeySelector->Click();
        Answer(Name, FString::Printf(TEXT("%s: the key row waits for the next key (it shows %s)"), *Button,
                                     *Row->GetShownKey().ToString()));
        return;
    }
    // Button has already passed IsPlainName, so Shown prints it in quotes at this point.
    Answer(Name, FString::Printf(TEXT("the settings screen has no button or key row %s; key rows: %s"),
                                 *Shown(Button), *KeyRowNames(*Screen)));
}

// ---- UI.Settings.Select ------------------------------------------------------------------------

struct FListEntry
{
    const TCHAR* Name;
    UComboBoxString* List;
    // The panel that owns the list. SelectSettings compares it with the active one and refuses a
    // list that is not on view.
    UWidget* Panel;
};

// Gathers the lists from the panels that exist. Each panel is checked before its members are read,
// so a screen lacking one simply offers fewer names, both for the lookup and in the usage text.
TArray<FListEntry> Lists(const UWidgetGameSettings& Screen)
{
    TArray<FListEntry> Entries;
    if (UWidgetGameSettingsPanelGraphics* Graphics = Screen.WidgetPanelGraphics)
    {
        Entries.Append({{TEXT("DisplayMode"), Graphics->ComboBoxDisplayMode, Graphics},
                        {TEXT("Resolution"), Graphics->ComboBoxResolution, Graphics},
                        {TEXT("FrameRate"), Graphics->ComboBoxFrameRate, Graphics},
                        {TEXT("ViewDistance"), Graphics->ComboBoxViewDistance, Graphics},
                        {TEXT("AntiAliasing"), Graphics->ComboBoxAntiAliasing, Graphics},
                        {TEXT("PostProcessing"), Graphics->ComboBoxPostProcessing, Graphics},
                        {TEXT("Shadows"), Graphics->ComboBoxShadows, Graphics},
                        {TEXT("GlobalIllumination"), Graphics->ComboBoxGlobalIllumination, Graphics},
                        {TEXT("Reflections"), Graphics->ComboBoxReflections, Graphics},
                        {TEXT("Textures"), Graphics->ComboBoxTextures, Graphics},
                        {TEXT("VisualEffects"), Graphics->ComboBoxVisualEffects, Graphics},
                        {TEXT("Foliage"), Graphics->ComboBoxFoliage, Graphics},
                        {TEXT("Shading"), Graphics->ComboBoxShading, Graphics}});
    }
    if (UWidgetGameSettingsPanelAudio* Audio = Screen.WidgetPanelAudio)
    {
        Entries.Append({{TEXT("AudioOutputs"), Audio->ComboBoxAudioOutputs, Audio},
                        {TEXT("AudioLanguages"), Audio->ComboBoxAudioLanguages, Audio}});
    }
    if (UWidgetGameSettingsPanelGameplay* Gameplay = Screen.WidgetPanelGameplay)
    {
        Entries.Add({TEXT("Languages"), Gameplay->ComboBoxLanguages, Gameplay});
    }
    // Drops lists their panel does not have. SelectSettings relies on this: it calls Entry->List
    // with no null check of its own.
    Entries.RemoveAll([](const FListEntry& Entry) { return !Entry.List; });
    return Entries;
}

// A list index as typed: decimal digits only, below a billion.
bool ReadIndex(const FString& Arg, int32& OutIndex)
{
    // Nine digits reach at most 999999999, well under the int32 limit of 2147483647, so the
    // conversion below cannot overflow. Ten digits are refused even when the value would fit.
    if (Arg.IsEmpty() || Arg.Len() > 9)
    {
        return false;
    }
    for (const TCHAR Char : Arg)
    {
        // Signs are refused along with letters, so the index is never negative and the caller has
        // to check only the upper bound. Leading zeros pass: "007" reads as 7.
        if (!FChar::IsDigit(Char))
        {
            return false;
        }
    }
    OutIndex = FCString::Atoi(*Arg);
    return true;
}

void SelectSettings(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.Settings.Select");
    (void)World;
    UWidgetGameSettings* Screen = UWidgetGameSettings::GetShown();
    if (!Screen)
    {
        Answer(Name, TEXT("the settings screen is not open"));
        return;
    }
    // The names are collected before the arguments are checked because the usage line and the
    // unknown-list answer both print them. Entry will point into this array, so it must outlive
    // the selection.
    const TArray<FListEntry> Entries = Lists(*Screen);
    TArray<FString> ListNames;
    for (const FListEntry& Entry : Entries)
    {
        ListNames.Add(Entry.Name);
    }
    int32 Index = 0;
    // The count is tested first, so Args[1] is read only when it exists.
    if (Args.Num() != 2 || !ReadIndex(Args[1], Index))
    {
        Answer(Name, FString::Printf(TEXT("usage UI.Settings.Select <List> <Index from 0>; lists: %s"),
                                     *FString::Join(ListNames, TEXT(", "))));
        return;
    }
    const FListEntry* Entry =
        Entries.FindByPredicate([&Args](const FListEntry& Each) { return Args[0].Equals(Each.Name); });
    if (!Entry)
    {
        Answer(Name, FString::Printf(TEXT("the settings screen has no list %s; lists: %s"), *Shown(Args[0]),
                                     *FString::Join(ListNames, TEXT(", "))));
        return;
    }
    if (!IsShownPanel(*Screen, Entry->Panel))
    {
        Answer(Name, FString::Printf(TEXT("the %s list is not on the %s panel shown"), Entry->Name,
                                     *ShownPanelName(*Screen)));
        return;
    }
    const int32 Count = Entry->List->GetOptionCount();
    // Valid indices run from 0 to Count - 1: with 4 entries, 3 is the last and 4 is refused. An
    // empty list refuses every index.
    if (Index >= Count)
    {
        Answer(Name, FString::Printf(TEXT("the %s list has %d entries: %d is none of them"), Entry->Name,
                                     Count, Index));
        return;
    }
    // OnMouseClick is the selection type handed on with the change, so handlers that look at it
    // see a player's pick and not a value set directly by code.
    Entry->List->SetSelectedIndex(Index, ESelectInfo::OnMouseClick);
    // The text is read back from the list after the selection. The position is printed from 1
    // although the argument counts from 0: index 2 in a list of 5 shows "(3 of 5)".
    Answer(Name, FString::Printf(TEXT("%s: \"%s\" selected (%d of %d)"), Entry->Name,
                                 *Entry->List->GetSelectedOption(), Index + 1, Count));
}

// ---- UI.Prompt ---------------------------------------------------------------------------------

// The key a row of the prompt's icon tables stands for (the tables are keyed by key name).
FString RowKeyName(const UInputActionPromptDataAsset& Prompt, const InputRichImageRow& Row)
{
    // Searches every icon table for the row's address, because the lookup returns rows without
    // their names. Row must therefore be the very object a table stores: a copy with equal
    // contents would end in "?".
    for (const TPair<EPlayerIconInputType, UDataTable*>& Set : Prompt.ImageIconSets)
    {
        if (!Set.Value)
        {
            continue;
        }
        for (const TPair<FName, uint8*>& Entry : Set.Value->GetRowMap())
        {
            // The row map hands out its rows as raw uint8 pointers. The cast is there only to
            // compare addresses, and nothing is read through it.
            if (Entry.Value == reinterpret_cast<const uint8*>(&Row))
            {
                return Entry.Key.ToString();
            }
        }
    }
    return TEXT("?");
}

void PrintPrompt(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.Prompt");
    (void)World;
    if (Args.Num() != 1 || !IsPlainName(Args[0]))
    {
        Answer(Name, TEXT("usage UI.Prompt <InputAction>, an input action's asset name such as IA_Attack"));
        return;
    }
    // Loads the asset if it is not in memory yet and waits for it, so the first call may take
    // longer. A failed load is answered with the asset path.
    const UInputActionPromptDataAsset* Prompt =
        LoadObject<UInputActionPromptDataAsset>(nullptr, PromptAssetPath);
    if (!Prompt)
    {
        Answer(Name, FString::Printf(TEXT("the prompt icons %s do not load"), PromptAssetPath));
        return;
    }
    TArray<const InputRichImageRow*> Rows;
    Prompt->LookupInputActionImages(FName(*Args[0]), Rows);
    const IProductionGameInstance* Game = IProductionGameInstance::Get();
    // Keyboard is the fallback: it is reported when there is no game instance and for any input
    // type other than Gamepad. The word only labels the answer and is not passed to the lookup
    // above.
    const TCHAR* Device =
        Game && Game->GetPlayerInputType() == EPlayerInputType::Gamepad ? TEXT("gamepad") : TEXT("keyboard");
    if (Rows.IsEmpty())
    {
        Answer(Name, FString::Printf(TEXT("%s: no icon rows for the %s"), *Args[0], Device));
        return;
    }
    TArray<FString> Icons;
    for (const InputRichImageRow* Row : Rows)
    {
        // One entry per row, key name then image size rounded to whole units: a 64 by 32 image
        // under the key Q gives "Q (64x32)". Several rows are joined with " + " in the order the
        // lookup returned them.
        Icons.Add(FString::Printf(TEXT("%s (%.0fx%.0f)"), *RowKeyName(*Prompt, *Row), Row->Brush.ImageSize.X,
                                  Row->Brush.ImageSize.Y));
    }
    Answer(Name, FString::Printf(TEXT("%s: %d icon row%s for the %s: %s"), *Args[0], Rows.Num(),
                                 Rows.Num() == 1 ? TEXT("") : TEXT("s"), Device,
                                 *FString::Join(Icons, TEXT(" + "))));
}

// Pairs each command name with its help text and its handler. The handlers share the signature
// (Args, World), even where the world is not needed, so that Add can take any of them.
struct FSettingsCommands : GameConsoleVariables::FWorldCommandSet
{
    FSettingsCommands()
    {
        Add(TEXT("UI.Settings"),
            TEXT("UI.Settings [Gameplay|Keyboard|Gamepad|Graphics|Audio] - open the settings screen on a "
                 "panel "
                 "(Gameplay by default), or switch the open screen's panel"),
            &OpenSettings);
        Add(TEXT("UI.Settings.Click"),
            TEXT("UI.Settings.Click <Button> - click a button of the open settings screen or its boxes, its "
                 "VSync box or a key row (which then takes the next key pressed), as the mouse does"),
            &ClickSettings);
        Add(TEXT("UI.Settings.Select"),
            TEXT("UI.Settings.Select <List> <Index> - pick the entry at Index (from 0) of a list of the "
                 "settings "
                 "screen's shown panel, as the mouse does"),
            &SelectSettings);
        Add(TEXT("UI.Prompt"),
            TEXT("UI.Prompt <InputAction> - print the icon rows a prompt shows for the input action, for the "
                 "device in use"),
            &PrintPrompt);
    }
};

// Constructing this object is what adds the commands. Nothing else refers to it, yet without it
// the console would know none of them.
FSettingsCommands GSettingsCommands;
} // namespace
