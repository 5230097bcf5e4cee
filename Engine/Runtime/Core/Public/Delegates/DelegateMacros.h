// The engine's delegate declaration macros. Each declares a type alias, so it works at namespace
// scope and inside a class body:
//   DECLARE_DELEGATE_TwoParams(FOnHealthChanged, float, float)      -> TDelegate<void(float, float)>
//   DECLARE_DELEGATE_RetVal_OneParam(bool, FCanEnter, int32)        -> TDelegate<bool(int32)>
//   DECLARE_MULTICAST_DELEGATE_OneParam(FOnLevelLoaded, int32)      -> TMulticastDelegate<void(int32)>
// Parameters are given as types only. Dynamic (reflected) delegates are declared by CoreUObject.
// A type that contains a comma (a template with two arguments) needs an alias first.
#pragma once

#include "Delegates/MulticastDelegate.h"
#include "Delegates/SingleCastDelegate.h"

// Whatever follows ReturnType becomes the parameter list of a function type, and that type selects
// the TDelegate<Ret(Args...)> specialisation; with nothing after it the list is empty, so
// (FOnDone, void) gives TDelegate<void()>. The expansion has no closing semicolon, so the
// declaration must supply it. Because the result is an alias, two names declared with the same
// signature are one type and cannot be told apart by overloads.
#define FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, ...)                                                 \
    using DelegateName = TDelegate<ReturnType(__VA_ARGS__)>
// The return type is fixed to void because TMulticastDelegate is defined only for void(Args...):
// Broadcast calls many bindings and has no single result to hand back.
#define FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, ...)                                                   \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>

// clang-format off
#define DECLARE_DELEGATE(DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, void)
#define DECLARE_DELEGATE_OneParam(DelegateName, T1) FUNC_DECLARE_DELEGATE(DelegateName, void, T1)
// T1 and T2 are the order in which Execute passes its arguments, ahead of any payload. Bound
// targets need only accept convertible types, so a handler taking (double, int64) still binds to a
// (float, int32) delegate, and swapping two convertible types here can go unnoticed by the
// compiler.
#define DECLARE_DELEGATE_TwoParams(DelegateName, T1, T2) FUNC_DECLARE_DELEGATE(DelegateName, void, T1, T2)
#define DECLARE_DELEGATE_ThreeParams(DelegateName, T1, T2, T3) FUNC_DECLARE_DELEGATE(DelegateName, void, T1, T2, T3)
#define DECLARE_DELEGATE_FourParams(DelegateName, T1, T2, T3, T4) FUNC_DECLARE_DELEGATE(DelegateName, void, T1, T2, T3, T4)
#define DECLARE_DELEGATE_FiveParams(DelegateName, T1, T2, T3, T4, T5) FUNC_DECLARE_DELEGATE(DelegateName, void, T1, T2, T3, T4, T5)
#define DECLARE_DELEGATE_SixParams(DelegateName, T1, T2, T3, T4, T5, T6) FUNC_DECLARE_DELEGATE(DelegateName, void, T1, T2, T3, T4, T5, T6)
#define DECLARE_DELEGATE_SevenParams(DelegateName, T1, T2, T3, T4, T5, T6, T7) FUNC_DECLARE_DELEGATE(DelegateName, void, T1, T2, T3, T4, T5, T6, T7)
#define DECLARE_DELEGATE_EightParams(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8) FUNC_DECLARE_DELEGATE(DelegateName, void, T1, T2, T3, T4, T5, T6, T7, T8)
// The limit of nine comes from these macros alone; TDelegate takes any number of parameters.
#define DECLARE_DELEGATE_NineParams(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8, T9) FUNC_DECLARE_DELEGATE(DelegateName, void, T1, T2, T3, T4, T5, T6, T7, T8, T9)

// The return type comes first here but second in FUNC_DECLARE_DELEGATE, so the two are swapped on
// the way through. ExecuteIfBound requires a void return, so unless ReturnType is void callers
// test IsBound before Execute, which aborts when nothing is bound or the weak owner is gone.
#define DECLARE_DELEGATE_RetVal(ReturnType, DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType)
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnType, DelegateName, T1) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1)
// A target's result need only convert to ReturnType, so a function returning int32 can be bound
// where float is declared.
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnType, DelegateName, T1, T2) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1, T2)
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnType, DelegateName, T1, T2, T3) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1, T2, T3)
#define DECLARE_DELEGATE_RetVal_FourParams(ReturnType, DelegateName, T1, T2, T3, T4) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1, T2, T3, T4)
#define DECLARE_DELEGATE_RetVal_FiveParams(ReturnType, DelegateName, T1, T2, T3, T4, T5) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1, T2, T3, T4, T5)
#define DECLARE_DELEGATE_RetVal_SixParams(ReturnType, DelegateName, T1, T2, T3, T4, T5, T6) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1, T2, T3, T4, T5, T6)
#define DECLARE_DELEGATE_RetVal_SevenParams(ReturnType, DelegateName, T1, T2, T3, T4, T5, T6, T7) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1, T2, T3, T4, T5, T6, T7)
#define DECLARE_DELEGATE_RetVal_EightParams(ReturnType, DelegateName, T1, T2, T3, T4, T5, T6, T7, T8) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1, T2, T3, T4, T5, T6, T7, T8)
#define DECLARE_DELEGATE_RetVal_NineParams(ReturnType, DelegateName, T1, T2, T3, T4, T5, T6, T7, T8, T9) FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, T1, T2, T3, T4, T5, T6, T7, T8, T9)

// Gives TMulticastDelegate<void()>, whose Add takes the same type that DECLARE_DELEGATE names, so
// a delegate declared there can be added directly.
#define DECLARE_MULTICAST_DELEGATE(DelegateName) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName)
// Broadcast passes each binding the same named argument, so a by-value T1 is copied for every live
// binding and a move-only one fails to compile once Broadcast is used. A const reference avoids
// the copy.
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, T1) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1)
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, T2) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1, T2)
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, T2, T3) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1, T2, T3)
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, T1, T2, T3, T4) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1, T2, T3, T4)
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, T2, T3, T4, T5) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1, T2, T3, T4, T5)
#define DECLARE_MULTICAST_DELEGATE_SixParams(DelegateName, T1, T2, T3, T4, T5, T6) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1, T2, T3, T4, T5, T6)
#define DECLARE_MULTICAST_DELEGATE_SevenParams(DelegateName, T1, T2, T3, T4, T5, T6, T7) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1, T2, T3, T4, T5, T6, T7)
#define DECLARE_MULTICAST_DELEGATE_EightParams(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8)
#define DECLARE_MULTICAST_DELEGATE_NineParams(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8, T9) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8, T9)
// clang-format on
