// Fuzzes the enemy guard console commands (Enemy.*) the way the host runs them: each input is one
// console line for the engine loop's exec path, in a game world with a player character, followed
// by a few frames. Nothing typed may crash the game or leave an enemy's hit points, guard or
// shield outside their ranges.
// Fuzz-links: Core CoreUObject Engine GameplayTags Production

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "FuzzPlayerWorld.h"
#include "Misc/OutputDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const TCHAR* Map = TEXT("/Game/Maps/EnemyCommandsFuzz");

bool InRange(const FloatVariable& Variable)
{
    return Variable.Value >= Variable.MinValue &&
           Variable.Value <= FMath::Max(Variable.MinValue, Variable.MaxValue);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
    {
        return 0;
    }
    FFuzzPlayerWorld& Game = GetFuzzPlayerWorld(Map);
    const FString Line(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FStringOutputDevice Output;
    Game.Loop.Exec(Line, Output);
    Game.Loop.TickFrames(3);
    for (TActorIterator<ACharacterAIBase> It(Game.Loop.GetWorld()); It; ++It)
    {
        ACharacterAIBase* Enemy = *It;
        if (!InRange(Enemy->HitPoint) || !InRange(Enemy->GuardPoint) || !InRange(Enemy->ShieldPoint) ||
            !(Enemy->CurrentPoise >= 0.0f))
        {
            std::abort();
        }
        // Each input starts from a fresh enemy.
        Enemy->Destroy();
    }
    Game.Loop.TickFrames(1);
    return 0;
}
