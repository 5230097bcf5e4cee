// UCombatControlToken: a share of a character's combat power held by an enemy that acts against
// it. The issuing component hands tokens out and takes them back; token objects are reused, never
// destroyed by their issuer.
//
// Rules a caller must know:
// - IsValid is true while both the holder (OwnerActor) and the character it acts against
//   (TargetActor) are alive; the issuer drops invalid tokens the next time it is asked.
// - Return gives the token back to its issuer (when the issuer is still alive); Reset clears all
//   five members.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ICombatControlInterface;

class PRODUCTION_API UCombatControlToken : public UObject
{
    DECLARE_CLASS(UCombatControlToken, UObject)
public:
    // Sets all five; the issuer only when InCombatControlOwner is set.
    void Assign(UObject* InCombatControlOwner, int32 InPower, int32 InWeight, AActor* InOwnerActor,
                AActor* InTargetActor);
    AActor* GetOwnerActor() const;
    AActor* GetTargetActor() const;
    int32 GetPower() const { return Power; }
    int32 GetWeight() const { return Weight; }
    bool IsValid() const;
    void Reset();
    void Return(bool bUseCooldown);

    // The object implementing ICombatControlInterface that issued the token.
    TWeakObjectPtr<UObject> CombatControlOwner;
    int32 Power = 0;
    // A forced request evicts tokens whose weight is at most its own.
    int32 Weight = 0;
    TWeakObjectPtr<AActor> OwnerActor;
    TWeakObjectPtr<AActor> TargetActor;
};
