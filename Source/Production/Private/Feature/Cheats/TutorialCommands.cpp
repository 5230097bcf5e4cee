// The tutorial level's console commands: switch to a topic (what the topic menu's buttons do) and
// open the guide pop-up of the current topic (what the tutorial states do).
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "Logging/LogSafeText.h"

namespace
{
using GameConsoleVariables::Answer;

// Finds the manager as the world's level script actor, so it exists only where the level's script
// is of that class. On failure the answer is given here under the caller's command name, and
// callers just return on null.
ATutorialLevelManager* FindManager(UWorld* World, const TCHAR* Command)
{
    ATutorialLevelManager* Manager =
        World ? Cast<ATutorialLevelManager>(World->GetLevelScriptActor()) : nullptr;
    if (!Manager)
    {
        Answer(Command, TEXT("this world is not the tutorial level"));
    }
    return Manager;
}

void LoadCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Tutorial.Load");
    // Exactly one argument is taken, so a topic typed as two words is refused instead of being cut
    // to its first word.
    if (Args.Num() != 1)
    {
        Answer(Name, TEXT("Usage: Tutorial.Load <TopicID>"));
        return;
    }
    ATutorialLevelManager* Manager = FindManager(World, Name);
    if (!Manager)
    {
        return;
    }
    // FName comparison ignores case, so a topic typed in lower case still matches its ID in the
    // test below.
    const FName Asked(*Args[0]);
    Manager->LoadTutorial(Asked);
    // Typed text is escaped before it is echoed, so control characters in it cannot break up the
    // one-line answer.
    const FString Shown = LogSafeText::Escape(Args[0].View());
    // LoadTutorial's outcome is judged by the manager's current ID after the call: if it is not
    // the one asked for, the topic was not taken, and the answer names the topic that stays.
    Answer(Name,
           Manager->GetCurrentTutorialID() == Asked
               ? FString::Printf(TEXT("switching to topic %s"), *Shown)
               : FString::Printf(TEXT("no topic %s: the current topic's sub-level unloads, topic %s stays"),
                                 *Shown, *Manager->GetCurrentTutorialID().ToString()));
}

void GuideCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Tutorial.Guide");
    (void)Args;
    ATutorialLevelManager* Manager = FindManager(World, Name);
    if (!Manager)
    {
        return;
    }
    Manager->OpenTutorialDetailWidget(false);
    // Read back after the opening call. The answer claims success only if a widget of the guide
    // class exists and the manager also says it is shown; one without the other counts as no
    // guide.
    const UWidgetTutorialDetail* Guide = Cast<UWidgetTutorialDetail>(Manager->GetTutorialDetailWidget());
    Answer(Name,
           Guide && Manager->IsShowTutorialDetailWidget()
               ? FString::Printf(TEXT("guide of topic %s shown"), *Manager->GetCurrentTutorialID().ToString())
               : FString(TEXT("no guide shown (no player controller or no guide class)")));
}

struct FTutorialCommands : GameConsoleVariables::FWorldCommandSet
{
    FTutorialCommands()
    {
        Add(TEXT("Tutorial.Load"),
            TEXT("Tutorial.Load <TopicID> - switches the tutorial level to the topic, as a topic menu button "
                 "does"),
            &LoadCommand);
        Add(TEXT("Tutorial.Guide"),
            TEXT("Tutorial.Guide - opens the guide pop-up of the tutorial level's current topic"),
            &GuideCommand);
    }
};

// Registers both commands when constructed; the manager is looked up afresh on each run, so
// nothing is held across a level change.
FTutorialCommands GTutorialCommands;
} // namespace
