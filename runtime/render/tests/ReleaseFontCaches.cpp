// Linked into test programs that lay out text: releases the text caches
// once all tests are done (see TextCaches.h).
#include <gtest/gtest.h>

#include "runtime/render/TextCaches.h"

namespace {

class ReleaseTextCaches : public ::testing::Environment {
public:
    void TearDown() override { rt::releaseTextCaches(); }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new ReleaseTextCaches);

} // namespace
