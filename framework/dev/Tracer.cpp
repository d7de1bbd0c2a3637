/*
 * Assert hands a false condition to LogError, which throws TraceError and never returns; Log just
 * writes.
 */
#include "framework/dev/Tracer.h"

#include "runtime/core/DebugOut.h"

namespace fw {

void Tracer::LogError(const std::string& text) { throw TraceError(text); }

void Tracer::Assert(bool condition, const std::string& text) {
    if (!condition) LogError(text);
}

void Tracer::Log(std::string_view text) { rt::debugOut(text); }

} // namespace fw
