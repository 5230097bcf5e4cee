// The body-part cut console command: every enemy of the world cuts the named part, as a finishing
// hit's cut notify does. Answers with one line: the enemies that cut it, or why none did.
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "UObject/Class.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* CutName = TEXT("Enemy.CutBodyPart");
constexpr const TCHAR* CutUsage = TEXT("Enemy.CutBodyPart <Head|LeftArm|RightArm|LeftLeg|RightLeg>");

// A part other than None by its name; None for anything else.
EBodyPart ReadPart(const FString& Text)
{
    const int64 Value = StaticEnum<EBodyPart>()->GetValueByNameString(Text);
    return Value > int64(EBodyPart::None) && Value <= int64(EBodyPart::RightLeg) ? EBodyPart(Value)
                                                                                 : EBodyPart::None;
}

void CutCommand(const TArray<FString>& Args, UWorld* World)
{
    const EBodyPart Part = Args.Num() == 1 ? ReadPart(Args[0]) : EBodyPart::None;
    if (Part == EBodyPart::None)
    {
        Answer(CutName, FString::Printf(TEXT("usage: %s"), CutUsage));
        return;
    }
    TArray<FString> Cut;
    int32 Enemies = 0;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        if (IsValid(*It))
        {
            ++Enemies;
            if (It->CutBodyPart(Part))
            {
                Cut.Add(It->GetName());
            }
        }
    }
    const FString PartName = StaticEnum<EBodyPart>()->GetNameStringByValue(int64(Part));
    if (Enemies == 0)
    {
        Answer(CutName, TEXT("no enemy in this world"));
    }
    else if (Cut.IsEmpty())
    {
        Answer(CutName, FString::Printf(TEXT("no enemy cut %s (cut already, or no settings or mesh for it)"),
                                        *PartName));
    }
    else
    {
        Answer(CutName, FString::Printf(TEXT("%s cut on %s"), *PartName, *FString::Join(Cut, TEXT(", "))));
    }
}

struct FEnemyBodyPartCommands : GameConsoleVariables::FWorldCommandSet
{
    FEnemyBodyPartCommands()
    {
        Add(CutName,
            TEXT("Enemy.CutBodyPart <Head|LeftArm|RightArm|LeftLeg|RightLeg> - every enemy cuts the part, as "
                 "a "
                 "finishing hit does"),
            &CutCommand);
    }
};

FEnemyBodyPartCommands GEnemyBodyPartCommands;
} // namespace
