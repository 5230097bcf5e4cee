// The event log's lines of the tutorials and the codex: the tutorial runs sent to analytics, the
// guide pop-ups, the tips and their check lines, the wave tutorials of combat rooms, the codex's
// changes and its tooltip's notices.
#include "Components/RichTextBlock.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/TutorialTripComponent.h"
#include "Feature/Player/Controller/Widget/CodexTooltipHUD.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialCheckActionElement.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Tutorial/TutorialCombatRoomComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Class.h"

#include <nlohmann/json.hpp>

namespace
{
// Needs an enum known to reflection, as the text comes from StaticEnum; a renamed enumerator
// therefore changes what is logged. The cast is there because names are looked up by int64.
template <typename TEnum> std::string EnumName(TEnum Value)
{
    return std::string(*StaticEnum<TEnum>()->GetNameStringByValue(static_cast<int64>(Value)));
}

std::string NameText(FName Name)
{
    // ToString returns a temporary FString, and std::string copies its characters before that
    // temporary dies. NAME_None comes out as the text "None", not as an empty string.
    return std::string(*Name.ToString());
}

// The widget's player pawn, else its player.
const AActor* WidgetOwner(const UUserWidget& Widget)
{
    const APlayerController* Controller = Widget.GetOwningPlayerController();
    // The cast gives both branches the common type const AActor*, since a pawn and a controller
    // pointer do not convert to each other. Without a controller the result is null, and that null
    // goes on to Write.
    return Controller && Controller->GetPawn() ? static_cast<const AActor*>(Controller->GetPawn())
                                               : Controller;
}

// The first player's pawn in the object's world, else that player.
const AActor* FirstPlayer(const UObject& Object)
{
    // Serves sources that have no owning player, such as the codex subsystem and the check lines.
    // An object without a world, or a world without a player yet, yields null.
    const UWorld* World = Object.GetWorld();
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    return Controller && Controller->GetPawn() ? static_cast<const AActor*>(Controller->GetPawn())
                                               : Controller;
}

const char* GuideStepName(ETutorialGuideStep Step)
{
    // Tests for Opened alone, so a further step added to the enum would be logged as "Closed"
    // until it gets a branch of its own.
    return Step == ETutorialGuideStep::Opened ? "Opened" : "Closed";
}

const char* TipStepName(ETutorialTipStep Step)
{
    switch (Step)
    {
    case ETutorialTipStep::Shown:
        return "Shown";
    case ETutorialTipStep::Closed:
        return "Closed";
    case ETutorialTipStep::Expired:
        return "Expired";
    }
    // Reached only by a value outside the three cases; the line is then still written, with an
    // empty step.
    return "";
}

const char* RunStepName(ETutorialRunStep Step)
{
    switch (Step)
    {
    case ETutorialRunStep::Started:
        return "Started";
    case ETutorialRunStep::Completed:
        return "Completed";
    case ETutorialRunStep::Failed:
        return "Failed";
    }
    return "";
}
} // namespace

