// Native delegates: include this one header to use them.
//   FDelegateHandle           names a binding (Delegates/DelegateHandle.h)
//   TDelegate<Ret(Args...)>   single-cast (Delegates/SingleCastDelegate.h)
//   TMulticastDelegate<...>   invocation list, re-entrant Broadcast (Delegates/MulticastDelegate.h)
//   TDelegateWeakOwnerTraits  how object bindings hold their object weakly
//                             (Delegates/DelegateWeakOwnerTraits.h)
//   DECLARE_DELEGATE_...      declaration macros (Delegates/DelegateMacros.h)
#pragma once

#include "Delegates/DelegateHandle.h"
#include "Delegates/DelegateMacros.h"
#include "Delegates/DelegateWeakOwnerTraits.h"
#include "Delegates/MulticastDelegate.h"
#include "Delegates/SingleCastDelegate.h"

// The engine's two ready-made signatures without parameters.
DECLARE_DELEGATE(FSimpleDelegate);
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);
