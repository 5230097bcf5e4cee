// Fixed-width integer names, text character type and the assertion macros that every module of
// the engine layer and the game share. Text is UTF-8 throughout: TCHAR is char and TEXT() is a
// no-op, so code written in the engine's idiom reads unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using TCHAR = char;
using ANSICHAR = char;
using UTF16CHAR = char16_t;
using SIZE_T = std::size_t;
using PTRINT = std::intptr_t;
using UPTRINT = std::uintptr_t;

#define TEXT(x) x
#define FORCEINLINE inline
#define FORCENOINLINE __attribute__((noinline))

inline constexpr int32 INDEX_NONE = -1;

// Tag types used by constructors that must not initialise their members.
enum EForceInit
{
    ForceInit,
    ForceInitToZero
};
enum ENoInit
{
    NoInit
};

namespace CoreAssert
{
// Reports a failed check and aborts: checks guard invariants whose failure means the program
// state is already wrong.
[[noreturn]] CORE_API void CheckFailed(const char* Expr, const char* File, int Line);
// Reports a failed ensure once per call site and lets the caller carry on.
CORE_API bool EnsureFailed(const char* Expr, const char* File, int Line);
// Forgets which call sites have reported, so that each reports once more (between tests).
CORE_API void ResetEnsureReports();
} // namespace CoreAssert

#define check(expr) ((expr) ? (void)0 : ::CoreAssert::CheckFailed(#expr, __FILE__, __LINE__))
#define checkf(expr, ...) check(expr)
#define checkNoEntry() ::CoreAssert::CheckFailed("unreachable code", __FILE__, __LINE__)
#define ensure(expr) ((expr) || ::CoreAssert::EnsureFailed(#expr, __FILE__, __LINE__))
#define ensureMsgf(expr, ...) ensure(expr)
