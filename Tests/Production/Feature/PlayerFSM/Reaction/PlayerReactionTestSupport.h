// Test support of the reaction suites: a player whose graph holds Idle and every reaction state,
// each entered from Idle by a notify event of its own name (Freeze and GuardBreak also lead to
// Hurt on "Hurt"), and left back to Idle on "Leave".
#pragma once

#include "../PlayerDefenceTestSupport.h"
#include "CoreMinimal.h"

namespace ReactionGraph
{
inline constexpr const TCHAR* Hurt = TEXT("Hurt");
inline constexpr const TCHAR* HurtInAir = TEXT("HurtInAir");
inline constexpr const TCHAR* Freeze = TEXT("Freeze");
inline constexpr const TCHAR* GuardBreak = TEXT("GuardBreak");
inline constexpr const TCHAR* GuardBreakInAir = TEXT("GuardBreakInAir");
inline constexpr const TCHAR* QiCounter = TEXT("QiCounter");
inline constexpr const TCHAR* ParriedCounter = TEXT("ParriedCounter");
inline constexpr const TCHAR* GetDeflected = TEXT("GetDeflected");
inline constexpr const TCHAR* Leave = TEXT("Leave");
} // namespace ReactionGraph

// The states of the outcome graph: Idle enters Guard, QiCounter, Freeze and Pair (a pair
// animation) on notify events of those names; a Hit takes Idle, Guard, QiCounter and Freeze to
// Hurt, a GuardBreak takes Guard to GuardBreak; every other state goes to Dead on death; a claimed
// revive takes Idle, Hurt and Pair to Revive, whose animation's end goes back to Idle; "Leave"
// goes back to Idle from everywhere.
namespace OutcomeGraph
{
inline constexpr const TCHAR* Idle = TEXT("Idle");
inline constexpr const TCHAR* Guard = TEXT("Guard");
inline constexpr const TCHAR* Hurt = TEXT("Hurt");
inline constexpr const TCHAR* GuardBreak = TEXT("GuardBreak");
inline constexpr const TCHAR* QiCounter = TEXT("QiCounter");
inline constexpr const TCHAR* Freeze = TEXT("Freeze");
inline constexpr const TCHAR* Dead = TEXT("Dead");
inline constexpr const TCHAR* Pair = TEXT("Pair");
inline constexpr const TCHAR* Revive = TEXT("Revive");
inline constexpr const TCHAR* Leave = TEXT("Leave");
} // namespace OutcomeGraph

class FReactionGame : public FDefenceGame
{
public:
    // Of PlayerClass (an ASkilledPlayer) when given.
    ASkilledPlayer* SpawnReactionPlayer(UClass* PlayerClass = nullptr);
    // A player on the outcome graph (OutcomeGraph), of PlayerClass (an ASkilledPlayer) when given.
    ASkilledPlayer* SpawnOutcomePlayer(UClass* PlayerClass = nullptr);
    // The player's notify counter of the type.
    static int32 Counter(const ACharacterBase* Player, EPlayerNotifyType Type);
    static bool IsInvulnerable(const ACharacterBase* Player)
    {
        return Player->IsInvulnerable(DamageProperty());
    }

private:
    int32 GraphsBuilt = 0;
};
