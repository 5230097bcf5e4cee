// The enemy's qi-drain openings: the activation roll, the openings, the prompt and the drain marks.
#include "Feature/Enemy/CharacterAIBase.h"
#include "Math/UnrealMathUtility.h"

void ACharacterAIBase::RandomizeQiDrainActivation()
{
    const float Chance =
        CustomQiDrainActivateChance >= 0.0f ? CustomQiDrainActivateChance : QiDrainActivateChance;
    // A draw in [0, 1): a chance of 1 always activates, 0 never.
    const float Draw = float(FMath::Rand() & 0x7FFF) / 32768.0f;
    bQiDrainActivatable = Chance > Draw;
}
