// UCommandFear: the enemy cowers for a while (sent by the player's qi rush, qi drain and revive).
// The enemy's fear reaction takes Duration, bIsQiDrain and, when set, Player.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

class PRODUCTION_API UCommandFear : public UCommandBase
{
    DECLARE_CLASS(UCommandFear, UCommandBase)
public:
    FString Name = TEXT("Fear");
    // Seconds the fear loops; 0 or less plays one fear montage.
    float Duration = 0.0f;
    // The fear holds while the player stays in its qi-drain state.
    bool bIsQiDrain = false;
    // The player who frightens the enemy (an ACharacterPlayerBase; the player lives above the
    // enemy AI, so the pointer is held as its character base).
    TWeakObjectPtr<ACharacterBase> Player;

    // "Name: <Name>\nDuration: <Duration>".
    FString GetSummary() const override;
};