// Binds seven class-wide events, so one log hears every guide, tip, room and tooltip without
// knowing the instances. Each lambda builds an ordered_json, which keeps the fields in the order
// written here, and hands it to Write with the actor the line is about. The weak binding keeps a
// lambda from running once the log object is gone. An event added here needs its counterpart in
// UnbindTutorialEvents.
void UGameplayEventLog::BindTutorialEvents()
{
    UGameAnalyticsSubsystem::OnAnyTutorialRunSent().AddWeakLambda(
        this,
        [this](const FString& TutorialId, ETutorialRunStep Step, int32 Seconds)
        {
            // The run belongs to the level being played: its script writes the line.
            const UWorld* World = TickStartWorld.Get();
            nlohmann::ordered_json Fields{{"topic", std::string(*TutorialId)}, {"step", RunStepName(Step)}};
            // A run that has just started has no duration, so the field is left out instead of
            // logged as 0. A run completed after 95 seconds gives topic, step "Completed" and
            // seconds 95, while its start gives only topic and step.
            if (Step != ETutorialRunStep::Started)
            {
                Fields["seconds"] = Seconds;
            }
            Write(World ? World->GetLevelScriptActor() : nullptr, "TutorialRun", Fields);
        });
    UWidgetTutorialDetail::OnAnyGuideStep().AddWeakLambda(
        this,
        [this](const UWidgetTutorialDetail& Guide, ETutorialGuideStep Step)
        {
            // The page count is raised to at least 1, so a guide whose PageCount is 0 is logged as
            // one page and a guide of three pages as 3.
            Write(WidgetOwner(Guide), "TutorialGuide",
                  nlohmann::ordered_json{{"flag", NameText(Guide.GuideFlag)},
                                         {"pages", FMath::Max(Guide.PageCount, 1)},
                                         {"step", GuideStepName(Step)}});
        });
    UTutorialTripComponent::OnAnyTipStep().AddWeakLambda(
        this,
        [this](const UTutorialTripComponent& Tips, ETutorialTipKind Kind, FName Flag, ETutorialTipStep Step,
               bool bSaved)
        {
            // The tip component normally sits on a controller, whose pawn is preferred. If the
            // owner is no controller, or has no pawn at the moment, the owner itself is used.
            const AController* Controller = Cast<AController>(Tips.GetOwner());
            const AActor* Who = Controller && Controller->GetPawn()
                                    ? static_cast<const AActor*>(Controller->GetPawn())
                                    : Tips.GetOwner();
            Write(Who, "TutorialTip",
                  nlohmann::ordered_json{{"slot", EnumName(Kind)},
                                         {"flag", NameText(Flag)},
                                         {"step", TipStepName(Step)},
                                         {"saved", bSaved}});
        });
    UWidgetTutorialCheckActionElement::OnAnyLineChecked().AddWeakLambda(
        this,
        [this](const UWidgetTutorialCheckActionElement& Line, bool bChecked)
        {
            // The line belongs to the action-list tip the first player shows.
            const UWorld* World = Line.GetWorld();
            const AControllerPlayerBase* Controller =
                World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr;
            const UTutorialTripComponent* Tips = Controller ? Controller->TutorialTipComponent : nullptr;
            // The check line does not carry its tip's flag, so the flag is read from the
            // action-list slot at the moment of the check. If the first player is not an
            // AControllerPlayerBase or has no tip component, the flag is logged as "None".
            const FName Flag = Tips ? Tips->GetSlot(ETutorialTipKind::ActionList).CurrentFlag : NAME_None;
            // The line is identified by the text it shows, not by an index; a widget without its
            // text block gives an empty string.
            const FString Text = Line.TipText ? Line.TipText->GetText().ToString() : FString();
            Write(FirstPlayer(Line), "TutorialTipLine",
                  nlohmann::ordered_json{
                      {"flag", NameText(Flag)}, {"line", std::string(*Text)}, {"checked", bChecked}});
        });
    UTutorialCombatRoomComponent::OnAnyWaveTutorialShown().AddWeakLambda(
        this,
        [this](const UTutorialCombatRoomComponent& Component, int32 Wave, ETutorialType Type)
        {
            // GetNameSafe accepts a null owner and returns "None", so the room field is filled in
            // either case.
            Write(Component.GetOwner(), "WaveTutorial",
                  nlohmann::ordered_json{{"room", std::string(*GetNameSafe(Component.GetOwner()))},
                                         {"wave", Wave},
                                         {"type", EnumName(Type)}});
        });
    UCodexManagerSubsystem::OnAnyCodexStateChanged().AddWeakLambda(
        this,
        [this](const UCodexManagerSubsystem& Codex, FGameplayTag Tag, ECodexState Old, ECodexState New,
               bool bForcePopup)
        {
            // A subsystem has no owning player or pawn, so the change is attributed to the first
            // player of its world.
            Write(FirstPlayer(Codex), "CodexStateChanged",
                  nlohmann::ordered_json{{"tag", std::string(*Tag.ToString())},
                                         {"old", EnumName(Old)},
                                         {"new", EnumName(New)},
                                         {"forcePopup", bForcePopup}});
        });
    UCodexTooltipHUD::OnAnyNoticeShown().AddWeakLambda(
        this,
        [this](const UCodexTooltipHUD& Tooltip, const CodexTooltipNotice& Notice)
        {
            Write(WidgetOwner(Tooltip), "CodexNotice",
                  nlohmann::ordered_json{{"name", std::string(*Notice.Name.ToString())},
                                         {"forced", Notice.bForcePopup}});
        });
}

// RemoveAll drops whatever this object has bound to the event, so no handles have to be stored,
// and a call without an earlier bind does nothing. It would also drop a binding to the same event
// made elsewhere by this log.
void UGameplayEventLog::UnbindTutorialEvents()
{
    UGameAnalyticsSubsystem::OnAnyTutorialRunSent().RemoveAll(this);
    UWidgetTutorialDetail::OnAnyGuideStep().RemoveAll(this);
    UTutorialTripComponent::OnAnyTipStep().RemoveAll(this);
    UWidgetTutorialCheckActionElement::OnAnyLineChecked().RemoveAll(this);
    UTutorialCombatRoomComponent::OnAnyWaveTutorialShown().RemoveAll(this);
    UCodexManagerSubsystem::OnAnyCodexStateChanged().RemoveAll(this);
    UCodexTooltipHUD::OnAnyNoticeShown().RemoveAll(this);
}
