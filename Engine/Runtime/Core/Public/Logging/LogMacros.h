// Logging in the engine's idiom:
//
//   // In a header:  DECLARE_LOG_CATEGORY_EXTERN(LogFoo, Log, All);
//   // In a source:  DEFINE_LOG_CATEGORY(LogFoo);
//   // File-local:   DEFINE_LOG_CATEGORY_STATIC(LogFoo, Log, All);
//   UE_LOG(LogFoo, Warning, TEXT("Loaded %s in %d ms"), *Name, Ms);
//   UE_CLOG(bFailed, LogFoo, Error, TEXT("Could not open %s"), *Path);
//
// Rules a caller must know:
// - The format is printf's and is checked by the compiler (%s takes *String, not an FString).
// - Arguments are not evaluated when the message is suppressed by the category's verbosity.
// - A message reaches every output device added to GLog (Logging/OutputDeviceRedirector.h) as
//   text, verbosity and category; devices write it as "LogFoo: Warning: text" ("LogFoo: text"
//   for Log verbosity).
// - UE_LOG with Fatal writes the message, flushes the devices, prints it to stderr and aborts.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

#include <type_traits>

namespace LogImpl
{
// Formats the message and hands it to GLog. Called only when the category lets it through.
CORE_API void Logf(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const char* Format, ...)
    __attribute__((format(printf, 3, 4)));

// Formats the message, hands it to GLog, flushes every device, prints it to stderr and aborts.
[[noreturn]] CORE_API void LogFatalf(const FLogCategoryBase& Category, const char* File, int32 Line,
                                     const char* Format, ...) __attribute__((format(printf, 4, 5)));

template <typename CategoryType>
inline constexpr ELogVerbosity::Type CompileTimeVerbosityOf =
    std::remove_cvref_t<CategoryType>::CompileTimeVerbosity;
} // namespace LogImpl

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                    \
    extern struct FLogCategory##CategoryName                                                                 \
        : public ::FLogCategory<::ELogVerbosity::DefaultVerbosity, ::ELogVerbosity::CompileTimeVerbosity>    \
    {                                                                                                        \
        FLogCategory##CategoryName() : FLogCategory(#CategoryName) {}                                        \
    } CategoryName

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName

#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                     \
    static struct FLogCategory##CategoryName                                                                 \
        : public ::FLogCategory<::ELogVerbosity::DefaultVerbosity, ::ELogVerbosity::CompileTimeVerbosity>    \
    {                                                                                                        \
        FLogCategory##CategoryName() : FLogCategory(#CategoryName) {}                                        \
    } CategoryName

#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                         \
    do                                                                                                       \
    {                                                                                                        \
        if constexpr (::ELogVerbosity::Verbosity == ::ELogVerbosity::Fatal)                                  \
        {                                                                                                    \
            ::LogImpl::LogFatalf(CategoryName, __FILE__, __LINE__, Format __VA_OPT__(, ) __VA_ARGS__);       \
        }                                                                                                    \
        else if constexpr (::ELogVerbosity::Verbosity <=                                                     \
                           ::LogImpl::CompileTimeVerbosityOf<decltype(CategoryName)>)                        \
        {                                                                                                    \
            if (!(CategoryName).IsSuppressed(::ELogVerbosity::Verbosity))                                    \
            {                                                                                                \
                ::LogImpl::Logf(CategoryName, ::ELogVerbosity::Verbosity,                                    \
                                Format __VA_OPT__(, ) __VA_ARGS__);                                          \
            }                                                                                                \
        }                                                                                                    \
    } while (false)

#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...)                                             \
    do                                                                                                       \
    {                                                                                                        \
        if (Condition)                                                                                       \
        {                                                                                                    \
            UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(, ) __VA_ARGS__);                              \
        }                                                                                                    \
    } while (false)

// True when a message of this verbosity in this category would be written.
#define UE_LOG_ACTIVE(CategoryName, Verbosity)                                                               \
    (::ELogVerbosity::Verbosity <= ::LogImpl::CompileTimeVerbosityOf<decltype(CategoryName)> &&              \
     !(CategoryName).IsSuppressed(::ELogVerbosity::Verbosity))

#define UE_GET_LOG_VERBOSITY(CategoryName) (CategoryName).GetVerbosity()
#define UE_SET_LOG_VERBOSITY(CategoryName, Verbosity) (CategoryName).SetVerbosity(::ELogVerbosity::Verbosity)

// The core categories.
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogInit, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogConsoleResponse, Log, All);
