/*
 * Turns a caught failure into the class name and message for the boxes, by throwing it again and
 * letting the handlers sort it by type.
 */
#include "winlayer/failureinfo.h"

#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "core/exceptions.h"

namespace {

// The type's name as written in the source, not the compiler's mangled one.
std::string ReadableTypeName(const std::type_info& Type) {
#if defined(__GNUC__)
    int Status = 0;
    char* Name = abi::__cxa_demangle(Type.name(), nullptr, nullptr, &Status);
    if (Status == 0 && Name) {
        std::string Result = Name;
        // The demangled name comes from malloc, so it is copied and then released with free.
        std::free(Name);
        return Result;
    }
    return Type.name();
#else
    std::string Name = Type.name();
    for (const char* Prefix : {"class ", "struct "})
        if (Name.rfind(Prefix, 0) == 0) return Name.substr(std::char_traits<char>::length(Prefix));
    return Name;
#endif
}

}  // namespace

// Failure must hold an exception: rethrowing a null pointer is undefined.
TFailureInfo DescribeFailure(std::exception_ptr Failure) {
    TFailureInfo Info;
    try {
        std::rethrow_exception(Failure);
    } catch (const Exception& E) {
        Info.ClassName = E.ClassName();
        Info.Message = E.Message();
        Info.IsOurs = true;
    } catch (const std::exception& E) {
        // E is a reference to a polymorphic type, so typeid names the class really thrown; Message
        // stays empty.
        Info.ClassName = ReadableTypeName(typeid(E));
    } catch (...) {
        Info.ClassName = "unknown";
    }
    return Info;
}
