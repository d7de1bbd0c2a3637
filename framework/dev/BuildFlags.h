#pragma once
// The two build flags that tell developer and QA builds apart (both off in a
// release build). A developer build defaults to isDev; start-up may set both
// from its own settings.
namespace fw {

struct BuildFlags {
#ifdef BINGO_DEV_BUILD
    bool isDev = true;
#else
    bool isDev = false;
#endif
    bool isQA = false;

    static BuildFlags& current();
};

} // namespace fw
