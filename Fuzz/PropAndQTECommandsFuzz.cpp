// Fuzzes the prop and quick-time-event console commands (Prop.*, QTE.*) the way the host runs
// them: each input is one console line for the engine loop's exec path, in a game world with a
// player character, followed by a few frames. Nothing typed may crash the game, leave a prop's hit
// points outside their range, or leave a QTE running with the player's input switched off.
// Fuzz-links: Core CoreUObject Engine GameplayTags Production

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Combat/QTEComponent.h"
#include "FuzzPlayerWorld.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/OutputDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const TCHAR* Map = TEXT("/Game/Maps/PropAndQTECommandsFuzz");
constexpr int32 MaxProps = 32;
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
    int32 Props = 0;
    for (TActorIterator<AAttackableActorBase> It(Game.Loop.GetWorld()); It; ++It)
    {
        const FloatVariable& HitPoint = It->HitPoint;
        if (!(HitPoint.Value >= HitPoint.MinValue) ||
            !(HitPoint.Value <= FMath::Max(HitPoint.MinValue, HitPoint.MaxValue)))
        {
            std::abort();
        }
        // Keep the world small: the oldest props go.
        if (++Props > MaxProps)
        {
            It->Destroy();
        }
    }
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(Game.Loop.GetWorld(), 0));
    if (Player && Player->QTEComponent && Player->QTEComponent->IsInQTEMode() && !Player->IsEnableAllInput())
    {
        std::abort();
    }
    return 0;
}
