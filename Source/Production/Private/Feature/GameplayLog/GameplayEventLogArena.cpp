// The event log's lines of the endless arena, written for its room.
#include "Feature/GameplayLog/GameplayEventLog.h"

#include "Feature/Arena/ArenaEvents.h"
#include "Feature/Encounter/EndlessCombatRoom.h"
#include "UObject/Class.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace
{
// The log gets the bare entry name: the text is cut after its last colon. In "EEnemyRank::Foo"
// that colon is at index 11, so Mid(12) keeps "Foo", while a name without a colon is kept whole.
std::string RankName(EEnemyRank Rank)
{
    FString Name = StaticEnum<EEnemyRank>()->GetNameStringByValue(static_cast<int64>(Rank));
    int32 Colon = INDEX_NONE;
    if (Name.FindLastChar(TEXT(':'), Colon))
    {
        Name = Name.Mid(Colon + 1);
    }
    return std::string(*Name);
}
} // namespace

void UGameplayEventLog::BindArenaEvents()
{
    // The weak lambda stops firing once this object is destroyed, so capturing this is allowed.
    // There is one handle for the binding, so UnbindArenaEvents must run before this is called
    // again.
    ArenaHandle = FArenaEvents::OnAnyEvent().AddWeakLambda(
        this, [this](const AEndlessCombatRoom& Room, EArenaEvent Event, const ArenaEventInfo& Info)
        { WriteArenaEvent(Room, Event, Info); });
}

void UGameplayEventLog::WriteArenaEvent(const AEndlessCombatRoom& Room, EArenaEvent Event, const ArenaEventInfo& Info)
{
    using FFields = nlohmann::ordered_json;
    // There is no default case, so an event value without a case here writes no line. The ordered
    // JSON type keeps the fields in the order they are listed.
    switch (Event)
    {
    case EArenaEvent::RunStarted:
        Write(&Room, "ArenaRunStarted", FFields{{"seed", Info.Seed}});
        break;
    case EArenaEvent::WaveStarted:
        Write(&Room, "ArenaWaveStarted",
              FFields{{"wave", Info.Wave}, {"cap", Info.Cap}, {"elite", Info.bElite}, {"queued", Info.Queued}});
        break;
    case EArenaEvent::Kill:
        // The multiplier is rounded to hide float noise: 1.15f widens to about 1.14999998 and is
        // logged as 1.15. The score comes from the event and is not recomputed from that rounded
        // number.
        Write(&Room, "ArenaKill",
              FFields{{"enemy", std::string(*Info.Enemy)},
                      {"rank", RankName(Info.Rank)},
                      {"base", Info.BaseScore},
                      {"multiplier", std::round(double(Info.Multiplier) * 100.0) / 100.0},
                      {"score", Info.Score}});
        break;
    case EArenaEvent::ChainEnded:
        Write(&Room, "ArenaChainEnded", FFields{{"kills", Info.ChainKills}});
        break;
    case EArenaEvent::Result:
        Write(&Room, "ArenaResult",
              FFields{{"score", Info.Stats.Score},          {"best", Info.Stats.BestScore},
                      {"general", Info.Stats.GeneralKills}, {"captain", Info.Stats.CaptainKills},
                      {"elite", Info.Stats.EliteKills},     {"boss", Info.Stats.BossKills},
                      {"total", Info.Stats.TotalKills}});
        break;
    case EArenaEvent::BestScoreSaved:
        Write(&Room, "ArenaBestScoreSaved", FFields{{"best", Info.BestScore}});
        break;
    }
}

void UGameplayEventLog::UnbindArenaEvents()
{
    FArenaEvents::OnAnyEvent().Remove(ArenaHandle);
    ArenaHandle.Reset();
}
