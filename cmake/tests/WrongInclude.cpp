// Built only by the ladder test: a runtime library's source reaching up into
// the framework, which must not compile.
#include "framework/util/StringUtil.h"
