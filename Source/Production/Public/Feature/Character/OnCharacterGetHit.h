// FOnCharacterGetHit: the native event through which a character offers a hit to its active state.
// Handlers run from the last bound to the first and write the outcome into the result.
//
// Rules a caller must know:
// - A handler may bind or unbind during the broadcast: handlers bound then wait for the next
//   broadcast, handlers unbound then are not called after their removal.
// - A handler whose object is gone is skipped and dropped once the outermost broadcast ends.
// - Game thread only.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/HitModelTypes.h"

#include <utility>

class PRODUCTION_API FOnCharacterGetHit
{
public:
    using FDelegate = TDelegate<void(const FHitResult&, const DamageProperty&, DamageResult&)>;

    FDelegateHandle Add(const FDelegate& Delegate);
    template <class UserClass, class MethodType>
    FDelegateHandle AddUObject(UserClass* Object, MethodType Method)
    {
        return Add(FDelegate::CreateUObject(Object, Method));
    }
    template <class FunctorType> FDelegateHandle AddLambda(FunctorType&& Functor)
    {
        return Add(FDelegate::CreateLambda(std::forward<FunctorType>(Functor)));
    }
    bool Remove(FDelegateHandle Handle);
    bool IsBound() const;
    void Broadcast(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result) const;

private:
    struct FSlot
    {
        FDelegateHandle Handle;
        FDelegate Delegate;
        bool bRemoved = false;
    };
    void Compact() const;

    mutable TArray<FSlot> Slots;
    mutable int32 BroadcastDepth = 0;
};
