// TMulticastDelegate<void(Args...)>: an invocation list of bindings called in the order they
// were added. Each Add... returns the binding's FDelegateHandle (invalid when nothing was
// added: an unbound delegate, a null object, an empty shared pointer); the Add... kinds match
// TDelegate's Bind... kinds, payload included.
//
// AddUnique(Delegate), AddUniqueRaw, AddUniqueSP and AddUniqueUObject add only when no live
// binding already calls the same method on the same object (or the same function pointer);
// otherwise they add nothing and return the existing binding's handle. Lambdas are never the
// same target, so AddUnique always adds them; payload values are not compared.
//
// Broadcast may be re-entered from a handler. While a broadcast runs:
//   - bindings added are not called by that broadcast (a nested broadcast does call them);
//   - bindings removed (Remove, RemoveAll, Clear) are not called after their removal; their
//     slots stay in place, holding the callable, until the outermost broadcast ends and compacts
//     the list, so a handler may safely remove itself;
//   - bindings whose weak owner is gone are skipped and dropped.
// Broadcast never allocates. Do not destroy, move or assign a delegate from its own handlers.
// Game thread only: nothing here is thread-safe.
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateHandle.h"
#include "Delegates/SingleCastDelegate.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class... Args> class TMulticastDelegate<void(Args...)>
{
public:
    using FDelegate = TDelegate<void(Args...)>;

    TMulticastDelegate() = default;
    TMulticastDelegate(const TMulticastDelegate& Other) { AppendLiveCopies(Other); }
    TMulticastDelegate(TMulticastDelegate&& Other) noexcept
    {
        check(Other.BroadcastDepth == 0);
        Slots = std::move(Other.Slots);
        Other.Slots.clear();
    }
    TMulticastDelegate& operator=(const TMulticastDelegate& Other)
    {
        if (this != &Other)
        {
            Clear();
            AppendLiveCopies(Other);
        }
        return *this;
    }
    TMulticastDelegate& operator=(TMulticastDelegate&& Other) noexcept
    {
        check(BroadcastDepth == 0 && Other.BroadcastDepth == 0);
        Slots = std::move(Other.Slots);
        Other.Slots.clear();
        return *this;
    }

    // ---- Add ------------------------------------------------------------------------------

    FDelegateHandle Add(const FDelegate& Delegate) { return Add(FDelegate(Delegate)); }

    FDelegateHandle Add(FDelegate&& Delegate)
    {
        if (!Delegate.IsBound())
        {
            return FDelegateHandle();
        }
        const FDelegateHandle Handle = Delegate.GetHandle();
        Slots.push_back(FSlot{std::move(Delegate), false});
        return Handle;
    }

    FDelegateHandle AddUnique(FDelegate&& Delegate)
    {
        if (const FDelegateHandle Existing = FindSameTarget(Delegate); Existing.IsValid())
        {
            return Existing;
        }
        return Add(std::move(Delegate));
    }

    template <class... BindArgs> FDelegateHandle AddStatic(BindArgs&&... Binding)
    {
        return Add(FDelegate::CreateStatic(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddLambda(BindArgs&&... Binding)
    {
        return Add(FDelegate::CreateLambda(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddRaw(BindArgs&&... Binding)
    {
        return Add(FDelegate::CreateRaw(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddSP(BindArgs&&... Binding)
    {
        return Add(FDelegate::CreateSP(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddSPLambda(BindArgs&&... Binding)
    {
        return Add(FDelegate::CreateSPLambda(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddUObject(BindArgs&&... Binding)
    {
        return Add(FDelegate::CreateUObject(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddWeakLambda(BindArgs&&... Binding)
    {
        return Add(FDelegate::CreateWeakLambda(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddUniqueRaw(BindArgs&&... Binding)
    {
        return AddUnique(FDelegate::CreateRaw(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddUniqueSP(BindArgs&&... Binding)
    {
        return AddUnique(FDelegate::CreateSP(std::forward<BindArgs>(Binding)...));
    }

    template <class... BindArgs> FDelegateHandle AddUniqueUObject(BindArgs&&... Binding)
    {
        return AddUnique(FDelegate::CreateUObject(std::forward<BindArgs>(Binding)...));
    }

    // ---- Remove ---------------------------------------------------------------------------

    // Removes the binding with this handle; false when there is none.
    bool Remove(FDelegateHandle Handle)
    {
        if (!Handle.IsValid())
        {
            return false;
        }
        for (size_t Index = 0; Index < Slots.size(); ++Index)
        {
            if (!Slots[Index].bRemoved && Slots[Index].Delegate.GetHandle() == Handle)
            {
                RemoveAt(Index);
                return true;
            }
        }
        return false;
    }

    // Removes every binding made with Object as its user object (live or not); returns how many.
    int32 RemoveAll(const void* Object)
    {
        if (!Object)
        {
            return 0;
        }
        int32 NumRemoved = 0;
        for (size_t Index = Slots.size(); Index-- > 0;)
        {
            if (!Slots[Index].bRemoved && Slots[Index].Delegate.Instance->GetObject() == Object)
            {
                RemoveAt(Index);
                ++NumRemoved;
            }
        }
        return NumRemoved;
    }

    void Clear()
    {
        if (BroadcastDepth == 0)
        {
            Slots.clear();
            return;
        }
        for (FSlot& Slot : Slots)
        {
            Slot.bRemoved = true;
        }
        bNeedsCompaction = true;
    }

    // ---- Query and call -------------------------------------------------------------------

    bool IsBound() const
    {
        return std::any_of(Slots.begin(), Slots.end(),
                           [](const FSlot& Slot) { return !Slot.bRemoved && Slot.Delegate.IsBound(); });
    }

    bool IsBoundToObject(const void* Object) const
    {
        return std::any_of(Slots.begin(), Slots.end(),
                           [Object](const FSlot& Slot)
                           { return !Slot.bRemoved && Slot.Delegate.IsBoundToObject(Object); });
    }

    void Broadcast(Args... InArgs) const
    {
        FBroadcastScope Scope(*this);
        // Bindings added by the handlers land past this count and wait for the next broadcast.
        const size_t NumToCall = Slots.size();
        for (size_t Index = 0; Index < NumToCall; ++Index)
        {
            if (Slots[Index].bRemoved)
            {
                continue;
            }
            // The instance lives on the heap, so it stays put when a handler grows the list.
            const auto* Instance = Slots[Index].Delegate.Instance.get();
            if (!Instance->ExecuteIfAlive(InArgs...))
            {
                Slots[Index].bRemoved = true;
                bNeedsCompaction = true;
            }
        }
    }

private:
    struct FSlot
    {
        FDelegate Delegate;
        bool bRemoved = false;
    };

    // Counts nested broadcasts; the outermost one compacts removed slots on the way out.
    struct FBroadcastScope
    {
        const TMulticastDelegate& Owner;

        explicit FBroadcastScope(const TMulticastDelegate& InOwner) : Owner(InOwner)
        {
            ++Owner.BroadcastDepth;
        }
        ~FBroadcastScope()
        {
            if (--Owner.BroadcastDepth == 0 && Owner.bNeedsCompaction)
            {
                std::erase_if(Owner.Slots, [](const FSlot& Slot) { return Slot.bRemoved; });
                Owner.bNeedsCompaction = false;
            }
        }
        FBroadcastScope(const FBroadcastScope&) = delete;
        FBroadcastScope& operator=(const FBroadcastScope&) = delete;
    };

    void RemoveAt(size_t Index)
    {
        if (BroadcastDepth == 0)
        {
            Slots.erase(Slots.begin() + static_cast<std::ptrdiff_t>(Index));
            return;
        }
        Slots[Index].bRemoved = true;
        bNeedsCompaction = true;
    }

    FDelegateHandle FindSameTarget(const FDelegate& Delegate) const
    {
        if (!Delegate.IsBound())
        {
            return FDelegateHandle();
        }
        for (const FSlot& Slot : Slots)
        {
            if (!Slot.bRemoved && Slot.Delegate.IsBound() &&
                Slot.Delegate.Instance->HasSameTarget(*Delegate.Instance))
            {
                return Slot.Delegate.GetHandle();
            }
        }
        return FDelegateHandle();
    }

    void AppendLiveCopies(const TMulticastDelegate& Other)
    {
        for (const FSlot& Slot : Other.Slots)
        {
            if (!Slot.bRemoved)
            {
                Slots.push_back(FSlot{Slot.Delegate, false});
            }
        }
    }

    // Mutable because broadcasting is logically const but drops dead and removed bindings.
    mutable std::vector<FSlot> Slots;
    mutable int32 BroadcastDepth = 0;
    mutable bool bNeedsCompaction = false;
};
