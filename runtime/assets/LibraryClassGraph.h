#pragma once
// The class graph of a parsed library: every child names a class of the
// library that is a display object, no class contains itself however deep,
// classes nest no deeper than the limit and an instance makes no more
// display objects than the limit. Throws library::ParseError otherwise.
#include "runtime/assets/LibraryDefinition.h"
#include "runtime/assets/LibraryLimits.h"

namespace rt::library {

void checkClassGraph(const LibraryDefinition& definition, const LibraryLimits& limits);

} // namespace rt::library
