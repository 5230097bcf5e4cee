// The shadow enemy console command: every living enemy of the world becomes a shadow enemy (grey
// arena look; when it dies it dissolves, and the event log shows each step). Answers with one line.
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Shadow/ShadowComponent.h"
#include "UObject/UObjectGlobals.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* ShadowName = TEXT("Enemy.Shadow");

void ShadowCommand(const TArray<FString>& Args, UWorld* World)
{
    if (!World)
    {
        return;
    }
    if (!Args.IsEmpty())
    {
        Answer(ShadowName, FString::Printf(TEXT("usage: %s"), ShadowName));
        return;
    }
    int32 Living = 0;
    int32 Turned = 0;
    float Duration = 0.0f;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        if (It->IsDead())
        {
            continue;
        }
        ++Living;
        if (It->FindComponentByClass<UShadowComponent>())
        {
            continue;
        }
        UShadowComponent* Shadow = NewObject<UShadowComponent>(*It);
        Shadow->RegisterComponent();
        Duration = Shadow->GetDissolveDuration();
        ++Turned;
    }
    if (Living == 0)
    {
        Answer(ShadowName, TEXT("no living enemy in this world"));
        return;
    }
    Answer(ShadowName,
           FString::Printf(TEXT("%d of %d living %s turned into shadows (dissolve %.2f s)"), Turned, Living,
                           Living == 1 ? TEXT("enemy") : TEXT("enemies"), Duration));
}

struct FShadowEnemyCommands : GameConsoleVariables::FWorldCommandSet
{
    FShadowEnemyCommands()
    {
        Add(ShadowName,
            TEXT("Enemy.Shadow - every living enemy becomes a shadow that dissolves when it dies"),
            &ShadowCommand);
    }
};

FShadowEnemyCommands GShadowEnemyCommands;
} // namespace
