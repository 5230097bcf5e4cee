// The event log's lines of the subtitle boxes: an exchange's trigger, lines and finish, and the
// line a show box put up.
#include "Feature/GameplayLog/GameplayEventLog.h"

#include "Feature/NarrativeBehavior/Subtitle/NPCSubtitleTriggerBox.h"
#include "Feature/NarrativeBehavior/Subtitle/ShowSubtitleTriggerBox.h"
#include "UObject/Class.h"

#include <nlohmann/json.hpp>

namespace
{
std::string PriorityName(ESubtitlePriority Priority)
{
    // Cuts the enum's name from the front, so ESubtitlePriority::Name is written as Name.
    return std::string(*UEnum::GetValueAsString(Priority).Replace(TEXT("ESubtitlePriority::"), TEXT("")));
}
} // namespace

// The two box classes have separate events, and each binding keeps a handle of its own, so their
// order does not matter when unbinding. The lines are written for the box itself, not for a
// player.
void UGameplayEventLog::BindSubtitleEvents()
{
    SubtitleExchangeHandle = ANPCSubtitleTriggerBox::OnAnyExchange().AddWeakLambda(
        this,
        [this](const ANPCSubtitleTriggerBox& Box, ENPCExchangeStep Step)
        {
            switch (Step)
            {
            case ENPCExchangeStep::Triggered:
                Write(&Box, "ExchangeTriggered", nlohmann::ordered_json{{"lines", Box.ParamsArray.Num()}});
                break;
            case ENPCExchangeStep::Line:
            {
                const int32 Index = Box.GetCurrentLineIndex();
                const NPCSubtitleParams& Line = Box.ParamsArray[Index];
                Write(&Box, "ExchangeLine",
                      nlohmann::ordered_json{{"line", Index},
                                             {"name", std::string(*Line.Name.ToString())},
                                             {"text", std::string(*Line.Text.ToString())}});
                break;
            }
            case ENPCExchangeStep::Finished:
                Write(&Box, "ExchangeFinished", nlohmann::ordered_json::object());
                break;
            }
        });
    SubtitleShownHandle = AShowSubtitleTriggerBox::OnAnyShown().AddWeakLambda(
        this,
        [this](const AShowSubtitleTriggerBox& Box)
        {
            // Queued tells whether the box holds a valid handle at this moment, so the box must
            // store the handle before it sends the event.
            Write(&Box, "SubtitleBoxShown",
                  nlohmann::ordered_json{{"text", std::string(*Box.SubtitleText.ToString())},
                                         {"priority", PriorityName(Box.SubtitlePriority)},
                                         {"queued", Box.GetShownHandle().IsValid()}});
        });
}

void UGameplayEventLog::UnbindSubtitleEvents()
{
    // No count is checked here, unlike the menu and settings lines: each handle is named, and an
    // empty one removes nothing. Resetting both lets the events be bound again from a clean start.
    ANPCSubtitleTriggerBox::OnAnyExchange().Remove(SubtitleExchangeHandle);
    AShowSubtitleTriggerBox::OnAnyShown().Remove(SubtitleShownHandle);
    SubtitleExchangeHandle.Reset();
    SubtitleShownHandle.Reset();
}
