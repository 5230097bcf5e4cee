// The event log's lines of the roguelike run. Times are the run's time on the engine's clock; the
// run's start stamp (a date) is never written.
#include "Feature/GameplayLog/GameplayEventLog.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Roguelike/RoguelikeRunEvents.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Class.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace
{
// Gives the enumerator's short name, without the enum's own name in front. A value the enum does
// not have gives an empty string, which matters for the notices below that carry an enum as a
// plain number.
template <class TEnum> std::string EnumName(TEnum Value)
{
    return std::string(*StaticEnum<TEnum>()->GetNameStringByValue(static_cast<int64>(Value)));
}

// An unset name is written as None, not as an empty string.
std::string NameText(FName Name)
{
    return std::string(*Name.ToString());
}

// Seconds to the millisecond: the same steps always print the same digits.
double Rounded(float Seconds)
{
    // Widening to double before the rounding drops the float's stray digits: 12.34567 becomes
    // 12345.67, rounds to 12346 and is written as 12.346. A float 0.1, held as about 0.100000001,
    // comes out as 0.1.
    return std::round(double(Seconds) * 1000.0) / 1000.0;
}
} // namespace

// One binding serves every kind of notice, and the handler sorts them. Call it once per unbind: a
// second call would overwrite the only handle, and the first binding would then stay and write
// each line twice.
void UGameplayEventLog::BindRoguelikeEvents()
{
    RoguelikeHandle = FRoguelikeRunEvents::OnAnyNotice().AddWeakLambda(
        this,
        [this](const URoguelikeSubsystem* Run, const FRoguelikeRunNotice& Notice)
        {
            // Run may be null. The player is then null too, and only the kinds that read the run's
            // own data leave without a line.
            const UGameInstance* GameInstance = Run ? Run->GetGameInstance() : nullptr;
            // The first player's pawn counts only if it is a Character. Unlike the menu lines,
            // there is no fallback to the controller.
            const AActor* Who =
                UGameplayStatics::GetPlayerCharacter(GameInstance ? GameInstance->GetWorld() : nullptr, 0);
            // Name, Value and Count mean something different for each kind: Value is a seed, an
            // enum value, a door index or hit points. Check the case before reading a field. There
            // is no default, so a kind added to the enum writes nothing until it gets a case here.
            switch (Notice.Kind)
            {
            case ERoguelikeRunNotice::RunStarted:
                // Only the slot comes from the run, so without one the line is still written, with
                // an empty slot.
                Write(Who, "RoguelikeRunStarted",
                      nlohmann::ordered_json{{"run", NameText(Notice.Name)},
                                             {"seed", Notice.Value},
                                             {"slot", Run ? NameText(Run->RunSlotName) : std::string()}});
                break;
            case ERoguelikeRunNotice::SlotWritten:
                if (!Run)
                {
                    return;
                }
                // Apart from the slot's name, the fields are read from the live RunState and not
                // from the notice. They show the state at the moment of the broadcast, so the
                // sender must have finished changing it by then.
                Write(Who, "RunSlotWritten",
                      nlohmann::ordered_json{{"slot", NameText(Notice.Name)},
                                             {"version", Run->RunState.StateVersion},
                                             {"keys", Run->RunState.Keys},
                                             {"pending", EnumName(Run->RunState.PendingRewardType)},
                                             {"picks", Run->RunState.PendingRewardPickCount}});
                break;
            case ERoguelikeRunNotice::SlotDeleted:
                Write(Who, "RunSlotDeleted", nlohmann::ordered_json{{"slot", NameText(Notice.Name)}});
                break;
            case ERoguelikeRunNotice::ChunkPlaced:
                // The chunk's type travels as a number in Value and is cast back to its enum to be
                // written by name.
                Write(
                    Who, "ChunkPlaced",
                    nlohmann::ordered_json{{"chunk", NameText(Notice.Name)},
                                           {"type", EnumName(static_cast<ERoguelikeChunkType>(Notice.Value))},
                                           {"subchunk", NameText(Notice.Other)},
                                           {"exit", NameText(Notice.Exit)}});
                break;
            case ERoguelikeRunNotice::ChunksReady:
                Write(Who, "ChunksReady", nlohmann::ordered_json::object());
                break;
            case ERoguelikeRunNotice::ActStarted:
                Write(Who, "ActStarted",
                      nlohmann::ordered_json{{"act", NameText(Notice.Name)}, {"seed", Notice.Value}});
                break;
            case ERoguelikeRunNotice::RoomEntered:
                Write(Who, "RoomEntered", nlohmann::ordered_json{{"room", NameText(Notice.Name)}});
                break;
            case ERoguelikeRunNotice::RoomCompleted:
                Write(Who, "RoomCompleted", nlohmann::ordered_json{{"room", NameText(Notice.Name)}});
                break;
            case ERoguelikeRunNotice::DoorChoices:
            {
                if (!Run)
                {
                    return;
                }
                // Made an array from the start, so that a run with no door choices writes [] and
                // not null.
                nlohmann::ordered_json Doors = nlohmann::ordered_json::array();
                for (const RoguelikeDoorChoiceData& Door : Run->DoorChoices)
                {
                    // Each door is one string, the room type and the stamp joined by a slash, in
                    // the order of DoorChoices. That order lets a reader match the index of a
                    // later ChoiceCommitted line to its door, as long as the sender counts from
                    // the same array.
                    Doors.push_back(EnumName(Door.RoomType) + "/" + EnumName(Door.Stamp));
                }
                Write(Who, "DoorChoices", nlohmann::ordered_json{{"doors", Doors}});
                break;
            }
            case ERoguelikeRunNotice::ChoiceCommitted:
                Write(Who, "ChoiceCommitted", nlohmann::ordered_json{{"index", Notice.Value}});
                break;
            case ERoguelikeRunNotice::RewardGranted:
                // Value is read here as a room type, where ChunkPlaced reads it as a chunk type.
                // The cast must match what the sender of this kind put in.
                Write(
                    Who, "RewardGranted",
                    nlohmann::ordered_json{{"type", EnumName(static_cast<ERoguelikeRoomType>(Notice.Value))},
                                           {"count", Notice.Count}});
                break;
            case ERoguelikeRunNotice::RewardChoiceOpened:
            {
                if (!Run)
                {
                    return;
                }
                // As with the doors, an empty list of options is written as [].
                nlohmann::ordered_json Options = nlohmann::ordered_json::array();
                for (const FGameplayTag& Option : Run->RunState.PendingRewardOptions)
                {
                    Options.push_back(NameText(Option.GetTagName()));
                }
                // The options come from the run's pending state, but the type and the number of
                // picks come from the notice. The options must therefore be in RunState before the
                // notice goes out.
                Write(
                    Who, "RewardChoiceOpened",
                    nlohmann::ordered_json{{"type", EnumName(static_cast<ERoguelikeRoomType>(Notice.Value))},
                                           {"options", Options},
                                           {"picks", Notice.Count}});
                break;
            }
            case ERoguelikeRunNotice::RewardPicked:
                // Count is written as the picks still left, while the RewardChoiceOpened line
                // gives it as picks.
                Write(
                    Who, "RewardPicked",
                    nlohmann::ordered_json{{"type", EnumName(static_cast<ERoguelikeRoomType>(Notice.Value))},
                                           {"option", NameText(Notice.Name)},
                                           {"picksLeft", Notice.Count}});
                break;
            case ERoguelikeRunNotice::RunHealed:
                // The two healed amounts share the notice's general numbers: Value holds the hit
                // points and Count the qi.
                Write(Who, "RunHealed",
                      nlohmann::ordered_json{{"spot", NameText(Notice.Name)},
                                             {"hitPoints", Notice.Value},
                                             {"qi", Notice.Count}});
                break;
            case ERoguelikeRunNotice::RunEnded:
            {
                if (!Run)
                {
                    return;
                }
                // The result is taken from the end screen's data, so that data must be filled in
                // before the RunEnded notice is sent.
                const RoguelikeEndScreenData& Data = Run->EndScreenData;
                // The run's time comes from the end screen and the best time from the notice. Both
                // go through the same rounding, so equal times print as equal digits.
                Write(Who, "RoguelikeRunEnded",
                      nlohmann::ordered_json{{"run", NameText(Notice.Name)},
                                             {"victory", Data.bVictory},
                                             {"runTime", Rounded(Data.RunTimeSeconds)},
                                             {"personalBest", Data.bIsPersonalBest},
                                             {"bestTime", Rounded(Notice.Seconds)},
                                             {"exp", Data.ExpGained}});
                break;
            }
            }
        });
}

void UGameplayEventLog::UnbindRoguelikeEvents()
{
    // Removing an empty handle does nothing, so this may run without a binding or twice in a row.
    // The reset below is what leaves the handle empty for the second call.
    FRoguelikeRunEvents::OnAnyNotice().Remove(RoguelikeHandle);
    RoguelikeHandle.Reset();
}
